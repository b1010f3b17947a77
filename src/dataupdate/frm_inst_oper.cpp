/*
 * Lets the user build a list of operators and downloads the data for them. voci_ is the list
 * itself and the widget is a copy of it, redrawn by MostraLista after each change, so that row
 * numbers match positions in voci_. The confirm button is enabled while the list holds something.
 * Confirming downloads the decoding tables, then the register, then shows frmConferma, and the
 * window closes accepted when that one is accepted. Cancelling during the program's start ends the
 * program after a question, elsewhere it just closes the window.
 */
#include "dataupdate/frm_inst_oper.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dataupdate/elenco_operatori.h"
#include "dataupdate/frm_conferma.h"
#include "dataupdate/scarico_installazione.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/prompt_return.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/avvio_stato.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"
#include "shared/text_helpers.h"

frmInstOper::frmInstOper(QWidget* parent) : QDialog(parent) {
  ui::onCloseRequest(*this, [this] { cmdAnnulla_Click(); });
  setObjectName(QStringLiteral("frmInstOper"));
  setWindowTitle(QString(38, QLatin1Char(' ')) + QStringLiteral("Selezione Operatori"));
  ui::setFixedFrame(*this);
  ImpostaContestoAiuto(this, gAvvioInCorso ? 15000 : 18000);

  lblIstruzioni_ =
      ui::named<QLabel>(this, QStringLiteral("lblIstruzioni"),
                        QStringLiteral("Selezionare gli operatori per i quali si vuole installare l'applicativo"));
  lblIstruzioni_->setWordWrap(true);
  lstElenco_ = ui::named<QListWidget>(this, QStringLiteral("LstElenco"));
  lstElenco_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtGrup_ = ui::named<QLineEdit>(this, QStringLiteral("TxtGrup"));
  txtGrup_->setMaxLength(1);
  txtOper_ = ui::named<QLineEdit>(this, QStringLiteral("TxtOper"));
  txtOper_->setMaxLength(5);
  // The filter gives Enter in the code box the meaning of Inserisci.
  txtOper_->installEventFilter(this);
  FiltraCasella(txtGrup_, KeyMaiuscolo);
  FiltraCasella(txtOper_, KeyNumerico);
  // textEdited comes from the user's typing and not from setText or clear, so filling the boxes
  // from a clicked item does not move the focus.
  connect(txtGrup_, &QLineEdit::textEdited, this, [this](const QString& testo) {
    if (testo.size() == 1) ui::service().setFocus(txtOper_);
  });

  auto* cmdIns = ui::named<QPushButton>(this, QStringLiteral("CmdIns"), QStringLiteral("Inserisci"));
  auto* cmdCanc = ui::named<QPushButton>(this, QStringLiteral("CmdCanc"), QStringLiteral("Cancella"));
  cmdConferma_ = ui::named<QPushButton>(this, QStringLiteral("cmdConferma"), QStringLiteral("&CONFERMA"));
  cmdConferma_->setEnabled(false);
  cmdAnnulla_ = ui::named<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&ANNULLA"));
  // Keeps Enter from pressing whichever button Qt would choose as the automatic default.
  for (QPushButton* b : {cmdIns, cmdCanc, cmdConferma_, cmdAnnulla_}) b->setAutoDefault(false);
  connect(cmdIns, &QPushButton::clicked, this, &frmInstOper::CmdIns_Click);
  connect(cmdCanc, &QPushButton::clicked, this, &frmInstOper::CmdCanc_Click);
  connect(cmdConferma_, &QPushButton::clicked, this, &frmInstOper::cmdConferma_Click);
  connect(cmdAnnulla_, &QPushButton::clicked, this, &frmInstOper::cmdAnnulla_Click);
  connect(lstElenco_, &QListWidget::itemClicked, this, &frmInstOper::LstElenco_Click);
  // The first click of the pair has already copied the item into the boxes; CmdCanc_Click empties
  // them again as it removes the item.
  connect(lstElenco_, &QListWidget::itemDoubleClicked, this, [this] {
    if (lstElenco_->count() > 0) CmdCanc_Click();
  });

  auto* intestazioni = new QHBoxLayout;
  intestazioni->addWidget(new QLabel(QStringLiteral("Gruppo"), this));
  intestazioni->addWidget(new QLabel(QStringLiteral("Cod. Operatore"), this));
  auto* caselle = new QGridLayout;
  caselle->addWidget(new QLabel(QStringLiteral("Gruppo: "), this), 0, 0);
  caselle->addWidget(txtGrup_, 0, 1);
  caselle->addWidget(new QLabel(QStringLiteral("Operatore:"), this), 1, 0);
  caselle->addWidget(txtOper_, 1, 1);
  caselle->addWidget(cmdIns, 2, 0);
  caselle->addWidget(cmdCanc, 2, 1);
  auto* centro = new QHBoxLayout;
  auto* lista = new QVBoxLayout;
  lista->addLayout(intestazioni);
  lista->addWidget(lstElenco_);
  centro->addLayout(lista, 1);
  centro->addLayout(caselle);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConferma_);
  pulsanti->addWidget(cmdAnnulla_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblIstruzioni_);
  layout->addLayout(centro);
  layout->addLayout(pulsanti);
  resize(520, 340);
  CentraForm(this);
}

bool frmInstOper::TrovaDoppi(const QString& ExtElemento) const { return voci_.contains(ExtElemento); }

QString frmInstOper::Es(const QString& ExtStr) { return ExtStr.isEmpty() ? QString() : TestoDopoTrattino(ExtStr); }

void frmInstOper::SvuotaLista() {
  voci_.clear();
  MostraLista();
}

