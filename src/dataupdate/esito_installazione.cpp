/*
 * Carries an installation that cannot go on from the step that failed to the end of the program.
 * The two throwing functions raise InstallazioneInterrotta; PassoInstallazione lets it pass while
 * an InstallazioneInCorso object is alive and otherwise hands it to
 * ConcludiInstallazioneInterrotta. That function works in a fixed order: restore the copy, empty
 * the tables if nothing was restored, archive the register or close the database, then end the
 * program.
 */
#include "dataupdate/esito_installazione.h"

#include <QFile>

#include "dataupdate/registro_file.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/db_backup.h"
#include "shared/de.h"
#include "shared/globals.h"

namespace {

// A depth and not a flag, so with nested objects attiva() stays true until the outermost one is
// destroyed.
int gProfondita = 0;
const QString kTitolo = QStringLiteral("Installazione Base Dati");

}  // namespace

InstallazioneInCorso::InstallazioneInCorso() { ++gProfondita; }
InstallazioneInCorso::~InstallazioneInCorso() { --gProfondita; }
bool InstallazioneInCorso::attiva() { return gProfondita > 0; }

void FallimentoInstallazione(const plat::RuntimeError& errore, const QString& testoCaricamento) {
  ui::MsgBox(TestoErrore(errore) + kACapo + testoCaricamento + QStringLiteral("sarà interrotta.") + kACapo + kACapo +
                 QStringLiteral("L'aggiornamento della Base Dati ") +
                 QStringLiteral("non è andato a buon fine, verrà riprisitnata la situazione iniziale. "
                                "Contattare il servizio di ") +
                 QStringLiteral("assistenza ORVEK riportando il presente messaggio."),
             ui::vbCritical, kTitolo);
  throw InstallazioneInterrotta{true, {}};
}

void InterrompiInstallazione(const QStringList& tabelleDaSvuotare) {
  throw InstallazioneInterrotta{false, tabelleDaSvuotare};
}

void PassoInstallazione(const std::function<void()>& passo) {
  if (InstallazioneInCorso::attiva()) {
    passo();
    return;
  }
  try {
    passo();
  } catch (const InstallazioneInterrotta& motivo) {
    ConcludiInstallazioneInterrotta(motivo);
  }
}

void ConcludiInstallazioneInterrotta(const InstallazioneInterrotta& motivo, const RiaperturaDB& riapertura) {
  bool ripristinato = false;
  const bool copia = EsisteFile(gPathDB + QStringLiteral("_BAK"));
  // With versoBad the restore is tried even when no "_BAK" file exists, so a missing copy is
  // reported too.
  if (copia || motivo.versoBad) {
    ripristinato = Ripristina_DB_Backup(gPathDB, false, riapertura);
    if (!ripristinato)
      ui::MsgBox(QStringLiteral("Ripristino della base dati non riuscito."), ui::vbCritical, kTitolo);
  }
  if (!ripristinato && CorsiDB.isOpen()) {
    // Whatever happened to the copy, the operator table must be empty for the next start.
    for (const QString& tabella : motivo.tabelleDaSvuotare) {
      // Each table has its own try: one DELETE that fails does not keep the remaining tables from
      // being emptied.
      try {
        CorsiDB.execute(QStringLiteral("DELETE FROM \"%1\"").arg(DE.comando(tabella).sorgente));
      } catch (const plat::RuntimeError&) {
      }
    }
  }
  if (motivo.versoBad) {
    try {
      // A failed archive is shown and not passed on, so EndProgram is still reached.
      ArchiviaRegistro(QStringLiteral("BAD"));
    } catch (const plat::RuntimeError& e) {
      ui::MsgBox(TestoErrore(e), ui::vbCritical, kTitolo);
    }
  } else {
    CorsiDB.close();
  }
  ui::EndProgram();
}
