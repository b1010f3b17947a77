/*
 * Dialog that asks for the sender's address and sends the current application to the server. A
 * click on the send button checks the address, stores it for the next time, checks the version,
 * sets gEMail and then lets TrasmettiFile create the file, read it back and upload it. The version
 * check and the upload share inet_, whose state after the upload decides whether the file in the
 * program folder is deleted or kept. The application itself is taken from the globals gNumDoma,
 * gGrOpe and gOper, so these must be set before the send.
 */
#include "transmission/frm_inet.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "courses/preventivo_spese.h"
#include "platform/net/form_body.h"
#include "platform/runtime_error.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/email_check.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/registro_utente.h"
#include "transmission/casella_email.h"
#include "transmission/controlla_versione.h"
#include "transmission/crea_file.h"
#include "transmission/frm_proxy.h"

const QString frmInet::kConferma = QStringLiteral("Trasmissione completata con successo");

namespace {

const QString kTerminata = QStringLiteral("TRASMISSIONE TERMINATA");

void CreazioneFallita() {
  ui::MsgBox(QStringLiteral("Creazione file di trasmissione fallita."), ui::vbCritical,
             QStringLiteral("Crea File di Trasmissione"));
}

ui::PictureButton* Figura(QWidget* parent, const char* nome, const char* immagine, const char* suggerimento) {
  auto* p = new ui::PictureButton(QString::fromLatin1(nome), QString::fromLatin1(immagine), parent);
  p->setToolTip(QString::fromUtf8(suggerimento));
  p->setFixedSize(44, 42);
  return p;
}

}  // namespace

frmInet::frmInet(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("frmInet"));
  setWindowTitle(QStringLiteral("Invio delle domande"));
  ImpostaContestoAiuto(this, kContestoAiuto);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Mittente:"), this), 0, 0);
  txFrom_ = ui::named<QLineEdit>(this, QStringLiteral("txFrom"));
  txFrom_->setMaxLength(100);
  txFrom_->setToolTip(QStringLiteral("Inserire il proprio indirizzo di posta elettronica, così da ottenere una conferma "
                                     "della ricezione dei questionari compilati."));
  EMailMemorizzataAlFocus(txFrom_);
  g->addWidget(txFrom_, 0, 1, 1, 3);
  cmdSend_ = Figura(this, "Cmd_Send", "imgSend", "Invia");
  g->addWidget(cmdSend_, 1, 0);
  auto* lblSend = new QLabel(QStringLiteral("Cliccare il pulsante per l'invio delle domande al sistema Sarvo ..."), this);
  lblSend->setObjectName(QStringLiteral("lblSend"));
  lblSend->setWordWrap(true);
  g->addWidget(lblSend, 1, 1, 1, 3);
  auto* cmdProxy = Figura(this, "CmdProxy", "imgVai", "Imposta Proxy");
  auto* cmdAiuto = Figura(this, "cmdAiuto", "imgHelp", "Aiuto");
  auto* cmdEsci = Figura(this, "Cmd_Esci", "imgExit", "Esci");
  auto* cmdNebrix = Figura(this, "CmdNEBRIX", "ImgNEBRIX", "Ritenta trasmissione NEBRIX");
  cmdNebrix->hide();
  auto* percentuale = new QProgressBar(this);
  percentuale->setObjectName(QStringLiteral("lblPercent"));
  percentuale->hide();
  g->addWidget(cmdProxy, 2, 0);
  g->addWidget(cmdNebrix, 2, 1);
  g->addWidget(cmdAiuto, 2, 2);
  g->addWidget(cmdEsci, 2, 3);
  g->addWidget(percentuale, 3, 0, 1, 4);
  connect(cmdSend_, &QToolButton::clicked, this, &frmInet::Cmd_Send_Click);
  connect(cmdProxy, &QToolButton::clicked, this, &frmInet::CmdProxy_Click);
  connect(cmdNebrix, &QToolButton::clicked, this, &frmInet::CmdNEBRIX_Click);
  connect(cmdAiuto, &QToolButton::clicked, this, [] { MostraAiuto(kContestoAiuto); });
  connect(cmdEsci, &QToolButton::clicked, this, &QDialog::reject);
  CentraForm(this);
}

void frmInet::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  txFrom_->setFocus();
}

void frmInet::txFrom_GotFocus() { MostraEMailMemorizzata(txFrom_); }

