#include "operator/controlla_scarico.h"

#include <QFile>
#include <QSet>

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

namespace {

// The key of a company line, in its bytes: the line trimmed and split as a record line, field 0 as
// it stands and field 1 trimmed, which must fit in five characters.
struct Chiave {
  QByteArrayView gruppo, codice;
};

// Each company line of the file (every line but the first), as its key. A line at a time: the file
// is as large as the reply that brought it.
template <typename Azione>
void PerAzienda(const QString& percorso, Azione azione) {
  txt::LineReader f(percorso);
  if (!f.isOpen()) f.throwOpenError();
  QByteArrayView riga, campi[2];
  for (bool prima = true; f.readRawLine(riga); prima = false) {
    if (prima) continue;
    SeparaCampiByte(VistaSenzaSpazi(riga), campi);
    const QByteArrayView codice = VistaSenzaSpazi(campi[1]);
    if (codice.size() > 5) throw plat::RuntimeError(plat::ErrorKind::Overflow);
    azione(Chiave{campi[0], codice});
  }
}

void ErroreControllo(const plat::RuntimeError& e) {
  ui::MsgBox(QStringLiteral("Errore nel controllo dei dati scaricati.") + e.description(), ui::vbCritical,
             QStringLiteral("ControllaScarico"));
}

}  // namespace

void ControllaScarico(const QStringList& richieste) {
  const QString operatori = txt::resolvePath(gPathApp + QStringLiteral("Operatori.txt"));
  if (operatori.isEmpty()) return;
  try {
    // The companies are counted first: only when the counts differ is the file read again for
    // the ones that arrived, each looked up among those asked for, so that no more than a line of
    // it is held at a time.
    qsizetype ricevute = 0;
    PerAzienda(operatori, [&](const Chiave&) { ++ricevute; });
    if (ricevute == richieste.size()) return;
    const QSet<QString> chieste(richieste.cbegin(), richieste.cend());
    QSet<QString> arrivate;
    PerAzienda(operatori, [&](const Chiave& chiave) {
      const QString voce = VoceOperatore(txt::decode1252(chiave.gruppo), txt::decode1252(chiave.codice));
      if (chieste.contains(voce)) arrivate.insert(voce);
    });

    const QString log = txt::spellingToCreate(gPathApp + QStringLiteral("Scarico.log"));
    txt::removeFile(log);
    QString testo = QStringLiteral("Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:\r\n\r\n");
    for (const QString& voce : richieste)
      if (!arrivate.contains(voce)) testo += QStringLiteral("Azienda: ") + voce + QStringLiteral("\r\n");
    testo += QStringLiteral("\r\nnon sono presenti nel DataBase centrale.\r\n"
                            "Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.\r\n");
    if (!txt::replaceFile(log, txt::encode1252(testo)))
      throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, log);
    QString cartella = gPathApp;
    if (cartella.endsWith('/')) cartella.chop(1);
    // Shown once the caller has let the program folder go.
    ui::defer([log, cartella] {
      ui::MsgBox(QStringLiteral("E' stato creato un file di log con nome: ") + cartella +
                     QStringLiteral("/Scarico.log, contenente gli errori riscontrati in fase di scarico da Internet. "
                                    "E' possibile leggerlo usando il Blocco Note di Windows.\r\n\r\n"
                                    "Premendo OK il file verrà visualizzato."),
                 ui::vbInformation, QStringLiteral("SCARICO AZIENDE"));
      try {
        ui::service().showTextFile(log, QStringLiteral("Scarico.log"));
      } catch (const plat::RuntimeError& e) {
        ErroreControllo(e);
      }
    });
  } catch (const plat::RuntimeError& e) {
    ErroreControllo(e);
  }
}

