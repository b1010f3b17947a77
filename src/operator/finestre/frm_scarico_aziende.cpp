/*
 * Builds a list of companies to download, from single codes or from ranges, and turns it into the
 * text of the request. The entries live in voci_, sorted and without duplicates; the list box and
 * the bar are redrawn from it after each change. Conferma publishes the request and the choice in
 * globals and leaves the window in memory, so its list is still there at the next Mostra. Annulla
 * marks the window for removal, and Mostra deletes it once the modal loop has ended.
 */
#include "operator/finestre/frm_scarico_aziende.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"
#include "shared/pacchetto_testo.h"
#include "shared/text_helpers.h"

namespace {

// Set by Istanza and cleared by the destructor, so a null pointer means that no window is loaded.
FrmScaricoAziende* gIstanza = nullptr;

const QString kAttenzione = QStringLiteral("Attenzione");

}  // namespace

FrmScaricoAziende& FrmScaricoAziende::Istanza() {
  if (!gIstanza) gIstanza = new FrmScaricoAziende;
  return *gIstanza;
}

bool FrmScaricoAziende::Caricata() { return gIstanza != nullptr; }

// Deleting a null pointer does nothing, so this may be called with no window loaded. The
// destructor resets gIstanza.
void FrmScaricoAziende::Scarica() { delete gIstanza; }

SceltaAggiornamento FrmScaricoAziende::Mostra() {
  FrmScaricoAziende& finestra = Istanza();
  // The instance may be left from an earlier Conferma, so both outcomes are reset first. Annulla
  // is the result unless a handler sets another.
  finestra.daScaricare_ = false;
  finestra.scelta_ = SceltaAggiornamento::Annulla;
  ui::service().showModal(finestra);
  // The window can be destroyed while it is shown, since Scarica is a separate static call; from
  // here on the code goes through gIstanza and no longer uses the reference taken above.
  if (!Caricata()) return SceltaAggiornamento::Annulla;
  // Copied before Scarica, which destroys the object that holds it.
  const SceltaAggiornamento scelta = gIstanza->scelta_;
  // The deletion waits until here because CmdEsci_Click runs inside a signal of one of the
  // window's own buttons, which must not be destroyed under it.
  if (gIstanza->daScaricare_) Scarica();
  return scelta;
}

