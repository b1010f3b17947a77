/*
 * Makes the installation database and fills it with a small set of rows that refer to each other
 * by fixed codes. DatabaseVuoto supplies the empty file, FixtureDb opens it, and its inserts go
 * through esegui() on one connection that aperta() reopens after chiudi(). The data sets build on
 * one another: decodifiche() gives the codes, registro() the operators and seats that use them,
 * domanda() copies an operator into an application, and corso() adds a course with its costs.
 * Changing a code in one set means following it through the others.
 */
#include "support/installazione.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/db/error.h"
#include "shared/schema_database.h"

namespace test {

const QString FixtureDb::kChiave = QString::fromLatin1(kTestKey);

// A database with another key is built from the schema directly, because a copy of the model would
// still carry the default key.
void DatabaseVuoto(const QString& percorso, const QString& chiave) {
  if (chiave != FixtureDb::kChiave) {
    CreaDatabaseVuoto(percorso, chiave);
    return;
  }
  // Both statics are set up on the first call that uses the default key and last until the process
  // ends, when the folder is deleted with the model in it. If building the model throws, modello
  // stays uninitialised and the next call runs the lambda again.
  static QTemporaryDir cartella;
  static const QString modello = [] {
    const QString p = cartella.filePath(QStringLiteral("modello.mdb"));
    CreaDatabaseVuoto(p, FixtureDb::kChiave);
    return p;
  }();
  if (QFile::exists(percorso)) throw db::Error(db::ErrorKind::Other, percorso);
  // QFile::copy does not overwrite; it returns false on failure, which becomes an exception
  // carrying the target path.
  if (!QFile::copy(modello, percorso)) throw db::Error(db::ErrorKind::Other, percorso);
  // QFile::copy carries the model's permissions over, so the copy is given owner read and write
  // explicitly.
  QFile(percorso).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The file has to exist before the connection opens, so DatabaseVuoto runs first; if it throws, no
// FixtureDb is made.
FixtureDb::FixtureDb(const QString& percorso, const QString& chiave) : percorso_(percorso), chiave_(chiave) {
  DatabaseVuoto(percorso_, chiave_);
  c_.open(percorso_, chiave_);
}

FixtureDb::~FixtureDb() { c_.close(); }

// Path and key are kept after chiudi(), which is what lets the next statement reopen the same file
// without the test asking for it.
db::Connection& FixtureDb::aperta() {
  if (!c_.isOpen()) c_.open(percorso_, chiave_);
  return c_;
}

void FixtureDb::chiudi() { c_.close(); }

FixtureDb& FixtureDb::esegui(const QString& sql, const QVariantList& parametri) {
  aperta().execute(sql, parametri);
  return *this;
}

// Column names and placeholders are gathered in the same order as the values. For "Legami" with ID
// 1 and PROV "TR" the statement is INSERT INTO "Legami" ("ID","PROV") VALUES (?,?), bound to 1 and
// "TR". At least one column is needed, since SQLite accepts no empty column list.
FixtureDb& FixtureDb::riga(const QString& tabella, std::initializer_list<std::pair<QString, QVariant>> valori) {
  QStringList colonne, segnaposti;
  QVariantList parametri;
  for (const auto& [colonna, valore] : valori) {
    colonne << QLatin1Char('"') + colonna + QLatin1Char('"');
    segnaposti << QStringLiteral("?");
    parametri << valore;
  }
  return esegui(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(tabella, colonne.join(u','), segnaposti.join(u',')),
                parametri);
}

// The transaction and the riga() calls share one connection, so the inserts belong to it and
// become permanent together at the commit. Do not call chiudi() in between.
FixtureDb& FixtureDb::decodifiche() {
  db::Transaction t(aperta());
  riga("Province", {{"PROV", "001"}, {"DesProv", "TORRE"}, {"SigProv", "TR"}, {"REGIONE", "01"}});
  riga("Province", {{"PROV", "002"}, {"DesProv", "BOSCOVERDE"}, {"SigProv", "BV"}, {"REGIONE", "02"}});
  // Prov repeats the PROV code of the province rows, and CodComune begins with it: "001001"
  // belongs to "001".
  riga("Comuni", {{"CodComune", "001001"}, {"Denominazione", "BORGO"}, {"Cap", "10100"}, {"Prov", "001"}});
  riga("Comuni", {{"CodComune", "002001"}, {"Denominazione", "VALLE"}, {"Cap", "20100"}, {"Prov", "002"}});
  riga("StatiEsteri", {{"CodStato", "Z100"}, {"DenomStato", "ALBANIA"}});
  riga("TipoCompo", {{"TipoCompo", "SL"}, {"Descrizione", "SEDE LEGALE"}});
  riga("TipoCompo", {{"TipoCompo", "UL"}, {"Descrizione", "UNITA' LOCALE"}});
  riga("TipoCompo", {{"TipoCompo", "UO"}, {"Descrizione", "SEDE OCCASIONALE"}});
  riga("TipoOper", {{"GrupOpe", "A"}, {"TipoOper", "01"}, {"Descrizione", "ENTE DI FORMAZIONE"}});
  riga("TipoOper", {{"GrupOpe", "A"}, {"TipoOper", "02"}, {"Descrizione", "UNIVERSITA'"}});
  riga("DB_T_ATECO_2007", {{"ID_ATECO", 10}, {"COD_GRUPPO", "85.5"}, {"DESCR_GRUPPO", "ALTRI SERVIZI DI ISTRUZIONE"}});
  riga("Direttiva", {{"CodDiret", 1}, {"Descrizione", "DIRETTIVA UNO"}});
  riga("Direttiva", {{"CodDiret", 2}, {"Descrizione", "DIRETTIVA DUE"}});
  // The axis, activity and action codes "1", "1", "1" with typology 10 form one path that the link
  // tables below repeat. corso() writes the same four values, together with recipient 1, schooling
  // 1 and timetable 1, so its courses find their decoding rows here.
  riga("Asse", {{"CodAsse", "1"}, {"DesAsse", "ASSE UNO"}});
  riga("Misura", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"DesMisura", "ATTIVITA' UNO"}});
  riga("Azione", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"DesAzione", "AZIONE UNO"}});
  riga("AzioneTipologia", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"CodTipologia", 10},
                           {"DesTipologia", "ALTA FORMAZIONE"}});
  riga("Destin", {{"CodDest", 1}, {"DesDest", "OCCUPATI"}});
  riga("AzioneDestin", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"CodDest", 1}, {"CodTipologia", 10}});
  riga("Scolari", {{"CodScol", 1}, {"DesScol", "DIPLOMA"}});
  riga("AzioneScolari", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"CodScol", 1}, {"CodTipologia", 10}});
  riga("Orari", {{"CodOra", 1}, {"DesOra", "DIURNO"}});
  riga("IntervalloOreStage", {{"PROV", "001"}, {"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"},
                              {"SitIter", "A"}, {"MinOre", 0}, {"MaxOre", 9999}, {"CodTipologia", 10},
                              {"ProgrAnno", 1}});
  // Ceilings of the cost rules: specialist training (2/21), tutoring (7/5), preparation (20/2).
  struct Massimale { int centro, spesa, minOre, maxOre; double a1, b; };
  // The first entry gives centre 2, expense 21, hours 0 to 600, ParA1 150 and ParB 0. The third
  // has its amount in ParB instead, 5000, with an hour range of 0 to 0.
  for (const Massimale& m : {Massimale{2, 21, 0, 600, 150.0, 0.0}, Massimale{7, 5, 10, 200, 40.0, 0.0},
                             Massimale{20, 2, 0, 0, 0.0, 5000.0}})
    riga("MassimaliPar", {{"Prov", "001"}, {"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"},
                          {"SitIter", "A"}, {"MinOre", m.minOre}, {"MaxOre", m.maxOre}, {"CodSetto", 0},
                          {"CodCentro", m.centro}, {"CodSpesa", m.spesa}, {"ParA1", m.a1}, {"ParB", m.b},
                          {"ParC1", 20}, {"CodTipologia", 10}, {"DurataTotIter", 1}});
  riga("AzioneMassimali", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"CodTipologia", 10},
                           {"DurataTotIter", 1}, {"ProgrAnno", 1}, {"SpesaAnnMax", 150000.0}});
  // The code "OO" is two letters O, not zeros. The first SettoriProd row must spell it the same
  // way to belong to this area.
  riga("AmbitiTerr", {{"Codice", "OO"}, {"Descrizione", "NON PRESENTE"}});
  riga("AmbitiTerr", {{"Codice", "01"}, {"Descrizione", "AMBITO UNO"}});
  riga("SettoriProd", {{"AmbitoTerr", "OO"}, {"Codice", "99"}, {"Descrizione", "NON PRESENTE"}});
  riga("SettoriProd", {{"AmbitoTerr", "01"}, {"Codice", "01"}, {"Descrizione", "SETTORE UNO"}});
  riga("Metadati", {{"ID", 1}, {"Etichetta", "CARATTERISTICA UNO"}, {"Numero", 1}, {"Tipo", "C"}});
  riga("Metadati", {{"ID", 2}, {"Etichetta", "CARATTERISTICA DUE"}, {"Numero", 2}, {"Tipo", "C"}});
  riga("Metadati", {{"ID", 3}, {"Etichetta", "TITOLO"}, {"Numero", 3}, {"Tipo", "T"}});
  // ID matches a Metadati row, while PROV here holds the province's letters from SigProv and not
  // its number: items 1 and 3 go to TR, item 2 to BV.
  riga("Legami", {{"ID", 1}, {"PROV", "TR"}});
  riga("Legami", {{"ID", 2}, {"PROV", "BV"}});
  riga("Legami", {{"ID", 3}, {"PROV", "TR"}});
  riga("SottoVociSpesa", {{"VoceSpesa", "B2"}, {"SottoVoceSpesa", "1"}, {"Descrizione", "DOCENZA"}, {"Delega", "S"}});
  riga("SottoVociSpesa", {{"VoceSpesa", "B2"}, {"SottoVoceSpesa", "2"}, {"Descrizione", "TUTORAGGIO"}, {"Delega", "N"}});
  riga("Qualifi", {{"CodQualif", "1"}, {"DesQualif", "LAUREA DI PROVA"}});
  riga("Certif", {{"CodCert", 2}, {"DesCert", "Frequenza con profitto"}});
  riga("Istituti", {{"CodIsti", 1}, {"DesIsti", "ISTITUTO DI PROVA"}});
  t.commit();
  return *this;
}

