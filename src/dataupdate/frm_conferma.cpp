#include "dataupdate/frm_conferma.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dataupdate/elenco_operatori.h"
#include "dataupdate/registro_file.h"
#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/avvio_stato.h"
#include "shared/blocco_cartella.h"
#include "shared/email_check.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/registro_utente.h"

namespace {

// The register files the download brought, which a cancelled confirmation does not load.
// Every downloaded register file removed; 75 naming the first that stays, which a later
// installation would load.
void TogliRegistroScaricato() {
  const QString rimasto = CancellaFileTx1();
  if (!rimasto.isEmpty()) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, rimasto);
}

}  // namespace

frmConferma::frmConferma(QWidget* parent) : QDialog(parent) {
  ui::onCloseRequest(*this, [this] { cmdAnnulla_Click(); });
  setObjectName(QStringLiteral("frmConferma"));
  setWindowTitle(QString(46, QLatin1Char(' ')) + QStringLiteral("Verifica dati immessi"));
  ui::setFixedFrame(*this);
  ImpostaContestoAiuto(this, gAvvioInCorso ? 15000 : 18000);

  auto* intestazione = new QLabel(QStringLiteral(" Operatore    Codice Fiscale      Denominazione"), this);
  lista_ = ui::named<QListWidget>(this, QStringLiteral("Lista"));
  QFont fisso(QStringLiteral("Courier New"), 8);
  fisso.setStyleHint(QFont::Monospace);
  lista_->setFont(fisso);
  intestazione->setFont(fisso);
  auto* avviso = new QLabel(
      QStringLiteral("Importante! Se i dati che avete inserito sono corretti e intendete proseguire con lo scarico, "
                     "inserite il vostro indirizzo di E-mail nell'area di testo sottostante. Eventuali comunicazioni di "
                     "servizio rivolte agli utenti saranno inviate all'indirizzo indicato."),
      this);
  avviso->setWordWrap(true);
  txtEMail_ = ui::named<QLineEdit>(this, QStringLiteral("txtEMail"));
  auto* cmdConferma = ui::named<QPushButton>(this, QStringLiteral("cmdConferma"), QStringLiteral("CONFERMA"));
  auto* cmdAnnulla = ui::named<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("ANNULLA"));
  cmdConferma->setAutoDefault(false);
  cmdAnnulla->setAutoDefault(false);
  connect(cmdConferma, &QPushButton::clicked, this, &frmConferma::cmdConferma_Click);
  // Enter in the e-mail box confirms.
  ui::setDefaultButton(*this, *cmdConferma);
  connect(cmdAnnulla, &QPushButton::clicked, this, &frmConferma::cmdAnnulla_Click);

  auto* email = new QHBoxLayout;
  email->addWidget(new QLabel(QStringLiteral("Indirizzo di E-mail:"), this));
  email->addWidget(txtEMail_, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConferma);
  pulsanti->addWidget(cmdAnnulla);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intestazione);
  layout->addWidget(lista_, 1);
  layout->addWidget(avviso);
  layout->addLayout(email);
  layout->addLayout(pulsanti);
  resize(620, 360);
  CentraForm(this);

  txtEMail_->setText(LeggiValoreUtente(QStringLiteral("E-Mail"), QString()));
  // The operator file the loaders will read, by their own name and resolution: with two case
  // variants in the folder, the one they load; never one half replaced.
  try {
    const BloccoCartella blocco;
    RiprendiScarichiInterrotti();
    lista_->addItems(RigheConferma(PercorsoProgramma(kFileOper)));
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(TestoErrore(e), ui::vbCritical, QStringLiteral("Verifica dati immessi"));
  }
}

bool frmConferma::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(e);
}

void frmConferma::Form_Activate() {
  ui::service().resetCursor();
  txtEMail_->selectAll();
}

void frmConferma::cmdConferma_Click() {
  if (!ControllaEMail(txtEMail_)) return;
  // The download goes on without it: the requests that send the address ask for it again.
  if (!ScriviValoreUtente(QStringLiteral("E-Mail"), txtEMail_->text()))
    ui::MsgBox(TestoValoreNonMemorizzato(QStringLiteral("l'indirizzo e-mail")) + QStringLiteral("\r\n") +
                   QStringLiteral("Lo scarico prosegue; l'indirizzo andrà indicato di nuovo alla prossima richiesta."),
               ui::vbExclamation, QStringLiteral("Installazione base dati"));
  accept();
}

void frmConferma::cmdAnnulla_Click() {
  try {
    const BloccoCartella blocco;
    TogliRegistroScaricato();
  } catch (const plat::RuntimeError& e) {
    // The window stays: closed, it would leave a register the user cancelled for a later load.
    ui::MsgBox(TestoErrore(e), ui::vbCritical, QStringLiteral("Verifica dati immessi"));
    return;
  }
  lista_->clear();
  QDialog::reject();
}
