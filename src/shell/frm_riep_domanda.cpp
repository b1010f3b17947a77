/*
 * Shows three declaration counts of the current application for editing, beside the numbers of
 * sites and courses, which are only displayed. Form_Load filters the shared recordset
 * Installazione to the current record, and the other methods rely on that position, so it has to
 * run first. cmdEsci_Click compares the boxes with the record and may hand over to
 * cmdConferma_Click, which validates and writes. Both end in Chiudi, which removes the filter and
 * closes the recordset.
 */
#include "shell/frm_riep_domanda.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/prompt_return.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"
#include "shared/value_helpers.h"

namespace {

// Same order as the box arrays in Form_Load, Modificato and cmdConferma_Click, which pair box and
// column by index; a change here must be made there too.
const char* const kColonne[] = {"nImpegno", "nAdesioni", "nAdesioniEnti"};

db::Recordset& rsInstallazione() { return DE.rs(u"Installazione"); }

// Null reads as 0 both when a box is filled and when Modificato compares, so an empty column is
// not taken for a change.
QString ValoreMostrato(const QVariant& v) { return QString::number(v.isNull() ? 0 : NonNull_Num(v)); }

}  // namespace

// Takes up to nine digits with spaces around them; nine keep the value within a 32-bit int, as
// 999999999 is below 2147483647. Thus " 12 " gives 12, empty or blank text gives 0, and "-3",
// "1,5" or ten digits give nullopt.
std::optional<int> NumeroRiepilogo(const QString& testo) {
  static const QRegularExpression cifre(QStringLiteral("^ *([0-9]{0,9}) *$"));
  const QRegularExpressionMatch m = cifre.match(testo);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
}

