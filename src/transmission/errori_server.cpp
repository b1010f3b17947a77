/*
 * Tells the user that the server answered with an error in place of the expected reply, either as
 * an HTML page or as a plain message. The page goes through ErrServer.html in the program folder,
 * rewritten each time, and from there to the text viewer; the plain message is shown in the box
 * itself. Nothing is kept between calls except that file.
 */
#include "transmission/errori_server.h"

#include "platform/net/form_body.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"

QString ScriviErrServer(const QString& risposta) {
  const QString percorso = gPathApp + QStringLiteral("ErrServer.html");
  txt::replaceFile(percorso, net::toAnsi(risposta + QStringLiteral("\r\n")));
  return percorso;
}

void MostraErroreServerHtml(const QString& nomeServer, const QString& servizio, const QString& risposta) {
  ui::MsgBox(QStringLiteral("Si è verificato un errore sul server ") + nomeServer + QStringLiteral(" (servizio: ") +
                 servizio +
                 QStringLiteral("), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                                "sull'errore. Contattare il servizio assistenza ORVEK riportando questo messaggio "
                                "e le informazioni visualizzate"),
             ui::vbCritical, QStringLiteral("ERRORE"));
  // The path is the result of the write, so the file is in place before the viewer opens, and both
  // come after the box is closed.
  ui::service().showTextFile(ScriviErrServer(risposta), QStringLiteral("ErrServer.html"));
}

void MostraErroreRestituito(const QString& servizio, const QString& risposta) {
  const QString crlf2 = QStringLiteral("\r\n\r\n");
  ui::MsgBox(QStringLiteral("Operazione non riuscita (servizio: ") + servizio +
                 QStringLiteral("). Il server ha restituito il seguente messaggio di errore: ") + crlf2 + risposta +
                 crlf2 +
                 QStringLiteral("Controllare i dati immessi e ritentare l'operazione, oppure contattare il servizio "
                                "di assistenza ORVEK riportando questo messaggio."),
             ui::vbCritical, QStringLiteral("Errore restituito dal Server"));
}
