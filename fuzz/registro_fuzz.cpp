// A downloaded register file of any content given to the update loaders, over a register whose
// operator A/123 has printed its application for province 001 in final form: a refused file (false
// after the message, or the program's end) leaves every table as it was; a file loaded changes only
// the loader's own tables. Whatever the file, the rows the update must leave alone stay as they
// were: the blocked operator A/123, its component 1 and occasional site 1000 (both in province 001),
// and the stored use of that site; a file loaded logs each of its lines that names one of the
// blocked rows. Input: a byte choosing the loader, then the file's content.
#include <iterator>

#include "dataupdate/caricamento_registro.h"
#include "dataupdate/registro_file.h"
#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "platform/text/line_io.h"
#include "platform/ui/program_end.h"

namespace {

// The log line a line of the file must leave when it names a blocked row (gCampi holds the line);
// empty when it names none.
using RigaLog = QString (*)();

QString LogOperatore() {
  if (CampoTesto(0, 1) != u"A" || CampoIntero(1) != 123) return {};
  return QStringLiteral("- Operatore A-") + CampoGrezzo(1) +
         QStringLiteral(" non aggiornato perchè bloccato (ha stampato almeno una domanda definitiva)");
}

QString LogComponente() {
  if (CampoTesto(0, 1) != u"A" || CampoIntero(1) != 123 || CampoIntero(2) != 1) return {};
  return QStringLiteral("- Componente A-") + CampoGrezzo(1) + "-" + CampoGrezzo(2) + " " + CampoTesto(4, 100) +
         QStringLiteral(" non aggiornato perchè bloccato (rientra in una domanda per la quale è già stata stampata la "
                        "domanda definitiva)");
}

QString LogSede() {
  if (CampoIntero(0) != 1000) return {};
  return QStringLiteral("- Sede Occasionale ") + CampoGrezzo(0) +
         QStringLiteral(" non aggiornata perchè bloccata (rientra in una domanda per la quale è già stata stampata la "
                        "domanda definitiva da un Operatore utilizzatore della sede stessa)");
}

QString NessunLog() { return {}; }

struct Caricatore {
  QString file;
  QStringList tabelle;  // the first is the one the loader is given
  bool (*carica)(const QString&, const QString&, const QString&);
  RigaLog log;
};

const Caricatore kCaricatori[] = {
    {QStringLiteral("oper.tx1"), {QStringLiteral("CorsiOper"), QStringLiteral("Operatori")}, AggCorsiOper, LogOperatore},
    {QStringLiteral("compo.tx1"), {QStringLiteral("CorsiCompo"), QStringLiteral("Componenti")}, AggCorsiCompo,
     LogComponente},
    {QStringLiteral("sediocc.tx1"), {QStringLiteral("CorsiSediOcc")}, AggCorsiSediOcc, LogSede},
    {QStringLiteral("sediutil.tx1"), {QStringLiteral("CorsiSediOccUtil")}, AggCorsiSediOccUtil, NessunLog},
};

const QMap<QString, QString> kFerme = {
    {QStringLiteral("the blocked operator"), QStringLiteral("SELECT * FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 123")},
    {QStringLiteral("the blocked component"),
     QStringLiteral("SELECT * FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 1")},
    {QStringLiteral("the blocked occasional site"), QStringLiteral("SELECT * FROM CorsiSediOcc WHERE SedeOcc = 1000")},
    {QStringLiteral("the stored use"),
     QStringLiteral("SELECT * FROM CorsiSediOccUtil WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 1 "
                    "AND SedeOcc = 1000")},
};

fuzz::Impronte gFermeIniziali;

// The log lines the file's lines must leave, in their order, read as the loader reads them.
QStringList LogAttesi(const Caricatore& c) {
  QStringList attese;
  LettoreRegistro file;
  file.apri(fuzz::percorso(c.file));
  while (file.leggi()) {
    try {
      const QString riga = c.log();
      if (!riga.isEmpty()) attese << riga;
    } catch (const plat::RuntimeError&) {  // a field the loader did not need to read
    }
  }
  return attese;
}

// Whether every expected line stands in the log, in that order (other lines may stand between).
bool Registrate(const QStringList& attese, const QStringList& log) {
  qsizetype i = 0;
  for (const QString& riga : log)
    if (i < attese.size() && riga == attese[i]) ++i;
  return i == attese.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Registro);
  gFermeIniziali = fuzz::impronteRighe(kFerme);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::nuovoInput();
  const Caricatore& c = kCaricatori[data[0] % std::size(kCaricatori)];
  // The site file loads only beside a use file with lines: the stored use of the blocked site.
  if (c.file == u"sediocc.tx1") fuzz::scrivi(QStringLiteral("sediutil.tx1"), "#A#,#123#,#1#,#1000#\r\n");
  fuzz::scrivi(c.file, fuzz::bytes(data + 1, size - 1));
  const QString log = fuzz::percorso(QStringLiteral("AggiornaDB.LOG"));
  bool caricato = false;
  try {
    caricato = c.carica(fuzz::percorso(c.file), c.tabelle.first(), log);
  } catch (const ui::ProgramEnd&) {
  } catch (const plat::RuntimeError&) {  // db::Error too
  }
  for (const QString& tabella : fuzz::cambiate(fuzz::impronteIniziali(), fuzz::impronte())) {
    fuzz::verifica(caricato, "a refused register file leaves every table as it was");
    fuzz::verifica(c.tabelle.contains(tabella), "a register file changes only its loader's tables");
  }
  const fuzz::Impronte ferme = fuzz::impronteRighe(kFerme);
  for (auto it = kFerme.cbegin(); it != kFerme.cend(); ++it)
    fuzz::verifica(ferme.value(it.key()) == gFermeIniziali.value(it.key()), "the update leaves the blocked rows alone");
  if (caricato) fuzz::verifica(Registrate(LogAttesi(c), txt::readLines(log)), "each line naming a blocked row is logged");
  return 0;
}