frmRiepDomanda::frmRiepDomanda(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  // A request to close the window goes the way of the exit button, so unsaved changes are asked
  // about here too.
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  setObjectName(QStringLiteral("frmRiepDomanda"));
  setWindowTitle(QStringLiteral("Riepilogo dati della domanda (schede allegate e totale finanziario)"));
  setStyleSheet(QStringLiteral("QDialog#frmRiepDomanda { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);

  auto* operatore = new QGroupBox(QStringLiteral(" Operatore selezionato"), this);
  operatore->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  auto* ho = new QHBoxLayout(operatore);
  lblGrOpe_ = ui::named<QLabel>(operatore, QStringLiteral("lblGrOpe"));
  lblOpe_ = ui::named<QLabel>(operatore, QStringLiteral("lblOpe"));
  lblDenOpe_ = ui::named<QLabel>(operatore, QStringLiteral("lblDenOpe"));
  auto* lblDescrProv = ui::named<QLabel>(operatore, QStringLiteral("lblDescrProv"));
  for (QLabel* l : {lblGrOpe_, lblOpe_, lblDenOpe_, lblDescrProv}) {
    l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    ho->addWidget(l);
  }
  ho->addStretch(1);
  lblDescrProv->hide();
  operatore->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);  // one line: the rows take the height
  v->addWidget(operatore);

  auto* righe = new QFrame(this);
  righe->setFrameShape(QFrame::StyledPanel);
  righe->setFont(QFont(QStringLiteral("Arial"), 9));
  auto* g = new QGridLayout(righe);
  // One row per box, top to bottom. A lunghezza of 0 sets no length limit, and immesso false makes
  // the box read-only. The order matters: box[0] to box[4] are assigned to the members by position
  // below.
  const struct {
    const char* nome;
    const char* descrizione;
    int lunghezza;
    bool immesso;
  } caselle[] = {
      {"txtnImpegno",
       "dichiarazione/i di impegno all'assunzione, sottoscritta/e dall'impresa/e interessata/e, con l'eventuale "
       "indicazione del nominativo del soggetto",
       4, true},
      {"txtnAdesioni",
       "dichiarazione/i di adesione alle proposte progettuali presentate dall'ateneo, sottoscritta/e dall'impresa/e", 4,
       true},
      {"txtnAdesioniEnti",
       "dichiarazione/i di adesione alla/e proposta/e progettuale/i presentata/e dall'ateneo, sottoscritta/e "
       "dall'impresa/e o da soggetti rappresentativi delle imprese medesime. quali associazioni o enti ad esse "
       "collegate. Detti soggetti devono precisare i nominativi delle imprese interessate alle assunzioni",
       30, true},
      {"txtNumCarCORSI", "scheda/e di identificazione delle sedi interessate -  (Domanda -  Sezione  B)", 0, false},
      {"txtNumHAND", "scheda/e identificativa/e del/i corso/i - (Domanda - Sezione C)", 0, false},
  };
  // Needs a place for each row of caselle; r serves as both grid row and index.
  QLineEdit* box[5];
  int r = 0;
  for (const auto& c : caselle) {
    auto* n = Etichetta(QStringLiteral("N."), righe);
    n->setFixedHeight(22);  // level with its box, at the top of a row of several lines
    g->addWidget(n, r, 0, Qt::AlignTop);
    auto* t = ui::named<QLineEdit>(righe, QString::fromUtf8(c.nome));
    t->setAlignment(Qt::AlignCenter);
    t->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    t->setFixedSize(55, 22);
    if (c.lunghezza) t->setMaxLength(c.lunghezza);
    const bool bianco = QString::fromUtf8(c.nome) == u"txtnImpegno" || QString::fromUtf8(c.nome) == u"txtnAdesioni";
    t->setStyleSheet(bianco ? QStringLiteral("background: white;") : QStringLiteral("background: #FFFFE1;"));
    if (!c.immesso) t->setReadOnly(true);
    g->addWidget(t, r, 1, Qt::AlignTop);
    auto* d = Etichetta(QString::fromUtf8(c.descrizione), righe);
    d->setWordWrap(true);
    d->setMinimumHeight(22);  // one line stands level with the box
    g->addWidget(d, r, 2, Qt::AlignTop);
    box[r++] = t;
  }
  g->setColumnStretch(2, 1);
  g->setVerticalSpacing(14);
  g->setRowStretch(r, 1);  // the spare height below the rows
  txtnImpegno_ = box[0];
  txtnAdesioni_ = box[1];
  txtnAdesioniEnti_ = box[2];
  txtNumCarCORSI_ = box[3];
  txtNumHAND_ = box[4];
  // These two get the key filter and the handling of 0 in eventFilter. The third has neither, so
  // its text is first judged by NumeroRiepilogo on confirm.
  for (QLineEdit* t : {txtnImpegno_, txtnAdesioni_}) {
    t->installEventFilter(this);
    FiltraCasella(t, KeyNumerico);
  }
  v->addWidget(righe, 1);

  auto* hb = new QHBoxLayout;
  hb->addStretch(1);
  auto* cmdConferma = new ui::PictureButton(QStringLiteral("cmdConferma"), QStringLiteral("imgConferma"), this);
  cmdConferma->setToolTip(QStringLiteral("Conferma dati"));
  cmdEsci_ = new ui::PictureButton(QStringLiteral("cmdEsci"), QStringLiteral("imgExit"), this);
  cmdEsci_->setToolTip(QStringLiteral("Esci dalla Scheda Riepilogo"));
  auto* cmdAiuto = new ui::PictureButton(QStringLiteral("cmdAiuto"), QStringLiteral("imgHelp"), this);
  cmdAiuto->setToolTip(QStringLiteral("Aiuto"));
  for (ui::PictureButton* b : {cmdConferma, cmdEsci_, cmdAiuto}) hb->addWidget(b);
  v->addLayout(hb);
  connect(cmdConferma, &QToolButton::clicked, this, [this] { cmdConferma_Click(); });
  connect(cmdEsci_, &QToolButton::clicked, this, &frmRiepDomanda::cmdEsci_Click);
  connect(cmdAiuto, &QToolButton::clicked, this, &frmRiepDomanda::cmdAiuto_Click);

  setFixedSize(575, 444);  // 8625 x 6660 twips
  CentraForm(this);
  Form_Load();
}

// Fills the window from the global operator and application data. If the filter finds no record
// the three boxes show 0, the value Modificato also assumes in that case.
void frmRiepDomanda::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  lblGrOpe_->setText(gGrOpe);
  lblOpe_->setText(gOper);
  lblDenOpe_->setText(gDenominazioneOP);

  db::Recordset& rs = rsInstallazione();
  if (!rs.isOpen()) rs.open();
  // Stays in force until Chiudi, so that later reads and the update act on this same record.
  rs.setFilter(db::eq(QStringLiteral("NumDoma"), gNumDoma) && FiltroOperatore(gGrOpe, OperCorrente()) &&
               db::eq(QStringLiteral("Domanda"), gDomanda));
  if (!rs.eof()) rs.moveFirst();

  for (QLineEdit* t : {txtnImpegno_, txtnAdesioni_, txtnAdesioniEnti_}) t->setEnabled(true);
  txtNumCarCORSI_->setEnabled(false);
  txtNumHAND_->setEnabled(false);
  txtNumCarCORSI_->setText(QString::number(ContaSediDomanda()));
  txtNumHAND_->setText(QString::number(ContaCorsiDomanda()));
  QLineEdit* box[] = {txtnImpegno_, txtnAdesioni_, txtnAdesioniEnti_};
  for (int i = 0; i < 3; ++i)
    box[i]->setText(rs.eof() ? QStringLiteral("0") : ValoreMostrato(rs.value(QString::fromUtf8(kColonne[i]))));

  if (gDomandaStampata) {
    ui::MsgBox(QStringLiteral("Domanda già inviata alla Regione\nNon sarà possibile effettuare modifiche"),
               ui::vbExclamation, QStringLiteral("Riepilogo Domanda"));
    // Disabling leaves the texts as loaded, so Modificato finds no difference and leaving asks
    // nothing.
    for (QLineEdit* t : box) t->setEnabled(false);
  }
}

