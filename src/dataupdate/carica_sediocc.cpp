// sediocc.tx1 and sediutil.tx1: the occasional sites and their use by the operators' components.
#include <QHash>
#include <functional>
#include <vector>

#include "dataupdate/caricamento_registro.h"
#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "dataupdate/tracciati_registro.h"
#include "platform/db/recordset.h"
#include "platform/db/row_reader.h"
#include "platform/ui/interaction.h"
#include "shared/command_line.h"
#include "shared/de.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"

namespace {

const QString kTestoInstSedi =
    QStringLiteral("durante il caricamento dei dati anagrafici delle SEDI OCCASIONALI. L'operazione di caricamento ");
const QString kTestoInstUtil =
    QStringLiteral("durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI. L'operazione di caricamento ");
const QString kTestoAggSedi = QStringLiteral("durante il caricamento dei dati anagrafici delle SEDI OCCASIONALI");
const QString kTestoAggUtil = QStringLiteral("durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI");
// A use is identified by all four columns together, so the same component may use several sites
// and the same site may serve several components.
const QStringList kChiaveUtil = {QStringLiteral("GrupOpe"), QStringLiteral("Operatore"), QStringLiteral("Componente"),
                                 QStringLiteral("SedeOcc")};

// The two site loaders check the use file at this fixed place in the program folder, whatever path
// they were given for the sites.
QString FileUtilizzo() { return PercorsoProgramma(kFileSediUtil); }

// The operators that use each occasional site, read once for a whole update: the blocked check of
// a stored site then finds them here and reads the rest by key, so no site costs a pass over every
// use. The update of the sites writes no use, so what is read stays true while it runs.
class UtilizzatoriSedi {
 public:
  // Groups the uses by site in one pass. With two operators using site 12, perSede_ holds one
  // entry, 12, with two elements.
  UtilizzatoriSedi() {
    db::RowReader r(CorsiDB, QStringLiteral("SELECT SedeOcc, GrupOpe, Operatore FROM CorsiSediOccUtil"));
    while (r.next())
      if (r.storage(0) == db::RowReader::Storage::Integer)  // what a site number can equal
        perSede_[r.integer(0)].push_back({r.value(1).toString(), r.value(2)});
  }

  // As SedeOccBloccata, on the site as it is stored now (an earlier line may have moved it).
  int SedeBloccata(qint32 sede) const {
    // A site nobody uses is free, the same answer SedeOccBloccata gives when its query returns no
    // row.
    const auto utilizzatori = perSede_.constFind(sede);
    if (utilizzatori == perSede_.cend()) return 1;
    // The province belongs to the site, so one lookup serves all its users. The left join gives
    // null both for a site without a known municipality and for a municipality without a province.
    const QVariant provincia =
        CorsiDB.scalar(QStringLiteral("SELECT m.Prov FROM CorsiSediOcc s LEFT JOIN Comuni m ON m.CodComune = "
                                      "s.CodComune WHERE s.SedeOcc = ?"),
                       {sede});
    // Its message names the first use as the check meets it.
    if (provincia.isNull()) return SedeOccBloccata(sede);
    // One user with a printed application in the site's province is enough to block the site; the
    // others are then not asked about.
    for (const Utilizzatore& u : *utilizzatori)
      if (DomandaStampataInProvincia(u.grupOpe, u.operatore, provincia)) return 0;
    return 1;
  }