// The seats and operators use codes that decodifiche() inserts, such as municipality "001001" and
// operator type "01", so lookups on them need that set as well.
FixtureDb& FixtureDb::registro() {
  db::Transaction t(aperta());
  // As the installation loader leaves them: the columns it does not fill from the file are "".
  const QStringList vuote{"ContABI", "ContDesBanca", "ContAge", "ContIndirAge", "ContNumCC", "ContIntCC",
                          "DomPrece", "AAAAPrece", "GGPrece", "MMPrece", "ATIATS", "NominativoReferente",
                          "CodFiscaleReferente"};
  // %1 takes the joined assignments, giving SET ContABI='',ContDesBanca='' and so on, while group
  // and operator stay bound parameters.
  const QString inizio = QStringLiteral("UPDATE CorsiOper SET %1 WHERE GrupOpe=? AND Operatore=?");
  QStringList assegna;
  for (const QString& c : vuote) assegna << c + QStringLiteral("=''");
  // This operator has its legal representative and chamber of commerce data filled in, and
  // AttEcono 10 matches the ID_ATECO row. Operator 124 below leaves those fields out and has
  // AttEcono 0, which matches no row of decodifiche().
  riga("CorsiOper", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Denominazione", "ENTE DI PROVA"}, {"TipoOper", "01"},
                     {"CodFisc", "01234567890"}, {"Corrispondenza", 1}, {"LegNome", "ROSSI MARIO"},
                     {"LegComNasc", "BORGO"}, {"LegProvNasc", "TR"}, {"LegGGNasc", "01"}, {"LegMMNasc", "02"},
                     {"LegAAAANasc", "1960"}, {"ProvCCIAA", "TR"}, {"CodCCIAA", "1234567"},
                     {"AnnoCCIAA", "1999"}, {"AttEcono", 10}});
  riga("CorsiOper", {{"GrupOpe", "A"}, {"Operatore", 124}, {"Denominazione", "SECONDO ENTE"}, {"TipoOper", "02"},
                     {"CodFisc", "09876543210"}, {"Corrispondenza", 1}, {"AttEcono", 0}});
  // The updates follow the inserts because an UPDATE that finds no row changes nothing and reports
  // no error.
  esegui(inizio.arg(assegna.join(u',')), {"A", 123});
  esegui(inizio.arg(assegna.join(u',')), {"A", 124});
  riga("Operatori", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Denominazione", "ENTE DI PROVA"}, {"TipoOper", "01"},
                     {"CodFisc", "01234567890"}, {"PartitaIVA", "01234567890"}});
  riga("Operatori", {{"GrupOpe", "A"}, {"Operatore", 124}, {"Denominazione", "SECONDO ENTE"}, {"TipoOper", "02"},
                     {"CodFisc", "09876543210"}, {"PartitaIVA", "09876543210"}});
  // Operator B/7 is in Operatori alone, with no CorsiOper row, so domanda() called for it would
  // find nothing to copy.
  riga("Operatori", {{"GrupOpe", "B"}, {"Operatore", 7}, {"Denominazione", "AZIENDA PARTNER"}, {"TipoOper", "01"},
                     {"CodFisc", "11122233344"}, {"PartitaIVA", "11122233344"}, {"ProgrSedeLeg", 1}});
  struct Sede { const char* grup; int oper, compo; const char *tipo, *nome, *comune, *cap, *indirizzo; };
  // Each seat is written to both CorsiCompo and Componenti from the same entry, which keeps
  // number, name, municipality and address equal in the two tables.
  for (const Sede& s : {Sede{"A", 123, 1, "SL", "SEDE LEGALE ENTE", "001001", "10100", "VIA ROMA 1"},
                        Sede{"A", 123, 2, "UL", "SEDE VALLE", "002001", "20100", "VIA PO 3"},
                        Sede{"A", 124, 1, "SL", "SEDE SECONDO ENTE", "001001", "10100", "VIA MILANO 5"}}) {
    riga("CorsiCompo", {{"GrupOpe", s.grup}, {"Operatore", s.oper}, {"Componente", s.compo}, {"TipoCompo", s.tipo},
                        {"Denominazione", s.nome}, {"CodComune", s.comune}, {"Cap", s.cap},
                        {"Indirizzo", s.indirizzo}, {"Pref", ""}, {"Tel", "0123456789"}, {"PrefFax", ""},
                        {"Fax", ""}, {"StatoEstero", ""}, {"CittaEstero", ""}, {"Email", "sede@example.it"},
                        {"Riferimento", "BIANCHI"}});
    riga("Componenti", {{"GrupOpe", s.grup}, {"Operatore", s.oper}, {"Componente", s.compo},
                        {"Denominazione", s.nome}, {"CodComune", s.comune}, {"Cod_Quartiere", 0},
                        {"Indirizzo", s.indirizzo}});
  }
  // The site row names no operator; the CorsiSediOccUtil row below ties it to A/123 through
  // component 1. Its number 1000 is also the value from which corso() treats a site as occasional.
  riga("CorsiSediOcc", {{"SedeOcc", 1000}, {"Denominazione", "AULA ESTERNA"}, {"Indirizzo", "VIA VERDI 2"},
                        {"CodComune", "001001"}, {"Cap", "10100"}, {"Pref", ""}, {"Tel", "0123999999"},
                        {"PrefFax", ""}, {"Fax", ""}, {"TipoCompo", "UO"}});
  riga("CorsiSediOccUtil", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 1}, {"SedeOcc", 1000},
                            {"Email", ""}, {"Riferimento", ""}});
  t.commit();
  return *this;
}