void frmInet::Cmd_Send_Click() {
  // Disabled at once so that a second click cannot start another send; given back when the address
  // is refused, so that the user can correct it and try again.
  cmdSend_->setEnabled(false);
  if (!ControllaEMail(txFrom_)) {
    cmdSend_->setEnabled(true);
    return;
  }
  const QString mittente = txFrom_->text();
  // The sending goes on with the address typed; only the next prompt will not show it.
  if (!ScriviValoreUtente(QStringLiteral("E-Mail"), mittente))
    ui::MsgBox(TestoValoreNonMemorizzato(QStringLiteral("l'indirizzo e-mail")), ui::vbExclamation,
               QStringLiteral("Invio delle domande"));
  ui::service().setWaitCursor(true);
  if (!ControllaVersione(inet_)) return;
  // CreaFile hands gEMail to the record writers, so it must be set before TrasmettiFile; set
  // later, the file would carry the previous address.
  gEMail = mittente;
  TrasmettiFile();
  ui::service().resetCursor();
  // TrasmettiFile returns nothing, so the dialog closes as accepted after a failed transfer too;
  // Accepted does not mean delivered.
  accept();
}

void frmInet::TrasmettiFile() {
  if (!CreaFile(gNumDoma, gGrOpe, gOper)) {
    CreazioneFallita();
    return;
  }
  const QString percorso = gPathApp + gFileTrasmissione;
  QByteArray corpo;
  try {
    // The body comes from the file on disk, read as text and turned into bytes again. When the
    // reading fails, nothing is sent and the file stays in the folder.
    corpo = net::toAnsi(LeggiFileTesto(gFileTrasmissione));
  } catch (const plat::RuntimeError&) {
    CreazioneFallita();
    return;
  }
  inet_.RichiestaServer(Scambio::Upload, corpo);
  // The order of these tests matters. The expected reply comes first and lets the file be deleted;
  // after that, code 0 means that no transfer error occurred but the confirmation is lacking, so
  // the file is kept. A certificate error deletes it, and the remaining errors keep it.
  if (inet_.Risposto(Scambio::Upload)) {
    ui::MsgBox(QStringLiteral("Trasmissione alla Regione completata con successo"), ui::vbInformation, kTerminata);
    txt::removeFile(percorso);
  } else if (inet_.CodiceErrore == 0) {
    NonConfermata();
  } else if (inet_.CodiceErrore == net::kErrCertificate) {
    // Already reported by the transfer; nothing reached the server.
    txt::removeFile(percorso);
  } else {
    ui::MsgBox(QStringLiteral("Errore di connessione al server. Si consiglia di riprovare in un secondo momento."),
               ui::vbCritical, QStringLiteral("Errore di connessione"));
  }
}

void frmInet::NonConfermata() {
  // The wait cursor set by Cmd_Send_Click is taken away before the box and the viewer, which need
  // the user.
  ui::service().resetCursor();
  ui::MsgBox(QStringLiteral("Trasmissione non confermata dal server: il file è stato conservato."), ui::vbExclamation,
             kTerminata);
  // The reply goes to the viewer through a file of its own, removed once seen.
  const QString risposta = gPathApp + QStringLiteral("RispostaServer.txt");
  // When the reply cannot be written the method ends here; the user already knows that the
  // transmission is unconfirmed.
  if (!txt::replaceFile(risposta, net::toAnsi(inet_.Risposta + QStringLiteral("\r\n")), txt::FileMode::GroupOnly)) return;
  try {
    // An error from the viewer is swallowed so that the removal below still runs and the reply
    // does not stay in the folder.
    ui::service().showTextFile(risposta, QStringLiteral("Risposta del server"));
  } catch (const plat::RuntimeError&) {
  }
  txt::removeFile(risposta);
}

void frmInet::CmdProxy_Click() {
  FrmProxy finestra(false, this);
  ui::service().showModal(finestra);
}

void frmInet::CmdNEBRIX_Click() {
  if (!ControllaVersione(inet_)) return;
  // Both settings are read at each click, not kept in the dialog, and only once the version check
  // has passed.
  QString proxy = LeggiValoreUtente(QStringLiteral("Proxy"));
  QString porta = LeggiValoreUtente(QStringLiteral("Porta"));
  InviaNebrix(proxy, porta);
  ui::MsgBox(QStringLiteral("Trasmissione al sistema NEBRIX completata con successo"), ui::vbInformation, kTerminata);
}
