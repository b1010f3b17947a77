#include "operator/controlla_scarico.h"

#include <QFile>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/record_line.h"
#include "shared/text_helpers.h"

void ControllaScarico(const QStringList& richieste) {
  const QString operatori = txt::resolvePath(gPathApp + QStringLiteral("Operatori.txt"));
  if (operatori.isEmpty()) return;
  try {
    // A line at a time: the file is as large as the reply that brought it.
    txt::LineReader f(operatori);
    if (!f.isOpen()) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
    QStringList ricevute;
    Campi campi;
    QByteArray riga;
    for (bool prima = true; f.readRawLine(riga); prima = false) {
      if (prima) continue;
      SeparaCampi(TrimSpazi(txt::decode1252(riga)), campi);
      const QString codice = TrimSpazi(campi[1]);
      if (codice.size() > 5) throw plat::RuntimeError(plat::ErrorKind::Overflow);
      ricevute.append(VoceOperatore(campi[0], codice));
    }
    if (ricevute.size() == richieste.size()) return;

    const QString log = txt::spellingToCreate(gPathApp + QStringLiteral("Scarico.log"));
    QFile::remove(log);
    QString testo = QStringLiteral("Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:\r\n\r\n");
    for (const QString& voce : richieste)
      if (!ricevute.contains(voce)) testo += QStringLiteral("Azienda: ") + voce + QStringLiteral("\r\n");
    testo += QStringLiteral("\r\nnon sono presenti nel DataBase centrale.\r\n"
                            "Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.\r\n");
    if (!txt::replaceFile(log, txt::encode1252(testo)))
      throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
    QString cartella = gPathApp;
    if (cartella.endsWith('/')) cartella.chop(1);
    ui::MsgBox(QStringLiteral("E' stato creato un file di log con nome: ") + cartella +
                   QStringLiteral("/Scarico.log, contenente gli errori riscontrati in fase di scarico da Internet. "
                                  "E' possibile leggerlo usando il Blocco Note di Windows.\r\n\r\n"
                                  "Premendo OK il file verrà visualizzato."),
               ui::vbInformation, QStringLiteral("SCARICO AZIENDE"));
    ui::service().showTextFile(log, QStringLiteral("Scarico.log"));
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore nel controllo dei dati scaricati.") + e.description(), ui::vbCritical,
               QStringLiteral("ControllaScarico"));
  }
}