// Columns are paired by index: CorsiOper's index 2 goes to Installazione's index 5, 3 to 6, and so
// on. The first five target columns are named in the statement itself. Reordering columns in
// either table, or adding one to a single table, would shift the data without any check here.
FixtureDb& FixtureDb::domanda(int numDoma, int domanda, const QString& grupOpe, int operatore) {
  // The block from CorsiOper's third column on goes, by position, to Installazione's sixth on.
  const QList<db::ColumnInfo> oper = aperta().columnsOf(QStringLiteral("CorsiOper"));
  // Using c_ directly is enough because aperta() has just opened it on the line before.
  const QList<db::ColumnInfo> inst = c_.columnsOf(QStringLiteral("Installazione"));
  QStringList da, a;
  for (int i = 2; i < oper.size(); ++i) {
    da << QLatin1Char('"') + oper[i].name + QLatin1Char('"');
    a << QLatin1Char('"') + inst[i + 3].name + QLatin1Char('"');
  }
  // The values are bound in the order the question marks appear: the two numbers in the SELECT
  // list, then the group and operator of the WHERE. Without a matching CorsiOper row, as before
  // registro(), the statement inserts nothing and raises no error.
  return esegui(QStringLiteral("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, Domanda, %1) "
                               "SELECT ?, GrupOpe, Operatore, '000', ?, %2 FROM CorsiOper "
                               "WHERE GrupOpe=? AND Operatore=?")
                    .arg(a.join(u','), da.join(u',')),
                {numDoma, domanda, grupOpe, operatore});
}