FrmScaricoAziende::FrmScaricoAziende(QWidget* parent) : QDialog(parent) {
  ui::onCloseRequest(*this, [this] { CmdEsci_Click(); });
  setObjectName(QStringLiteral("FrmScaricoAziende"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  ImpostaContestoAiuto(this, 18000);

  lstElenco_ = ui::named<QListWidget>(this, QStringLiteral("LstElenco"));
  // Several rows can be selected together, and CmdCanc_Click removes them in one go.
  lstElenco_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstElenco_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  prgBar_ = ui::named<QProgressBar>(this, QStringLiteral("PrgBar"));
  prgBar_->setRange(0, kMaxAziendeScarico);
  prgBar_->setValue(0);
  prgBar_->setFormat(QStringLiteral("%v"));  // the number of items, not a share of the limit
  prgBar_->setToolTip(QStringLiteral("Indica quante aziende sono state inserite"));
  txtGrup_ = ui::named<QLineEdit>(this, QStringLiteral("TxtGrup"));
  txtOper_ = ui::named<QLineEdit>(this, QStringLiteral("TxtOper"));
  txtGr1_ = ui::named<QLineEdit>(this, QStringLiteral("TxtGr1"));
  txtDa1_ = ui::named<QLineEdit>(this, QStringLiteral("Txtda1"));
  txtA1_ = ui::named<QLineEdit>(this, QStringLiteral("Txta1"));
  for (QLineEdit* gruppo : {txtGrup_, txtGr1_}) gruppo->setMaxLength(1);
  for (QLineEdit* codice : {txtOper_, txtDa1_, txtA1_}) codice->setMaxLength(5);
  for (QLineEdit* casella : {txtGrup_, txtOper_, txtGr1_, txtDa1_, txtA1_}) {
    casella->setAlignment(Qt::AlignCenter);
    // The filter is there for the Enter key; see eventFilter.
    casella->installEventFilter(this);
  }
  FiltraCasella(txtGrup_, KeyMaiuscolo);
  // Only one entry line holds text at a time: a character that reaches the range's group empties
  // the single entry.
  FiltraCasella(
      txtGr1_,
      [this](const QString&) {
        // The boxes are cleared before the key is handed on. Emptying txtGrup_ fires its
        // textChanged, which clears the range boxes as well, so clearing after the character had
        // arrived would wipe it out.
        return ui::RegolaTasto([this](int tasto) {
          txtGrup_->clear();
          txtOper_->clear();
          return KeyMaiuscolo(tasto);
        });
      });
  // textChanged also fires for changes made in code, so a click on a list row that fills txtGrup_
  // empties the range too. Typing in txtOper_ alone does not.
  connect(txtGrup_, &QLineEdit::textChanged, this, [this] {
    txtGr1_->clear();
    txtDa1_->clear();
    txtA1_->clear();
  });

  auto* cmdIns = Pulsante(QStringLiteral("CmdIns"), QStringLiteral("Inserisci"), this);
  auto* cmdCanc = Pulsante(QStringLiteral("CmdCanc"), QStringLiteral("Cancella"), this);
  auto* cmdOk = Pulsante(QStringLiteral("CmdOk"), QStringLiteral("Conferma"), this);
  auto* cmdEsci = Pulsante(QStringLiteral("CmdEsci"), QStringLiteral("Annulla"), this);
  connect(cmdIns, &QPushButton::clicked, this, &FrmScaricoAziende::CmdIns_Click);
  connect(cmdCanc, &QPushButton::clicked, this, &FrmScaricoAziende::CmdCanc_Click);
  connect(cmdOk, &QPushButton::clicked, this, &FrmScaricoAziende::CmdOk_Click);
  connect(cmdEsci, &QPushButton::clicked, this, &FrmScaricoAziende::CmdEsci_Click);
  connect(lstElenco_, &QListWidget::itemClicked, this, &FrmScaricoAziende::LstElenco_Click);

  auto* righe = new QGridLayout;
  righe->addWidget(new QLabel(QStringLiteral("1."), this), 0, 0);
  righe->addWidget(new QLabel(QStringLiteral("Gruppo: "), this), 0, 1);
  righe->addWidget(txtGrup_, 0, 2);
  righe->addWidget(new QLabel(QStringLiteral("Operatore:"), this), 0, 3);
  righe->addWidget(txtOper_, 0, 4);
  righe->addWidget(new QLabel(QStringLiteral("2."), this), 1, 0);
  righe->addWidget(new QLabel(QStringLiteral("Gruppo: "), this), 1, 1);
  righe->addWidget(txtGr1_, 1, 2);
  righe->addWidget(new QLabel(QStringLiteral("da:"), this), 1, 3);
  righe->addWidget(txtDa1_, 1, 4);
  righe->addWidget(new QLabel(QStringLiteral("a:"), this), 1, 5);
  righe->addWidget(txtA1_, 1, 6);
  auto* modifica = new QHBoxLayout;
  modifica->addWidget(cmdIns);
  modifica->addWidget(cmdCanc);
  auto* conferma = new QHBoxLayout;
  conferma->addStretch();
  conferma->addWidget(cmdOk);
  conferma->addWidget(cmdEsci);

  auto* pannello = new QFrame(this);
  pannello->setFrameShape(QFrame::Panel);
  // Widgets created with the window as parent are moved under the panel when they enter its
  // layout; the member pointers to them stay valid.
  auto* layout = new QVBoxLayout(pannello);
  const auto nota = [&](const QString& testo) {
    auto* l = new QLabel(testo, pannello);
    l->setWordWrap(true);
    layout->addWidget(l);
  };
  layout->addWidget(new QLabel(QStringLiteral("Indicare le aziende da scaricare:"), pannello));
  nota(QStringLiteral("Il numero di aziende da scaricare deve essere inferiore a 5000."));
  layout->addWidget(lstElenco_, 1);
  layout->addWidget(prgBar_);
  layout->addLayout(righe);
  layout->addLayout(modifica);
  nota(QStringLiteral("1 . Modalità Singola Azienda"));
  nota(
      QStringLiteral("Indicare il gruppo e il codice della singola azienda da scaricare."
                     "E' possibile indicare massimo 100 aziende singole."));
  nota(QStringLiteral("2 . Modalità Range di Aziende"));
  nota(
      QStringLiteral("Indicare un gruppo e un intervallo di aziende da scaricare."
                     "E' possibile indicare massimo 50 range."));
  layout->addLayout(conferma);
  auto* esterno = new QVBoxLayout(this);
  esterno->setContentsMargins(0, 0, 0, 0);
  esterno->addWidget(pannello);
  resize(460, 560);
  CentraForm(this);
}

FrmScaricoAziende::~FrmScaricoAziende() {
  // The comparison keeps another object of this class from clearing the pointer to the shared one.
  if (gIstanza == this) gIstanza = nullptr;
}

bool FrmScaricoAziende::eventFilter(QObject* oggetto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(oggetto, e);
  auto* tasto = static_cast<QKeyEvent*>(e);
  const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
  // Enter inserts from the last box of either line, on the main keys or the keypad. It is
  // swallowed here, as it would otherwise travel up to the dialog, where Enter can press a default
  // button. Other keys, and Enter in the other boxes, go on as usual.
  if (invio && (oggetto == txtOper_ || oggetto == txtA1_)) {
    CmdIns_Click();
    return true;
  }
  return false;
}

void FrmScaricoAziende::Limite() {
  ui::MsgBox(QStringLiteral("E' stato raggiunto il limite massimo di aziende scaricabili da Internet"), ui::vbInformation,
             kAttenzione);
}

void FrmScaricoAziende::Aggiungi(const QString& voce) {
  // A duplicate is dropped without a message, and the list stays sorted after each addition.
  if (EsisteInElenco(voce)) return;
  voci_.append(voce);
  voci_.sort();
}

void FrmScaricoAziende::MostraLista() {
  // Rebuilding the rows also drops the selection. Their text is exactly that of voci_, which
  // CmdCanc_Click relies on when it reads the entries back.
  lstElenco_->clear();
  lstElenco_->addItems(voci_);
  prgBar_->setValue(static_cast<int>(voci_.size()));
}

void FrmScaricoAziende::CmdIns_Click() {
  // The group box of the single entry decides the mode. With both lines empty the range branch is
  // taken, and it returns without doing anything.
  if (!txtGrup_->text().isEmpty())
    InserisciSingola();
  else
    InserisciRange();
}

void FrmScaricoAziende::InserisciSingola() {
  // Tested before the boxes are read, so a full list gives the limit message even for an entry it
  // already holds.
  if (voci_.size() >= kMaxAziendeScarico) {
    Limite();
    return;
  }
  // Both values are checked before anything changes; after a refusal the boxes keep their text for
  // correction.
  const auto gruppo = GruppoAzienda(txtGrup_->text());
  const auto codice = CodiceAzienda(txtOper_->text());
  if (!gruppo || !codice) {
    // Only what the server knows goes into the request: a letter and a code of digits.
    ui::MsgBox(QStringLiteral("Indicare un gruppo di una lettera e un codice operatore numerico di massimo 5 cifre."),
               ui::vbExclamation, kAttenzione);
    return;
  }
  Aggiungi(VoceOperatore(*gruppo, *codice));
  txtOper_->clear();
  txtGrup_->clear();
  MostraLista();
}

void FrmScaricoAziende::InserisciRange() {
  // An incomplete range is ignored without a message; the message below is for boxes that are
  // filled in but not valid.
  if (txtGr1_->text().isEmpty() || txtDa1_->text().isEmpty() || txtA1_->text().isEmpty()) return;
  const auto gruppo = GruppoAzienda(txtGr1_->text());
  const auto da = CodiceAzienda(txtDa1_->text());
  const auto a = CodiceAzienda(txtA1_->text());
  if (!gruppo || !da || !a) {
    ui::MsgBox(QStringLiteral("Indicare un gruppo di una lettera e un intervallo di codici operatore numerici di "
                              "massimo 5 cifre."),
               ui::vbExclamation, kAttenzione);
    return;
  }
  // At most five digits, so the values fit an int.
  const int primo = da->toInt(), ultimo = a->toInt();
  // Both ends are included: from 10 to 14 is 14 - 10 + 1 = 5 companies. Codes already in the list
  // are counted again, so a range that overlaps it can be refused although the list after merging
  // would still fit. A refusal adds nothing at all.
  if (voci_.size() + (ultimo - primo + 1) > kMaxAziendeScarico) {
    Limite();
    return;
  }
  // Appends directly instead of calling Aggiungi, which would sort the list again for each code;
  // one sort after the loop is enough.
  for (int c = primo; c <= ultimo; ++c) {
    const QString voce = VoceOperatore(*gruppo, QString::number(c));
    if (!EsisteInElenco(voce)) voci_.append(voce);
  }
  voci_.sort();
  txtDa1_->clear();
  txtA1_->clear();
  txtGr1_->clear();
  MostraLista();
}

void FrmScaricoAziende::CmdCanc_Click() {
  // A click on a row has copied it into these boxes, so they are emptied along with the removal.
  // This happens even when no row is selected.
  txtOper_->clear();
  txtGrup_->clear();
  QStringList tenute;
  for (int i = 0; i < lstElenco_->count(); ++i)
    if (!lstElenco_->item(i)->isSelected()) tenute << lstElenco_->item(i)->text();
  // The rows kept are in the order of the list, so no new sort is needed.
  voci_ = tenute;
  MostraLista();
}

void FrmScaricoAziende::LstElenco_Click() {
  QListWidgetItem* voce = lstElenco_->currentItem();
  if (!voce) return;
  // The entry is read by position: one that starts with B and ends in 00042 puts B in the group
  // box and 00042 in the code box. The text made by VoceOperatore must keep the group first and
  // the code in the last five characters.
  txtGrup_->setText(voce->text().left(1));
  txtOper_->setText(voce->text().right(5));
}

bool FrmScaricoAziende::ComponiParametriScarico() {
  // voci_ holds one entry per company, so a range typed as 10 to 12 is three entries here. The
  // numbers of ranges and single companies are therefore worked out from the whole list and not
  // from how the user entered them.
  const CorpoScarico corpo = ComponiCorpoScarico(voci_);
  if (!corpo.valida) return false;
  if (corpo.range > kMaxRangeScarico) {
    ui::MsgBox(QStringLiteral("Il numero di range indicati è superiore a 50, si prega di unire uno o più range in un "
                              "singolo range."),
               ui::vbExclamation, kAttenzione);
    return false;
  }
  if (corpo.singole > kMaxSingoleScarico) {
    ui::MsgBox(QStringLiteral("Il numero di aziende singole indicato è superiore a 100, impossibile continuare."),
               ui::vbExclamation, kAttenzione);
    return false;
  }
  // Nothing to request: the window stays open without a message.
  if (corpo.corpo.isEmpty()) return false;
  parametriScarico_ = corpo.corpo;
  // Written after the checks have passed, so a refused list leaves the previous request in place.
  gParametriScarico = parametriScarico_;
  return true;
}

void FrmScaricoAziende::CmdOk_Click() {
  // On false the window stays open with its list intact.
  if (!ComponiParametriScarico()) return;
  scelta_ = SceltaAggiornamento::Aziende;
  gSceltaAggiornamento = TestoSceltaAggiornamento(scelta_);
  // daScaricare_ is still false here, so Mostra keeps the instance and its entries.
  done(QDialog::Accepted);
}

void FrmScaricoAziende::CmdEsci_Click() {
  scelta_ = SceltaAggiornamento::Annulla;
  gSceltaAggiornamento = TestoSceltaAggiornamento(scelta_);
  // This just marks the window, and Mostra does the deleting. The list is lost, while
  // gParametriScarico keeps its last value, so callers must look at the choice first.
  daScaricare_ = true;
  done(QDialog::Rejected);
}