 private:
  struct Utilizzatore {
    QString grupOpe;
    // Kept as the database returned it and handed back unchanged as a query parameter.
    QVariant operatore;
  };
  QHash<qint64, std::vector<Utilizzatore>> perSede_;
};

// Under DEBUG a failing step of the use-file loaders shows the error's own text and is tried again,
// a few times at most; then (and always outside DEBUG) the error goes on to the loader's error path.
void PassoConRiprova(const std::function<void()>& passo) {
  // The step is run again from its beginning, so it must be repeatable as a whole. With a limit of
  // 3, failures 1 and 2 would show a message and failure 3 would be thrown on.
  for (int tentativo = 1;; ++tentativo) {
    try {
      passo();
      return;
    } catch (const plat::RuntimeError& e) {
      // The bare throw passes on the original error, so the loader's own handler still sees its
      // description.
      if (!ModalitaDebug() || tentativo >= kTentativiDebug) throw;
      ui::MsgBox(e.description(), ui::vbOKOnly, gTitoloProgramma);
    }
  }
}

// Loads the sites, then compares the two files: sites without uses, or uses without sites, end the
// installation. Both without lines is accepted, as is a missing sites file, which returns at once.
void CaricaSedi(const QString& percorso, const QString& tabella) {
  if (!EsisteFile(percorso)) return;
  LettoreRegistro file;
  // Both this and the flag below outlive the try block because the comparison after it needs them.
  long conteggio = 0;
  bool utilizzoConRighe = false;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter rs = ScritturaTabella(tabella);
    ScritturaTracciato sede(rs, TracciatoCorsiSediOcc());
    file.apri(percorso);
    MostraFileTabella(percorso, tabella);
    while (file.leggi()) {
      rs.addNew();
      sede.scrivi(Scrittura::Installazione);
      rs.update();
      MostraConteggio(++conteggio);
    }
    MostraConteggio(conteggio, true);
    file.chiudi();
    // The use file is looked at before the commit, so an error in reading it leaves the sites
    // uncommitted and takes the same failure path.
    utilizzoConRighe = FileHaRighe(FileUtilizzo());
    transazione.commit();
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    ChiudiSenzaErrori({tabella});
    FallimentoInstallazione(e, kTestoInstSedi);
  }
  // The sites are already committed by now, which is why the list below names CorsiSediOcc besides
  // CorsiOper; in the opposite case no site row was added and CorsiOper stands alone.
  if (conteggio > 0 && !utilizzoConRighe) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali è vuoto. La base dati "
                              "è incompleta.") +
                   kACapo + QStringLiteral("Impossibile continuare l'installazione."),
               ui::vbCritical, QStringLiteral("Installazione Base Dati"));
    InterrompiInstallazione({QStringLiteral("CorsiOper"), QStringLiteral("CorsiSediOcc")});
  }
  if (conteggio == 0 && utilizzoConRighe) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: il file con i dati anagrafici delle sedi occasionali è vuoto, ") +
                   QStringLiteral("ma non lo è quello con i dati di utilizzo delle sedi stesse. La base dati è "
                                  "incompleta.") +
                   kACapo + QStringLiteral("Impossibile continuare l'installazione."),
               ui::vbCritical, QStringLiteral("Installazione Base Dati"));
    InterrompiInstallazione({QStringLiteral("CorsiOper")});
  }
}

void CaricaUtilizzi(const QString& percorso, const QString& tabella) {
  if (!EsisteFile(percorso)) return;
  LettoreRegistro file;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter rs = ScritturaTabella(tabella);
    ScritturaTracciato utilizzo(rs, TracciatoCorsiSediOccUtil());
    file.apri(percorso);
    MostraFileTabella(percorso, tabella);
    long conteggio = 0;
    while (file.leggi()) {
      // The retried step starts at addNew, so each attempt fills a fresh row; the count stays
      // outside and a line tried twice is counted once.
      PassoConRiprova([&] {
        rs.addNew();
        utilizzo.scrivi(Scrittura::Installazione);
        rs.update();
      });
      MostraConteggio(++conteggio);
    }
    MostraConteggio(conteggio, true);
    file.chiudi();
    transazione.commit();
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    ChiudiSenzaErrori({tabella});
    FallimentoInstallazione(e, kTestoInstUtil);
  }
}

}  // namespace

void InstCorsiSediOcc(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaSedi(percorsoFile, tabella); });
}

void InstCorsiSediOccUtil(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaUtilizzi(percorsoFile, tabella); });
}

