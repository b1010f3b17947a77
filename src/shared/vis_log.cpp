/*
 * Passes the file to the viewer and, if that raises a plat::RuntimeError, shows a box with the
 * error number, its description and the file's path.
 */
#include "shared/vis_log.h"

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"

void VisLog(const QString& file) {
  // Other kinds of exception are not caught here and reach the caller.
  try {
    ui::service().showTextFile(file, QString());
  } catch (const plat::RuntimeError& e) {
    const QString testo =
        QStringLiteral("VisLog - ") + QString::number(e.number()) + QStringLiteral(" - ") + e.description() +
        QStringLiteral("\r\nImpossibile visualizzare il file di log.\r\n\r\n") +
        QStringLiteral("Sarà possibile visualizzarlo in un secondo tempo ") +
        QStringLiteral("entrando in Gestione Risorse, cliccando con il tasto destro del mouse ") +
        QStringLiteral("sul file ") + file + QStringLiteral(", selezionando Apri con... e NotePad dall'elenco ") +
        QStringLiteral("che comparirà a video.");
    ui::MsgBox(testo, ui::vbCritical, QStringLiteral("VESTRAMIL"));
  }
}
