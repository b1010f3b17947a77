// The operator sheet: opening, read-only mode, the buttons, saving and leaving.
#include "operator/finestre/operator.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "controls/velbox/velbox.h"
#include "operator/finestre/frm_sede_leg.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/accesso_concorrente.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/form_helpers.h"

const QString Operator::kTitolo = QStringLiteral("Sezione 1 - Operatore");

namespace {

void MsgNessunOperatore() {
  ui::MsgBox(QStringLiteral("Nessun Operatore  \r\nImpossibile gestire la proposta corsi"), ui::vbExclamation,
             Operator::kTitolo);
}

}  // namespace

// Costruisci creates the widgets that the filters and connections need, and Form_Load comes last
// because it fills them. The ATS box is connected through clicked, which Qt emits for the user's
// action and not for setChecked, so setting the box from code does not start chkATS_Click.
Operator::Operator(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  Costruisci();
  FiltriCaselle();
  connect(SSTab1_, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  connect(cmdAiuto_, &QToolButton::clicked, this, &Operator::cmdAiuto_Click);
  connect(cmdSedeLeg_, &QToolButton::clicked, this, &Operator::cmdSedeLeg_Click);
  connect(cmdSalva_, &QToolButton::clicked, this, &Operator::cmdSalva_Click);
  connect(cmdEsci_, &QToolButton::clicked, this, &Operator::cmdEsci_Click);
  connect(cmdComuNasc_, &QPushButton::clicked, this, &Operator::cmdComuNasc_Click);
  connect(cmdStatoEstero_, &QPushButton::clicked, this, &Operator::cmdStatoEstero_Click);
  connect(chkATS_, &QCheckBox::clicked, this, &Operator::chkATS_Click);
  connect(CmdATS_, &QToolButton::clicked, this, &Operator::CmdATS_Click);
  CentraForm(this);
  Form_Load();
}

Operator::~Operator() = default;

db::Recordset& Operator::rsQryDomande() const { return DE.rs(u"QryDomande"); }

void Operator::Form_Load() {
  try {
    chiudiAdAttivazione_ = false;
    ImpostaContestoAiuto(this, kContestoAiuto);
    contestoAiuto_ = kContestoAiuto;
    SSTab1_->setCurrentIndex(0);
    // The previous application's tab stays shut; its fields keep what was loaded.
    SSTab1_->setTabEnabled(2, false);
    ricontrolla_ = false;
    db::Recordset& rs = rsQryDomande();
    rs.setActiveConnection(&CorsiDB);
    // Read afresh: another window may have left it open on older rows.
    if (rs.isOpen()) rs.requery();
    else rs.open();
    rs.setFilter(db::eq(QStringLiteral("NumDoma"), gNumDoma));
    rs.setUpdateCriteria(db::UpdateCriteria::Key);
    if (!rs.eof()) {
      IniCombo();
      CaricaOperatore();
      PulsantiModifica();
    } else {
      ui::service().resetCursor();
      MsgNessunOperatore();
      // Makes pronta() false, so Mostra leaves the sheet closed; it also keeps the read-only
      // notice below from appearing for an application that was not found.
      chiudiAdAttivazione_ = true;
    }
    ui::service().resetCursor();
    if (gDomandaStampata && !chiudiAdAttivazione_) {
      ui::MsgBox(QStringLiteral("Domanda già inviata alla Regione\r\nNon sarà possibile modificare i dati\r\n"
                                "dell' operatore"),
                 ui::vbExclamation, kTitolo);
      PulsantiSolaLettura();
      AbilitaCampi(false);
    }
  } catch (const plat::RuntimeError&) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Si è verificato un errore nell'accesso ai dati. Per garantire il corretto funzionamento "
                              "dell'applicativo si rende necessario riavviarlo."),
               ui::vbCritical, QStringLiteral("Arresto di sicurezza."));
    ui::EndProgram();
  }
}

void Operator::Mostra() {
  if (pronta()) ui::service().showModal(*this);
}

bool Operator::event(QEvent* evento) {
  // A sheet without its row goes as soon as it shows.
  if (evento->type() == QEvent::WindowActivate && chiudiAdAttivazione_)
    QTimer::singleShot(0, this, [this] { Chiudi(); });
  // The zero timer puts Chiudi off until the event loop runs again, so the dialog is not ended in
  // the middle of its own activation event, which the base class still gets here.
  return QDialog::event(evento);
}

void Operator::SSTab1_Click() {
  if (SSTab1_->currentIndex() <= 1) contestoAiuto_ = kContestoAiuto;
}

void Operator::cmdAiuto_Click() { MostraAiuto(static_cast<std::int16_t>(contestoAiuto_)); }

void Operator::cmdSedeLeg_Click() { MostraFrmSedeLeg(this); }

void Operator::cmdSalva_Click() { ControllaESalva(); }

void Operator::cmdEsci_Click() {
  db::Recordset& rs = rsQryDomande();
  // chiusa_ is tested first because after Chiudi the recordset no longer holds the row to compare
  // with; a sheet already closed therefore asks nothing.
  if (!chiusa_ && rs.isOpen() && !rs.eof() && !OperatoreInvariato(Valori(), [&rs](const QString& c) { return rs.value(c); })) {
    const int risposta =
        ui::MsgBox(QStringLiteral("Sono stati modificati uno o più dati dell' OPERATORE\r\nSalvare le modifiche ?"),
                   ui::vbYesNoCancel | ui::vbInformation, kTitolo);
    if (risposta == ui::vbCancel) return;
    if (risposta == ui::vbYes && !ControllaESalva()) return;
  }
  // This can be the second close, when the save has already called Chiudi; chiusa_ then keeps the
  // recordset from being closed twice.
  Chiudi();
}