// A full list drops the item without a message, unlike CmdIns_Click, which reports the limit.
void frmInstOper::AggiungiVoce(const QString& voce) {
  if (voci_.size() >= kMaxOperatoriScarico) return;
  AggiungiVoceOrdinata(voci_, voce);
  MostraLista();
}

void frmInstOper::ImpostaIstruzioni(const QString& testo) { lblIstruzioni_->setText(testo); }

// Clearing the widget also drops its current row and selection, so after any change the user must
// pick an item again before Cancella has an effect.
void frmInstOper::MostraLista() {
  lstElenco_->clear();
  lstElenco_->addItems(voci_);
  AggiornaConferma();
}

void frmInstOper::AggiornaConferma() { cmdConferma_->setEnabled(!voci_.isEmpty()); }

bool frmInstOper::event(QEvent* e) {
  // Back from a box (a refused key): the keyboard stays where the user was typing.
  if (e->type() == QEvent::WindowActivate && !ui::activatedByPromptReturn(this)) Form_Activate();
  return QDialog::event(e);
}

bool frmInstOper::eventFilter(QObject* oggetto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(oggetto, e);
  auto* tasto = static_cast<QKeyEvent*>(e);
  if (oggetto == txtOper_ && (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter)) {
    CmdIns_Click();
    // True stops the key here, so Enter does not go on to the box and from there to the dialog.
    // Other keys get false and reach the box as usual.
    return true;
  }
  return false;
}

void frmInstOper::Form_Activate() {
  ui::service().setFocus(txtGrup_);
  AggiornaConferma();
  ui::service().resetCursor();
}

// Each outcome treats the boxes differently. An incomplete entry or a full list leaves text and
// focus alone; a wrong group keeps the text but returns to the group box. A duplicate is handled
// like an addition: entering "A" and "123" twice clears the boxes both times and leaves one item.
void frmInstOper::CmdIns_Click() {
  const EsitoInserimento esito = InserisciOperatore(voci_, txtGrup_->text(), txtOper_->text());
  switch (esito) {
    case EsitoInserimento::Incompleto: return;
    case EsitoInserimento::GruppoNonValido:
      ui::MsgBox(QStringLiteral("La domanda di proposta corsi può essere presentata solamente per operatori di gruppo A o C"),
                 ui::vbCritical);
      break;
    case EsitoInserimento::Limite:
      ui::MsgBox(QStringLiteral("E' stato raggiunto il limite massimo di aziende scaricabili da Internet"),
                 ui::vbInformation, QStringLiteral("Attenzione"));
      return;
    case EsitoInserimento::Doppio:
    case EsitoInserimento::Aggiunto:
      txtGrup_->clear();
      txtOper_->clear();
      MostraLista();
      break;
  }
  ui::service().setFocus(txtGrup_);
  AggiornaConferma();
}

void frmInstOper::CmdCanc_Click() {
  const int riga = lstElenco_->currentRow();
  // A row can be current without being selected, so both are asked for: Cancella must not remove
  // an item the user does not see highlighted. The last test keeps removeAt within voci_.
  if (riga >= 0 && lstElenco_->currentItem() && lstElenco_->currentItem()->isSelected() && riga < voci_.size()) {
    txtGrup_->clear();
    txtOper_->clear();
    voci_.removeAt(riga);
    MostraLista();
  }
  AggiornaConferma();
  ui::service().setFocus(txtGrup_);
}

void frmInstOper::LstElenco_Click() {
  QListWidgetItem* voce = lstElenco_->currentItem();
  if (!voce) return;
  // Splits the item back into its parts: "A - 123" puts "A" in the group box and "123" in the code
  // box. The item stays in the list, so inserting the boxes unchanged gives a duplicate and adds
  // nothing.
  txtGrup_->setText(GruppoDaVoce(voce->text()));
  txtOper_->setText(CodiceDaVoce(voce->text()));
}

void frmInstOper::cmdConferma_Click() {
  // Both buttons stay off during the downloads and the confirmation, so a click cannot start a
  // second download or cancel halfway.
  cmdConferma_->setEnabled(false);
  cmdAnnulla_->setEnabled(false);
  bool confermato = false;
  try {
    ScaricaTabelleDecodifica(inet_, voci_);
    // When the register download returns false, no confirmation is shown; the window stays open
    // with its list intact and the user can try again.
    if (ScaricaAnagrafica(inet_, voci_)) {
      frmConferma conferma(this);
      confermato = ui::service().showModal(conferma) == QDialog::Accepted;
    }
  } catch (...) {
    // An error leaves the window open as well, so the buttons must work again before it goes up to
    // the caller.
    cmdConferma_->setEnabled(true);
    cmdAnnulla_->setEnabled(true);
    throw;
  }
  // Enabling the confirm button without a check is right here: it could be clicked only with a
  // list that was not empty, and nothing above changes voci_ directly.
  cmdConferma_->setEnabled(true);
  cmdAnnulla_->setEnabled(true);
  if (confermato) accept();
}

void frmInstOper::cmdAnnulla_Click() {
  // Outside the program's start a refusal simply closes the window, and frmFlagAgg turns that
  // result into Annulla.
  if (!gAvvioInCorso) {
    QDialog::reject();
    return;
  }
  // At the first start there is no database to go on with, so the window closes only by ending the
  // program; any answer but yes leaves it open.
  if (ui::MsgBox(QStringLiteral("Annullando l'operazione di scarico della base dati non sarà possibile continuare con "
                                "l'esecuzione della procedura.\r\nAnnullare comunque l'operazione?"),
                 ui::vbYesNo | ui::vbCritical, QStringLiteral("PRIMO AVVIO")) == ui::vbYes)
    ui::EndProgram();
}
