/*
 * Obtains a new application number from the server and adds the application's row under it.
 * CmdnReg_Click runs the whole exchange: it gets an e-mail address, sends a form body through
 * inet_, parses the reply and has Registra store the row. numero_, gNumDoma and gNumRegOttenuto
 * are set together after the row is stored, so a failure before that leaves them as they were. A
 * failed transfer can be retried, while an unusable reply or a failed store rejects the window.
 * Giving up on the address or on the transfer ends the program.
 */
#include "transmission/frm_nreg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "platform/net/form_body.h"
#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/email_check.h"
#include "shared/registro_utente.h"
#include "transmission/connessione.h"
#include "transmission/numero_domanda.h"
#include "transmission/prompt_email.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Used both as a message title and as the marker looked for in the server's reply, so changing it
// for display also changes what counts as a refusal.
const QString kErrore = QStringLiteral("ERRORE");

QString ErroreServerSicuro() {
  return QStringLiteral("Si è verificato un errore sul server sicuro ") + NomeServer(gUrl) +
         QStringLiteral(", contattare il servizio assistenza ORVEK.");
}
}  // namespace

FrmnReg::FrmnReg(ArchivioDomande& archivio, PromptEMail& prompt, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), archivio_(archivio), prompt_(prompt) {
  setObjectName(QStringLiteral("FrmnReg"));
  setWindowTitle(QStringLiteral("Recupero numero Domanda"));
  ImpostaContestoAiuto(this, 1500);
  auto* v = new QVBoxLayout(this);
  for (const char* testo : {"La procedura si connetterà ora ad Internet",
                            "Procedere solo dopo aver aperto la connessione con il vostro Provider",
                            "( ATTENZIONE premendo Annulla non sarà possibile selezionare la fase e l'operatore "
                            "selezionato.)"}) {
    auto* l = new QLabel(QString::fromUtf8(testo), this);
    l->setWordWrap(true);
    v->addWidget(l);
  }
  lblAttesa_ = new QLabel(QStringLiteral("Recupero del numero di domanda dal server sicuro in corso, attendere..."), this);
  lblAttesa_->setObjectName(QStringLiteral("lblAttesa"));
  pgrBar_ = new QProgressBar(this);
  pgrBar_->setObjectName(QStringLiteral("PgrBar"));
  pgrBar_->setRange(0, 100);
  pgrBar_->setTextVisible(false);
  pgrBar_->setMaximumHeight(6);
  v->addWidget(lblAttesa_);
  v->addWidget(pgrBar_);
  auto* h = new QHBoxLayout;
  cmdnReg_ = new QPushButton(QStringLiteral("OK"), this);
  cmdnReg_->setObjectName(QStringLiteral("CmdnReg"));
  command2_ = new QPushButton(QStringLiteral("Annulla"), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  h->addStretch();
  h->addWidget(cmdnReg_);
  h->addWidget(command2_);
  v->addLayout(h);
  lblAttesa_->hide();
  pgrBar_->hide();
  setFixedSize(sizeHint());
  connect(cmdnReg_, &QPushButton::clicked, this, &FrmnReg::CmdnReg_Click);
  connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

// Repeats until an address is stored or the user declines. gEMailValida is cleared before each
// prompt, so a value left by an earlier window does not count. Yes reopens the prompt; any other
// answer returns false.
bool FrmnReg::ChiediEMail() {
  for (;;) {
    gEMailValida = false;
    if (prompt_.Mostra()) return true;
    if (ui::MsgBox(QStringLiteral("E' necessario specificare un indirizzo e-mail per procedere.") + kCrLf +
                       QStringLiteral("Specificarlo ora?"),
                   ui::vbYesNo + ui::vbInformation, QStringLiteral("E-Mail")) != ui::vbYes)
      return false;
  }
}

// Both buttons are disabled during the exchange, so a second click cannot start another request
// while one is running. Passing false gives the buttons back but leaves the wait cursor, which
// needs its own resetCursor.
void FrmnReg::Attesa(bool attiva) {
  if (attiva) ui::service().setWaitCursor(true);
  cmdnReg_->setEnabled(!attiva);
  command2_->setEnabled(!attiva);
  lblAttesa_->setVisible(attiva);
  pgrBar_->setVisible(attiva);
  pgrBar_->setValue(0);
}

void FrmnReg::CmdnReg_Click() {
  // Copies taken before any prompt or request runs: the request and the stored row then name the
  // same operator, even if the globals change in the meantime.
  const QString gruppo = gGrOpe, operatore = gOper;
  for (;;) {
    // Every retry starts here, so the address can be corrected before the next request.
    if (!ChiediEMail()) {
      ui::MsgBox(QStringLiteral("E' impossibile continuare.") + kCrLf + QStringLiteral("Il programma verrà terminato"),
                 ui::vbCritical, kErrore);
      ui::EndProgram(0);
    }
    // Mostra reports success but not the address, so the text is read back from where the prompt
    // stored it.
    const QString email = LeggiValoreUtente(QStringLiteral("E-Mail"));
    Attesa(true);
    const QByteArray corpo = net::formBody({{QStringLiteral("gruppo"), gruppo},
                                            {QStringLiteral("codice"), operatore},
                                            {QStringLiteral("compo"), QString()},
                                            {QStringLiteral("applicativo"), QStringLiteral("VESTRAMIL")},
                                            {QStringLiteral("email"), email}});
    inet_.RichiestaServer(Scambio::NumeroDomanda, corpo);
    // A complete reply ends the loop even when it is a refusal: this test is about the transfer,
    // and the content is judged further down, without a retry.
    if (inet_.RispostaCompleta) break;
    pgrBar_->setValue(0);
    if (ui::MsgBox(QStringLiteral("Si è verificato un errore in fase di connessione con il server sicuro, è probabile che "
                                  "si tratti di un errore temporaneo, Riprovare?"),
                   ui::vbOKCancel + ui::vbCritical, kErrore) != ui::vbOK) {
      ui::MsgBox(QStringLiteral("L'errore che si è verificato potrebbe essere causato dalla mancanza di autorizzazione per "
                                "accedere al server sicuro. Per avere l'autorizzazione è necessario: ") +
                     kCrLf + QStringLiteral("  - avere installato Microsoft Internet Explorer 4.01 o superiore ") + kCrLf +
                     QStringLiteral("  - avere installato il certificato di autorizzazione per l'accesso al server ") +
                     NomeServer(gUrl) + '.' + kCrLf +
                     QStringLiteral("Se è necessario reinstallare il certificato di autorizzazione, riscaricarlo da Internet "
                                    "(nome del file: CA_ROOT.TAR), rinominarlo CA_ROOT.DER ed eseguire un doppio click su "
                                    "di esso.") +
                     kCrLf + kCrLf +
                     QStringLiteral("Per ulteriori chiarimenti, contattare il servizio di assistenza ORVEK"
                                    "Impossibile continuare con l'esecuzione dell'applicativo, il programma verrà terminato."),
                 ui::vbCritical, kErrore);
      ui::EndProgram(0);
    }
  }
  pgrBar_->setValue(pgrBar_->value() + 9);

  // A refusal, or anything that is not a number the program can keep: no row.
  const std::optional<int> numero = NumeroDomandaDaRisposta(inet_.Risposta);
  // For example "  457 " goes on as 457, while "0", "40000" and "12A" give no number and end here,
  // before anything is stored.
  if (inet_.Risposta.contains(kErrore) || !numero) {
    ui::MsgBox(ErroreServerSicuro(), ui::vbCritical, kErrore);
    reject();
    return;
  }
  lblAttesa_->hide();
  // Aggiungi throws when the row cannot be added, a duplicate number included. Caught here, the
  // failure becomes a message that names the number already obtained from the server, and the
  // window closes rejected.
  try {
    Registra(gruppo, operatore, *numero);
  } catch (const std::exception& e) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Impossibile registrare la domanda numero ") + QString::number(*numero) + '.' + kCrLf +
                   QString::fromUtf8(e.what()),
               ui::vbCritical, kErrore);
    reject();
    return;
  }
  numero_ = numero;
  gNumDoma = *numero;
  gNumRegOttenuto = true;
  ui::service().resetCursor();
  accept();
}

// The number comes from the server, but the progressive is counted from the rows of this group and
// operator. With progressives 1, 2 and 5 stored, the new row gets 6: gaps are not filled.
void FrmnReg::Registra(const QString& gruppo, const QString& operatore, int numero) {
  const int domanda = ProssimoProgressivo(archivio_.Progressivi(gruppo, operatore));
  archivio_.Aggiungi(gruppo, operatore, numero, domanda);
}