FixtureDb& FixtureDb::corso(int numDoma, int sede, const QString& corso, const QString& grupOpe, int operatore) {
  db::Transaction t(aperta());
  // CompoResp depends on the site: sede 2 leaves it Null, while sede 1000 sets it to 1, the
  // component that registro() links to that occasional site.
  riga("CorsiProp", {{"NumDoma", numDoma}, {"GrupOpe", grupOpe}, {"Operatore", operatore},
                     {"SedeInteressata", sede}, {"Corso", corso}, {"Accorp", "0"},
                     {"CompoResp", sede >= 1000 ? QVariant(1) : QVariant()},
                     {"DesQualif", QStringLiteral("CORSO %1").arg(corso)}, {"CodAsse", "1"}, {"CodMisura", "1"},
                     {"CodAzione", "1"}, {"CodTipologia", 10}, {"CodDest1", 1}, {"CodScol", 1}, {"CodOra", 1},
                     {"NumAll", 10}, {"NumCFU", 60}, {"TotOreIter", 500}, {"DurataTotIter", 1},
                     {"Partner", "N"}, {"Delega", "N"}, {"Priorita", 1}});
  // The key columns repeat those of the course row, so both must change together. Param70 to
  // Param74 add up to 50000, and the fields ending in P are their percentages: 30000 is 60, each
  // 5000 is 10, together 100. Changing one amount means recalculating the shares.
  riga("CorsiPropSpese", {{"NumDoma", numDoma}, {"GrupOpe", grupOpe}, {"Operatore", operatore},
                          {"SedeInteressata", sede}, {"Corso", corso}, {"Accorp", "0"}, {"ProgrAnno", 1},
                          {"Param202", 1000.0}, {"Param221", 100.0}, {"NumOre221", 400}, {"Param75", 30.0},
                          {"NumOre75", 100}, {"Param70", 5000.0}, {"Param70P", 10}, {"Param71", 30000.0},
                          {"Param71P", 60}, {"Param72", 5000.0}, {"Param72P", 10}, {"Param73", 5000.0},
                          {"Param73P", 10}, {"Param74", 5000.0}, {"Param74P", 10},
                          {"Guid", "0123456789ABCDEF0123456789ABCDEF"}});
  // Course and cost row are committed together, so a failed second insert does not reach this
  // point with half a course.
  t.commit();
  return *this;
}

}  // namespace test