// Adds new sites and merges stored ones unless an operator using them has printed an application
// for the site's province. True also covers the cases with nothing to do: no file, or both files
// without lines.
bool AggCorsiSediOcc(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog) {
  // AggiornaDatiOperatori has already refused the case of one file without the other, so there a
  // missing sites file means that the use file is missing too.
  if (!EsisteFile(percorsoFile)) return true;
  LettoreRegistro file;
  try {
    // Both files are compared before the transaction and the table are opened, so a mismatch
    // returns with nothing to undo here.
    const bool sediConRighe = FileHaRighe(percorsoFile);
    const bool utilizzoConRighe = FileHaRighe(FileUtilizzo());
    if (sediConRighe && !utilizzoConRighe) {
      ui::MsgBox(QStringLiteral("ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali da parte degli "
                                "operatori è vuoto, ") +
                     QStringLiteral("mentre non lo è il file con i dati anagrafici delle sedi stesse. Vi è quindi "
                                    "una incongruenza nei dati.") +
                     kACapo + QStringLiteral("Impossibile continuare l'operazione di aggiornamento."),
                 ui::vbCritical, QStringLiteral("Aggiornamento Base Dati"));
      return false;
    }
    if (!sediConRighe && utilizzoConRighe) {
      ui::MsgBox(QStringLiteral("ATTENZIONE: il file con i dati anagrafici delle sedi occasionali è vuoto, mentre non "
                                "lo è quello con i dati ") +
                     QStringLiteral("di utilizzo delle sedi stesse. Vi è quindi una incongruenza nei dati.") + kACapo +
                     QStringLiteral("Impossibile continuare l'operazione di aggiornamento."),
                 ui::vbCritical, QStringLiteral("Aggiornamento Base Dati"));
      return false;
    }
    // Past the two checks above, no sites also means no uses: there is nothing to load and the
    // update goes on.
    if (!sediConRighe) return true;

    db::Transaction transazione(CorsiDB);
    db::TableWriter riga = ScritturaTabella(tabella);
    ScritturaTracciato sedeOcc(riga, TracciatoCorsiSediOcc());
    // Built once for the whole file and before the first change; only the site's province is read
    // afresh for each line.
    const UtilizzatoriSedi utilizzatori;
    file.apri(percorsoFile);
    while (file.leggi()) {
      const qint64 sede = CampoIntero(0);
      // An unknown site is added with no blocked check and the loop moves on; the check below is
      // for stored sites.
      if (!riga.seek({QStringLiteral("SedeOcc")}, {sede})) {
        riga.addNew();
        sedeOcc.scrivi(Scrittura::Aggiornamento);
        riga.update();
        continue;
      }
      const int esito = utilizzatori.SedeBloccata(static_cast<qint32>(sede));
      if (esito == 0) {
        // A blocked site keeps its stored row and leaves a note in the log; the update still
        // succeeds.
        AccodaLog(percorsoLog, QStringLiteral("- Sede Occasionale ") + CampoGrezzo(0) +
                                   QStringLiteral(" non aggiornata perchè bloccata (rientra in una domanda per la quale "
                                                  "è già stata stampata la domanda definitiva da un Operatore "
                                                  "utilizzatore della sede stessa)"));
      } else if (esito == 1) {
        sedeOcc.unisci();
        riga.update();
      } else if (esito == 2) {
        // A missing province stops the whole file, not just this site: the return comes before the
        // commit and the false makes the caller restore the copy.
        file.chiudi();
        ChiudiCondiviso(tabella);
        return false;
      }
    }
    file.chiudi();
    ChiudiCondiviso(tabella);
    transazione.commit();
    return true;
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    MostraErroreAggiornamento(e, QStringLiteral("AggCorsiSediOcc"), kTestoAggSedi);
    ChiudiSenzaErrori({tabella});
    return false;
  }
}

// Only adds uses: one already stored is left as it is and none is removed. It runs last of the
// four loaders, after the sites have been updated, so the uses read by UtilizzatoriSedi do not
// include those added here.
bool AggCorsiSediOccUtil(const QString& percorsoFile, const QString& tabella, const QString& /*percorsoLog*/) {
  if (!EsisteFile(percorsoFile)) return true;
  LettoreRegistro file;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter riga = ScritturaTabella(tabella);
    ScritturaTracciato utilizzo(riga, TracciatoCorsiSediOccUtil());
    file.apri(percorsoFile);
    while (file.leggi()) {
      PassoConRiprova([&] {
        // The return leaves only the lambda, so the loop goes on with the next line. After a
        // failed attempt the seek is repeated too, before any new row is begun.
        if (riga.seek(kChiaveUtil, {CampoTesto(0, 1), CampoIntero(1), CampoIntero(2, kMin16, kMax16), CampoIntero(3)}))
          return;
        riga.addNew();
        utilizzo.scrivi(Scrittura::Aggiornamento);
        riga.update();
      });
    }
    file.chiudi();
    ChiudiCondiviso(tabella);
    transazione.commit();
    return true;
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    MostraErroreAggiornamento(e, QStringLiteral("AggCorsiSediOccUtil"), kTestoAggUtil);
    ChiudiSenzaErrori({tabella});
    return false;
  }
}

// Gives 0 when a use falls in a printed application, 1 when none does and 2 when a use has no
// province. It stops at the first use that decides the answer.
int SedeOccBloccata(qint32 sedeOcc) {
  db::Recordset utilizzi(&CorsiDB);
  // The double quotes make the dotted name a single column name of QrySediOccUtil; without them
  // SQL would read it as a table and a column.
  utilizzi.open(QStringLiteral("SELECT GrupOpe, Operatore, PROV FROM QrySediOccUtil "
                               "WHERE \"CorsiSediOccUtil.SedeOcc\" = ?"),
                {sedeOcc});
  // Stands when the site has no uses, since the loop then never runs.
  int esito = 1;
  for (; !utilizzi.eof(); utilizzi.moveNext()) {
    const QString g = utilizzi.text(u"GrupOpe");
    const QVariant operatore = utilizzi.value(u"Operatore");
    const QVariant provincia = utilizzi.value(u"PROV");
    if (provincia.isNull()) {
      ui::MsgBox(QStringLiteral("ATTENZIONE: provincia non trovata per la sede occasionale ") + g + "-" +
                     utilizzi.text(u"Operatore") + "-" + QString::number(sedeOcc),
                 ui::vbCritical, QStringLiteral("SedeOccBloccata"));
      utilizzi.close();
      return 2;
    }
    // The break still passes through the close below, while the missing-province case closes the
    // recordset itself before returning.
    if (DomandaStampataInProvincia(g, operatore, provincia)) {
      esito = 0;
      break;
    }
  }
  utilizzi.close();
  return esito;
}