// An empty result from VerificaOperatore means that the rules hold. True means the save was
// started, not that it succeeded: SalvaOperatore shows its own messages and may close the sheet.
bool Operator::ControllaESalva() {
  if (const std::optional<ErroreVerifica> errore = VerificaOperatore(Valori())) {
    MostraErrore(*errore);
    return false;
  }
  SalvaOperatore();
  return true;
}

// The rule's message; then its tab comes to the front and its field takes the focus, when it can.
void Operator::MostraErrore(const ErroreVerifica& errore) {
  ui::service().resetCursor();
  ui::MsgBox(errore.messaggio, ui::vbCritical, errore.titolo);
  // The tab goes first: a field on a page that is not in front is not visible to the sheet, and
  // the test below would then refuse it the focus. A negative scheda leaves the current tab.
  if (errore.scheda >= 0) SSTab1_->setCurrentIndex(errore.scheda);
  if (errore.campo.isEmpty()) return;
  auto* campo = findChild<QWidget*>(errore.campo);
  if (campo && campo->isEnabled() && campo->isVisibleTo(this)) ui::service().setFocus(campo);
}

// Each pass tries one write and then looks at the outcome. Example: the first pass returns
// DomandaCancellata, the user agrees, reinserisci becomes true, the second pass puts the
// application back with intestazione_ and the same values, and the final message confirms it.
void Operator::SalvaOperatore() {
  const ValoriOperatore valori = Valori();
  bool reinserisci = false;
  for (;;) {
    EsitoSalvataggio esito;
    try {
      esito = reinserisci ? ReinserisciOperatore(CorsiDB, rsQryDomande(), intestazione_, valori)
                          : ScriviOperatore(CorsiDB, rsQryDomande(), valori);
    } catch (const plat::RuntimeError& e) {
      // Retry runs the save again from the start.
      reinserisci = false;
      if (RiprovaAggiornamento(e)) continue;
      Chiudi();
      return;
    }
    if (esito == EsitoSalvataggio::DomandaCancellata) {
      if (ChiediReinserimento()) {
        reinserisci = true;
        continue;
      }
      // After a refusal the recordset tells what is left: with a current row the sheet reloads it,
      // and the typed values are lost.
      if (rsQryDomande().eof()) {
        // Nothing is left to show of the application.
        MsgNessunOperatore();
        Chiudi();
      } else {
        CaricaOperatore();
      }
      return;
    }
    // Updated even when the register row is missing, because the application row already carries
    // the new name; FrmSedeLeg shows this global as the operator's name.
    gDenominazioneOP = valori.txtDenomi;
    if (esito == EsitoSalvataggio::RegistroMancante) {
      // The application row is written; the register row is not there to take the block.
      reinserisci = false;
      // No exception was thrown here, so an error is built only to put the same retry question.
      // The next pass is an ordinary write, as the application row exists by now.
      if (RiprovaAggiornamento(db::Error(db::ErrorKind::NoCurrentRow))) continue;
      Chiudi();
      return;
    }
    if (reinserisci)
      ui::MsgBox(QStringLiteral("Operatore reinserito."), ui::vbInformation, QStringLiteral("Accesso concorrente"));
    return;
  }
}

void Operator::PulsantiModifica() {
  for (ui::PictureButton* b : {cmdAiuto_, cmdSalva_, cmdEsci_}) b->setEnabled(true);
}

// cmdSedeLeg_ is not touched: the legal seat can still be opened from a read-only sheet.
void Operator::PulsantiSolaLettura() {
  cmdSalva_->setEnabled(false);
  cmdAiuto_->setEnabled(true);
  cmdEsci_->setEnabled(true);
  CmdATS_->setEnabled(false);
}

// The Velbox fields need a loop of their own because QWidget::setEnabled is not virtual: called
// through a QWidget pointer it would pass by the box's own property.
void Operator::AbilitaCampi(bool abilita) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           txtDenomi_, cmbTOper_, cmbCorrispondenza_, txtLegNome_, cmdComuNasc_, cmdStatoEstero_, txtcomleg_,
           txtProvLeg_, txtGGLeg_, txtMMLeg_, txtAALeg_, txtProvCC_, txtCodCC_, txtAnnCC_, cmbAEco_, txtDomPrece_,
           txtGGPrece_, txtMMPrece_, txtAAPrece_, CmbProv_, txtDirettiva_, txtAnnoDirettiva_, chkATS_})
    w->setEnabled(abilita);
  // The validating boxes take the state through their own property.
  for (Velbox* b : {txtContABI_, txtContCAB_, txtContCIN_, txtContIBAN_, txtDesBanca_, txtContAge_, txtIndirAge_,
                    txtNumCC_, txtIntCC_, txtNominativoReferente_, txtCodFiscaleReferente_})
    b->setEnabled(abilita);
}

// Leaving always closes the application's recordset.
void Operator::Chiudi() {
  // The recordset is closed and its filter removed only on the first call; done() runs on each
  // call and ends the modal loop.
  if (!chiusa_) {
    chiusa_ = true;
    db::Recordset& rs = rsQryDomande();
    rs.close();
    rs.clearFilter();
  }
  done(QDialog::Accepted);
}

void MostraOperator(QWidget* parent) {
  Operator finestra(parent);
  finestra.Mostra();
}
