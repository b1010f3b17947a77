// corsipre.tx1 and percmod.tx1: the operators' previous activities and the modular paths, one
// layout for both (percmod.tx1 has AnnGest besides).
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "dataupdate/tracciati_registro.h"
#include "shared/de.h"

namespace {

const QString kTesto =
    QStringLiteral("durante il caricamento dei dati dei CORSI PRECEDENTI. L'operazione di caricamento ");

// Inserts every line as a new row in one transaction. A file without lines is accepted: the count
// is only shown, and no message or interruption follows as it does for operators and components.
void CaricaCorsiPrecedenti(const QString& percorso, const QString& tabella) {
  LettoreRegistro file;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter rs = ScritturaTabella(tabella);
    file.apri(percorso);
    MostraFileTabella(percorso, tabella);
    // The table name chooses the layout by an exact, case-sensitive match: "PercMod" gets its own,
    // and any other name, "percmod" included, gets that of the previous activities.
    ScritturaTracciato riga(rs, tabella == QLatin1String("PercMod") ? TracciatoPercMod() : TracciatoPrecCorsi());
    long conteggio = 0;
    while (file.leggi()) {
      rs.addNew();
      riga.scrivi(Scrittura::Installazione);
      rs.update();
      MostraConteggio(++conteggio);
    }
    MostraConteggio(conteggio, true);
    file.chiudi();
    transazione.commit();
  } catch (const plat::RuntimeError& e) {
    // The reader is declared before the try so that it can be closed here.
    file.chiudi();
    ChiudiSenzaErrori({tabella});
    FallimentoInstallazione(e, kTesto);
  }
}

}  // namespace

void InstPrecCorsi(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaCorsiPrecedenti(percorsoFile, tabella); });
}
