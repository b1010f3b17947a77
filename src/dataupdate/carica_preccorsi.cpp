// corsipre.tx1 and percmod.tx1: the operators' previous activities and the modular paths, one
// layout for both (percmod.tx1 has AnnGest besides).
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "shared/de.h"

namespace {

const QString kTesto =
    QStringLiteral("durante il caricamento dei dati dei CORSI PRECEDENTI. L'operazione di caricamento ");

void ScriviCorsoPrecedente(db::TableWriter& rs, bool conAnnGest) {
  rs.setValue(u"IdAttivitaPrec", CampoIntero(0));
  rs.setValue(u"GrupOpe", CampoTesto(1, 1));
  rs.setValue(u"Operatore", CampoIntero(2));
  rs.setValue(u"Componente", CampoIntero(3, kMin16, kMax16));
  rs.setValue(u"SedeOcc", CampoInteroONull(4));
  rs.setValue(u"ProgrAttivitaPrec", CampoIntero(5, kMin16, kMax16));
  rs.setValue(u"AnnoInizioPrec", CampoTesto(6, 4));
  rs.setValue(u"AccPrec", CampoIntero(7, 0, 255));
  rs.setValue(u"Denomina", CampoTesto(8, 100));
  rs.setValue(u"GrupOpeAtt", CampoTesto(9, 1));
  rs.setValue(u"OperatoreAtt", CampoIntero(10));
  rs.setValue(u"CodAsse", CampoGrezzo(11));
  rs.setValue(u"CodMisura", CampoGrezzo(12));
  rs.setValue(u"CodAzione", CampoGrezzo(13));
  if (conAnnGest) rs.setValue(u"AnnGest", CampoGrezzo(14));
}

void CaricaCorsiPrecedenti(const QString& percorso, const QString& tabella) {
  LettoreRegistro file;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter rs = ScritturaTabella(tabella);
    file.apri(percorso);
    MostraFileTabella(percorso, tabella);
    const bool conAnnGest = tabella == QLatin1String("PercMod");
    long conteggio = 0;
    while (file.leggi()) {
      rs.addNew();
      ScriviCorsoPrecedente(rs, conAnnGest);
      rs.update();
      MostraConteggio(++conteggio);
    }
    MostraConteggio(conteggio, true);
    file.chiudi();
    transazione.commit();
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    ChiudiSenzaErrori({tabella});
    FallimentoInstallazione(e, kTesto);
  }
}

}  // namespace

void InstPrecCorsi(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaCorsiPrecedenti(percorsoFile, tabella); });
}
