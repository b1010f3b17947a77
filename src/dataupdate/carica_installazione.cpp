/*
 * Loads one text file into two tables in a single pass: each line becomes a row of the first table
 * and a row of its twin, each through its own layout. Both inserts share one transaction,
 * committed after the last line, so neither table is committed without the other. Database and
 * file errors go to the installation's failure path.
 */
#include "dataupdate/carica_installazione.h"

#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"

void CaricaCoppiaInstallazione(const QString& percorso, const QString& tabella, const QString& gemella,
                               Tracciato tracciato, Tracciato tracciatoGemella,
                               const QString& testoCaricamento, const QString& voce) {
  LettoreRegistro file;
  long conteggio = 0;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter rs = ScritturaTabella(tabella);
    db::TableWriter rsGemella = ScritturaTabella(gemella);
    ScritturaTracciato riga(rs, tracciato), rigaGemella(rsGemella, tracciatoGemella);
    file.apri(percorso);
    MostraFileTabella(percorso, tabella);
    while (file.leggi()) {
      rs.addNew();
      riga.scrivi(Scrittura::Installazione);
      rs.update();
      rsGemella.addNew();
      rigaGemella.scrivi(Scrittura::Installazione);
      rsGemella.update();
      MostraConteggio(++conteggio);
    }
    MostraConteggio(conteggio, true);
    file.chiudi();
    transazione.commit();
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    ChiudiSenzaErrori({tabella, gemella});
    FallimentoInstallazione(e, testoCaricamento);
  }
  // Checked after the commit, which for a file without lines had no rows to store; the message is
  // built around voce.
  if (conteggio == 0) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: non è presente alcun ") + voce +
                   QStringLiteral(" da caricare nella base dati.") + kACapo +
                   QStringLiteral("Impossibile utilizzare il programma."),
               ui::vbCritical, QStringLiteral("Installazione Base Dati"));
    InterrompiInstallazione({QStringLiteral("CorsiOper")});
  }
}
