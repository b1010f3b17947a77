// The load of a fixed list of table files, kept for one-off repairs: the start-up sequence walks
// the catalog instead.
#include "dataupdate/caricamento_tabelle.h"
#include "dataupdate/flag_tabelle.h"
#include "platform/ui/interaction.h"
#include "shared/blocco_cartella.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"

namespace {

// One table to load: the file's bare name, the table it feeds, the number of columns and the
// beginnings of the key conditions. Each condition ends either in a bare equals sign, as CodDest=
// does, or in an equals sign and an opening quote, as CodAsse=' does, and that ending must be kept
// when an entry is added.
struct CaricoFisso {
  const char* file;
  const char* tabella;
  int colonne;
  QStringList chiavi;
};

// The list is built on the first call and lives until the program ends, so the reference returned
// stays valid. A table name does not identify an entry: MassimaliPar stands once with 13 columns
// and ten key conditions and once with 5 columns and four.
const QList<CaricoFisso>& ListaFissa() {
  static const QList<CaricoFisso> lista = {
      {"AmbitiTerr.txt", "AmbitiTerr", 2, {"Codice='"}},
      {"Asse.txt", "Asse", 2, {"CodAsse='"}},
      {"Azione.txt", "Azione", 4, {"CodAsse='", "CodMisura='", "CodAzione='"}},
      {"AzioneDestin.txt", "AzioneDestin", 4, {"CodAsse='", "CodMisura='", "CodAzione='", "CodDest="}},
      {"AzioneScolari.txt", "AzioneScolari", 4, {"CodAsse='", "CodMisura='", "CodAzione='", "CodScol="}},
      {"CentroCosto.txt", "CentroCosto", 2, {"CodCentro="}},
      {"CentroCostoSpesa.txt", "CentroCostoSpesa", 3, {"CodCentro=", "CodSpesa="}},
      {"Certif.txt", "Certif", 2, {"CodCert="}},
      {"Comparto.txt", "Comparto", 3, {"CodSetto=", "CodComp="}},
      {"Comuni.txt", "Comuni", 6, {"CodComune='"}},
      {"Destin.txt", "Destin", 2, {"CodDest="}},
      {"FigureProf.txt", "FigureProf", 7, {"AmbitoTerr='", "SettoreProd='", "Codice='"}},
      {"Misura.txt", "Misura", 3, {"CodAsse='", "CodMisura='"}},
      {"Orari.txt", "Orari", 2, {"CodOra="}},
      {"Qualifi.txt", "Qualifi", 4, {"CodQualif='"}},
      {"Scolari.txt", "Scolari", 2, {"CodScol="}},
      {"Settore.txt", "Settore", 2, {"CodSetto="}},
      {"SettoriProd.txt", "SettoriProd", 3, {"AmbitoTerr='", "Codice='"}},
      {"TipoCompo.txt", "TipoCompo", 3, {"TipoCompo='"}},
      {"TipoOper.txt", "TipoOper", 4, {"GrupOpe='", "TipoOper='"}},
      {"AttEcono.txt", "AttEcono", 2, {"AttEcono='"}},
      {"Province.txt", "Province", 4, {"PROV='"}},
      {"Regioni.txt", "Regioni", 6, {"REGIONE='"}},
      {"Indiri.txt", "Indiri", 3, {"CodQualif=", "CodIndi="}},
      {"Istituti.txt", "Istituti", 2, {"CodIsti="}},
      {"Ambititerr.txt", "AmbitiTerr", 2, {"Codice='"}},
      {"AmmissioneSpese.txt", "AmmissioneSpese", 11,
       {"Prov='", "TipoScheda='", "CodAsse='", "CodMisura='", "CodAzione='", "SitIter='", "MinOre=", "MaxOre=",
        "CodSetto=", "CodCentro=", "CodSpesa="}},
      {"MassimaliPar.txt", "MassimaliPar", 13,
       {"Prov='", "CodAsse='", "CodMisura='", "CodAzione='", "SitIter='", "MinOre=", "MaxOre=", "CodSetto=",
        "CodCentro=", "CodSpesa="}},
      {"MassimaliPar.txt", "MassimaliPar", 5, {"Prov='", "CodAsse='", "CodMisura='", "CodAzione='"}},
      {"MassimaliSpesa.txt", "MassimaliSpesa", 4, {"CodCentro=", "CodSpesa="}},
      {"AmmissioneSchedaHand.txt", "AmmissioneSchedaHand", 5, {"Prov='", "CodAsse='", "CodMisura='", "CodAzione='"}},
      {"IntervalloOreStage.txt", "IntervalloOreStage", 11,
       {"PROV='", "CodAsse='", "CodMisura='", "CodAzione='", "SitIter='", "MinOre=", "MaxOre="}},
  };
  return lista;
}

}  // namespace

// The folder lock is taken inside the callback, so it is held for one attempt and not by the
// function around it. The FileVuoto of an attempt travels back through the lock to
// CaricaChiedendoDeiVuoti, whose passati list goes down to the load.
void CaricaTabelleFisse(IAvanzamentoCaricamento& avanzamento) {
  CaricaChiedendoDeiVuoti([&](const QStringList& passati) {
    return ConBloccoCartella([&]() -> std::optional<FileVuoto> {
      RiprendiScarichiInterrotti();
      FlagTabelle flag;
      // A failed detection gives the same empty result as a load that reports no empty file, and
      // leaves before the global mode, the start window and the cursor are touched.
      if (!flag.rileva(QStringLiteral("Merivolt - Aggiornamento tabelle"))) return std::nullopt;
      gModoInstallazione = flag.installazione();
      MostraFinestraAvvio(avanzamento, gModoInstallazione);
      ui::service().setWaitCursor(true);
      QList<TabellaDaCaricare> insieme;
      // The paths are made at each run because the list holds bare names. The name is joined
      // straight to gPathApp, which must therefore end with its separator. The entries keep the
      // order of the list.
      for (const CaricoFisso& c : ListaFissa())
        insieme.append({gPathApp + QLatin1String(c.file), QLatin1String(c.tabella), c.colonne, c.chiavi});
      std::optional<FileVuoto> vuoto = CaricaInsiemeTabelle(flag, VarianteCaricamento::Avvio, avanzamento, insieme, passati);
      ui::service().resetCursor();
      return vuoto;
    });
  });
}