bool frmRiepDomanda::event(QEvent* evento) {
  // Back from a box (a refused key): the keyboard stays where the user was typing.
  if (evento->type() == QEvent::WindowActivate && !ui::activatedByPromptReturn(this)) {
    repaint();
    ui::service().resetCursor();
    ui::service().setFocus(cmdEsci_);
  }
  return QDialog::event(evento);
}

// Keeps a 0 out of the way of typing: cleared on entry, put back on leaving if the box is empty.
// The events still go on to the base class.
bool frmRiepDomanda::eventFilter(QObject* oggetto, QEvent* evento) {
  auto* box = qobject_cast<QLineEdit*>(oggetto);
  const bool fuoco = evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut;
  // The cast holds only for focus events, which fuoco ensures by being tested first. Focus changes
  // that EntraOEsce turns down skip the handling of 0.
  if (!box || (fuoco && !EntraOEsce(*static_cast<QFocusEvent*>(evento)))) return QDialog::eventFilter(oggetto, evento);
  switch (evento->type()) {
    case QEvent::FocusIn: {
      bool numero = false;
      const double valore = box->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
      if (numero && valore == 0) box->clear();  // typing replaces the 0
      break;
    }
    case QEvent::FocusOut:
      // Puts back the text that a stored 0 is compared with, so passing through the box does not
      // count as a change.
      if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
      break;
    default:
      break;
  }
  return QDialog::eventFilter(oggetto, evento);
}

// Compares texts, not numbers: with 7 stored, "07" counts as changed.
bool frmRiepDomanda::Modificato() const {
  const db::Recordset& rs = rsInstallazione();
  const QLineEdit* box[] = {txtnImpegno_, txtnAdesioni_, txtnAdesioniEnti_};
  for (int i = 0; i < 3; ++i) {
    const QString memorizzato = rs.isOpen() && !rs.eof() && !rs.bof()
                                    ? ValoreMostrato(rs.value(QString::fromUtf8(kColonne[i])))
                                    : QStringLiteral("0");
    if (box[i]->text() != memorizzato) return true;
  }
  return false;
}

// Checks all three boxes before touching the record, so a refused value leaves it unwritten and
// the window open, with the focus on that box and false returned. True means the window has been
// closed.
bool frmRiepDomanda::cmdConferma_Click() {
  QLineEdit* box[] = {txtnImpegno_, txtnAdesioni_, txtnAdesioniEnti_};
  int valori[3];
  for (int i = 0; i < 3; ++i) {
    const std::optional<int> numero = NumeroRiepilogo(box[i]->text());
    if (!numero) {
      ui::MsgBox(QStringLiteral("Il numero di dichiarazioni deve essere un numero intero."), ui::vbCritical,
                 QStringLiteral("Verifica dati"));
      ui::service().setFocus(box[i]);
      return false;
    }
    valori[i] = *numero;
  }
  db::Recordset& rs = rsInstallazione();
  if (rs.isOpen() && !rs.eof() && !rs.bof()) {
    for (int i = 0; i < 3; ++i) rs.setValue(QString::fromUtf8(kColonne[i]), valori[i]);
    rs.update();
  }
  Chiudi();
  return true;
}

// Without changes it closes at once. Cancel keeps the window, No drops the edits, and Yes hands
// over to cmdConferma_Click.
void frmRiepDomanda::cmdEsci_Click() {
  if (Modificato()) {
    const int risposta = ui::MsgBox(QStringLiteral("Sono stati modificati uno o più dati.\nSalvare le modifiche ?"),
                                    ui::vbYesNoCancel | ui::vbInformation, QStringLiteral("Riepilogo dati domanda"));
    if (risposta == ui::vbCancel) return;
    if (risposta == ui::vbYes) {
      cmdConferma_Click();
      // No Chiudi here: a successful confirm has already closed the window, and after a refused
      // value it must stay open for correction.
      return;
    }
  }
  Chiudi();
}

void frmRiepDomanda::cmdAiuto_Click() { MostraAiuto(kContestoAiuto); }

// A pending edit is cancelled before the filter is removed and the recordset closed. The result is
// Accepted whether or not anything was saved, so it does not tell the caller which of the two
// happened.
void frmRiepDomanda::Chiudi() {
  db::Recordset& rs = rsInstallazione();
  if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
  rs.clearFilter();
  rs.close();
  done(QDialog::Accepted);
}
