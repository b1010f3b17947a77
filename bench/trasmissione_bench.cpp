// The transmission file of an application of 5,000 courses (two cost years each, partners,
// delegations, ticked sub-items, occasional sites, laboratories, hours, association members)
// written into a file, beside a bare read of the same rows through the SQLCipher C API (the same
// selections, one prepared statement each) writing the same kinds of fields. Prints the ratio.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "riepilogo.h"
#include "shared/schema_database.h"
#include "transmission/file_trasmissione.h"

namespace {

// Each course adds six rows: one to CorsiProp, two cost years, two partners and one sub-item, so
// 5,000 courses make 30,000 rows. The title printed by main spells the 5,000 out and has to change
// with this number.
constexpr int kCorsi = 5000;
// Components are numbered from 1 to this value. Occasional sites start at 1000, so SedeInteressata
// can hold either kind of number without a clash as long as this stays below 1000.
constexpr int kComponenti = 10;
constexpr int kSediOccasionali = 5;
// The same key creates the database and opens it again, so both calls in Domanda must go on using
// this constant.
const QString kChiave = QStringLiteral("QX47MBTRE");

// The sample application that both measures read: a temporary folder with an encrypted database
// filled by the constructor. The folder is declared before the connection, so the connection is
// destroyed first and the folder is removed after it. Keep that order.
struct Domanda {
  QTemporaryDir cartella;
  db::Connection db;

  Domanda() {
    const QString percorso = cartella.filePath(QStringLiteral("VESTRAMIL.mdb"));
    CreaDatabaseVuoto(percorso, kChiave);
    db.open(percorso, kChiave);
    // One transaction wraps all the inserts. Without it SQLite would commit each statement by
    // itself, and filling tens of thousands of rows would take far longer.
    db::Transaction t(db);
    // Group 'A', operator 123 and NumDoma 1 are the keys the whole sample hangs on. ScriviDiretto
    // binds the same three values and BM_FileTrasmissione passes them to the writer, so a change
    // here must be made in all three places.
    db.execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 123, 'ENTE')"));
    db.execute(QStringLiteral("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Domanda, TipoOper, CodFisc,"
                              " LegNome, LegGGNasc, LegMMNasc, LegAAAANasc, ContIBAN, ATIATS)"
                              " VALUES (1, 'A', 123, 1, '01', '01234567890', 'ROSSI', '05', '03', '1970',"
                              " 'IT60X0542811101000000123456', 'S')"));
    for (int compo = 1; compo <= kComponenti; ++compo) {
      db.execute(QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione,"
                                " CodComune, Cap, Indirizzo, Tel, Email, Riferimento)"
                                " VALUES ('A', 123, ?, ?, ?, '001001', '10100', 'VIA ROMA 1', '0123456789',"
                                " 'sede@example.it', 'BIANCHI')"),
                 {compo, compo == 1 ? "SL" : "UL", QStringLiteral("SEDE %1").arg(compo)});
      // One laboratory row and one hours row per component feed the 'L' and 'M' records of the
      // bare writer.
      db.execute(QStringLiteral("INSERT INTO CorsiCompoTipoLab (GrupOpe, Operatore, NumDoma, Componente, TipoLab,"
                                " NumLab) VALUES ('A', 123, 1, ?, 'LABORATORIO LINGUISTICO', 2)"),
                 {compo});
      db.execute(QStringLiteral("INSERT INTO CorsiCompoOre (GrupOpe, Operatore, NumDoma, Componente, CodDiret,"
                                " OreDiurne, OreSerali) VALUES ('A', 123, 1, ?, 1, 30, 10)"),
                 {compo});
    }
    for (int s = 0; s < kSediOccasionali; ++s) {
      db.execute(QStringLiteral("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, Indirizzo, CodComune, Cap, Tel,"
                                " TipoCompo) VALUES (?, ?, 'PIAZZA GRANDE 1', '001001', '10100', '0114440000', 'UO')"),
                 {1000 + s, QStringLiteral("SEDE OCCASIONALE %1").arg(s)});
      // The site itself carries no operator. This row ties it to group 'A', operator 123 and
      // component 1, and it also holds the e-mail and contact for that use.
      db.execute(QStringLiteral("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc, Email,"
                                " Riferimento) VALUES ('A', 123, 1, ?, 'occ@example.it', 'VERDI')"),
                 {1000 + s});
    }
    // Three members, operators 123, 124 and 125 with components 0, 1 and 2; only the first has
    // Capofila set. The 'T' selection filters on NumDoma alone, so it returns all three although
    // two have another operator number.
    for (int m = 0; m < 3; ++m)
      db.execute(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila)"
                                " VALUES (1, 'A', ?, ?, ?)"),
                 {123 + m, m, m == 0 ? 1 : 0});
    for (int i = 1; i <= kCorsi; ++i) {
      // Most courses at the components, some at the occasional sites.
      const int sede = i % 50 == 0 ? 1000 + i % kSediOccasionali : i % kComponenti + 1;
      // The six key values shared by the course and its child rows; each insert below puts them
      // first and appends its own columns. The course number is padded to four digits, so 7
      // becomes "0007" and sorting as text agrees with sorting by number up to 9999.
      const QVariantList corso{1, "A", 123, sede, QStringLiteral("%1").arg(i, 4, 10, QChar('0')), "0"};
      // Every third course is delegated, 1,666 out of 5,000, and only those match the Delega = 'S'
      // filter of the 'I' selection. The description holds a line break on purpose of the data: it
      // makes the writer go through its line-break replacement.
      db.execute(QStringLiteral("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp,"
                                " CompoResp, DesQualif, CodAsse, CodMisura, CodAzione, CodTipologia, CodDest1,"
                                " CodScol, CodOra, NumAll, DurataTotIter, Delega, DelegaDescrizione,"
                                " DelegaMotivazioni)"
                                " VALUES (?, ?, ?, ?, ?, ?, 1, 'TECNICO DEI SERVIZI TURISTICI', '1', '1', '1', 10,"
                                " 1, 1, 1, 12, 2, ?, 'Docenza in aula\r\nsecondo paragrafo', 'Competenze')"),
                 corso + QVariantList{i % 3 == 0 ? "S" : "N"});
      // Two rows per course that differ only in ProgrAnno, which is also the last sort key of the
      // 'E' and 'F' selections. Amounts such as 760.5 and 3040.25 have differing numbers of
      // decimals, so formatting to two places has real work to do.
      for (int anno = 1; anno <= 2; ++anno)
        db.execute(QStringLiteral("INSERT INTO CorsiPropSpese (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso,"
                                  " Accorp, ProgrAnno, Param202, Param221, NumOre221, Param75, NumOre75, Param70,"
                                  " Param70P, Param71, Param71P, Param72, Param72P, Param73, Param73P, Param74,"
                                  " Param74P) VALUES (?, ?, ?, ?, ?, ?, ?, 2000, 50, 100, 30, 20, 760.5, 10,"
                                  " 3040.25, 40, 1520, 20, 1520, 20, 760.125, 10)"),
                   corso + QVariantList{anno});
      // The two fiscal codes differ, which keeps the two partner rows of a course distinct and
      // gives them a fixed order in the 'P' selection.
      for (const char* codice : {"AAABBB70A01H501Y", "BBBCCC80A01H501Z"})
        db.execute(QStringLiteral("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso,"
                                  " Accorp, CodFiscale, Denominazione, AttivitaSvolta)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, 'PARTNER', 'Stage\r\nin azienda')"),
                   corso + QVariantList{codice});
      // Selezionato is 1 in every row, so the 'Q' selection, which keeps ticked sub-items only,
      // returns one record per course.
      db.execute(QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata,"
                                " Corso, Accorp, VoceSpesa, SottoVoceSpesa, Selezionato)"
                                " VALUES (?, ?, ?, ?, ?, ?, 'B2', '1', 1)"),
                 corso);
    }
    t.commit();
  }
};

// The sample is built at the first call and kept until the program ends, so both benchmarks and
// all their repetitions read the same rows. Callers fetch it before their timing loop, which keeps
// the cost of filling the database out of the figures.
Domanda& LaDomanda() {
  static Domanda domanda;
  return domanda;
}

// --- the bare read and write ---

// How the bare writer turns a column into a field.
enum Tipo : char {
  T = 't',  // as stored: text bytes, numbers in digits, Null empty; CR, LF and '#' made safe
  I = 'i',  // the number in digits
  M = 'm',  // an amount with two decimals
  B = 'b',  // "S" or "N"
};

// One selection together with the record it becomes: each row read gives one line of the file,
// starting with `lettera` and followed by the listed columns.
struct Lettura {
  char lettera;
  const char* sql;
  // The value 2 is used as well: group and operator without NumDoma, as in the 'B' selection.
  int parametri;       // 1: NumDoma; 3: group, operator, NumDoma (repeated `volte` times)
  // Above 1 when the SQL repeats the same placeholders. The third 'C' selection has them again in
  // its subquery, so 3 parameters taken 2 times bind six values.
  int volte;
  // The order here is the order of the fields in the line. Names are compared exactly, case
  // included, with the result column names, so a renamed column or alias must be changed here too.
  std::vector<std::pair<const char*, Tipo>> colonne;
};

// The order of the entries is the order of the records in the file. Three entries share the letter
// 'C': components with courses, occasional sites, and components responsible for a course that the
// first selection did not return. 'E' and 'F' run the same selection twice because each writes
// different fields of the same rows. The table is static, so it is built once and not for each
// file.
const std::vector<Lettura>& Letture() {
  static const std::vector<Lettura> l = {
      {'A', "SELECT * FROM Installazione WHERE NumDoma = ?", 1, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"TipoOper", T}, {"CodFisc", T}, {"Corrispondenza", T}, {"LegNome", T},
        {"LegComNasc", T}, {"LegProvNasc", T}, {"LegGGNasc", T}, {"LegMMNasc", T}, {"LegAAAANasc", T},
        {"ContDesBanca", T}, {"ContIBAN", T}, {"ContAge", T}, {"ContIndirAge", T}, {"ContNumCC", T},
        {"ContIntCC", T}, {"ATIATS", T}}},
      {'B', "SELECT * FROM QrySedLeg WHERE GrupOpe = ? AND Operatore = ? ORDER BY Componente LIMIT 1", 2, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"Componente", T}, {"CorsiOper.Denominazione", T}, {"CodComune", T},
        {"Cap", T}, {"Indirizzo", T}, {"StatoEstero", T}, {"CittaEstero", T}, {"ProvCCIAA", T}, {"CodCCIAA", T},
        {"AnnoCCIAA", T}, {"AttEcono", T}, {"Tel", T}, {"Fax", T}, {"Email", T}, {"Riferimento", T}}},
      {'C', "SELECT * FROM QryCompoCorsi WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ? ORDER BY Componente",
       3, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"Componente", T}, {"TipoCompo", T}, {"CorsiCompo.Denominazione", T},
        {"CodComune", T}, {"Cap", T}, {"Indirizzo", T}, {"Tel", T}, {"Fax", T}, {"Email", T}, {"Riferimento", T}}},
      {'C',
       "SELECT * FROM QrySediOccUtilCorsi WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
       " ORDER BY \"CorsiSediOccUtil.SedeOcc\"",
       3, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"CorsiSediOccUtil.SedeOcc", T}, {"TipoCompo", T},
        {"CorsiSediOcc.Denominazione", T}, {"CodComune", T}, {"Cap", T}, {"Indirizzo", T}, {"Tel", T}, {"Fax", T},
        {"Email", T}, {"Riferimento", T}}},
      {'C',
       "SELECT DISTINCT q.GrupOpe, q.Operatore, q.Componente, q.TipoCompo,"
       " q.\"CorsiCompo.Denominazione\" AS \"CorsiCompo.Denominazione\", q.CodComune, q.Cap, q.Indirizzo, q.Tel,"
       " q.Fax, q.Email, q.Riferimento FROM QryCompo q JOIN CorsiProp p ON p.CompoResp = q.Componente"
       " AND p.GrupOpe = q.GrupOpe AND p.Operatore = q.Operatore AND p.NumDoma = q.NumDoma"
       " WHERE q.GrupOpe = ? AND q.Operatore = ? AND q.NumDoma = ? AND q.Componente NOT IN (SELECT Componente"
       " FROM QryCompoCorsi WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?) ORDER BY q.Componente",
       3, 2,
       {{"GrupOpe", T}, {"Operatore", T}, {"Componente", T}, {"TipoCompo", T}, {"CorsiCompo.Denominazione", T},
        {"CodComune", T}, {"Cap", T}, {"Indirizzo", T}, {"Tel", T}, {"Fax", T}, {"Email", T}, {"Riferimento", T}}},
      {'E',
       "SELECT * FROM QryCorsiPropSpese WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
       " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno",
       3, 1,
       {{"ProgrAnno", I}, {"GrupOpe", T}, {"Operatore", T}, {"SedeInteressata", T}, {"CompoResp", T},
        {"DesQualif", T}, {"Corso", T}, {"CodDest1", T}, {"CodAsse", T}, {"CodMisura", T}, {"CodAzione", T},
        {"CodTipologia", T}, {"CodScol", T}, {"CodOra", T}, {"DurataTotIter", T}, {"NumAll", T}, {"Param71", M}}},
      {'F',
       "SELECT * FROM QryCorsiPropSpese WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
       " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno",
       3, 1,
       {{"ProgrAnno", I}, {"GrupOpe", T}, {"Operatore", T}, {"SedeInteressata", T}, {"Corso", T},
        {"Param202", M}, {"Param221", M}, {"NumOre221", T}, {"Param75", M}, {"NumOre75", T}, {"Param70", M},
        {"Param70P", T}, {"Param71", M}, {"Param71P", T}, {"Param72", M}, {"Param72P", T}, {"Param73", M},
        {"Param73P", T}, {"Param74", M}, {"Param74P", T}}},
      {'I',
       "SELECT * FROM QryCorsi WHERE NumDoma = ? AND Delega = 'S' ORDER BY \"CorsiProp.GrupOpe\","
       " \"CorsiProp.Operatore\", SedeInteressata, Corso, Accorp",
       1, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"SedeInteressata", T}, {"Corso", T}, {"DelegaDescrizione", T},
        {"DelegaMotivazioni", T}}},
      {'P',
       "SELECT * FROM CorsiPartner WHERE NumDoma = ? ORDER BY GrupOpe, Operatore, SedeInteressata, Corso,"
       " CodFiscale, Accorp",
       1, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"SedeInteressata", T}, {"Corso", T}, {"CodFiscale", T},
        {"Denominazione", T}, {"AttivitaSvolta", T}}},
      {'Q',
       "SELECT * FROM CorsiSottoVociSpesa WHERE NumDoma = ? AND Selezionato = 1 ORDER BY GrupOpe, Operatore,"
       " SedeInteressata, Corso, VoceSpesa, SottoVoceSpesa, Accorp",
       1, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"SedeInteressata", T}, {"Corso", T}, {"VoceSpesa", T},
        {"SottoVoceSpesa", T}}},
      {'T', "SELECT * FROM CorsiOperAtt WHERE NumDoma = ? ORDER BY GrupOpe, Operatore, Componente", 1, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"Capofila", B}, {"Componente", T}}},
      {'L',
       "SELECT * FROM QryCompoLab WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ? ORDER BY Componente, TipoLab",
       3, 1, {{"GrupOpe", T}, {"Operatore", T}, {"Componente", T}, {"NumLab", T}, {"TipoLab", T}}},
      {'M',
       "SELECT * FROM QryCompoOre WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ? ORDER BY Componente, CodDiret",
       3, 1,
       {{"GrupOpe", T}, {"Operatore", T}, {"Componente", T}, {"CodDiret", T}, {"OreDiurne", T},
        {"OreSerali", T}}},
  };
  return l;
}

// Appends one field, starting with the separator that closes the field before it and opens this
// one. The line must therefore arrive with its last field still open, and is left that way again.
// An empty text still adds the separator, so later fields keep their position. For example "a#b"
// appends "#,#aSHARPb".
void Campo(std::string& riga, const char* testo, int n) {
  riga += "#,#";
  for (int i = 0; i < n; ++i) {
    const char c = testo[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair counts as one break, so "Stage\r\nin azienda" becomes "Stage in azienda" with
      // a single space. The bound is tested before looking at the next byte, because the text is
      // measured by n and not by a terminator.
      if (c == '\r' && i + 1 < n && testo[i + 1] == '\n') ++i;
      riga += ' ';
    } else if (c == '#') {
      // '#' delimits the fields, so one left inside a text would end its field early.
      riga += "SHARP";
    } else {
      riga += c;
    }
  }
}

// Turns a column of the current row into text according to its Tipo, then lets the text overload
// add the separator and the replacements.
void Campo(std::string& riga, sqlite3_stmt* s, int i, Tipo tipo) {
  char numero[64];
  switch (tipo) {
    case T: {
      // The stored type of the value decides, not the declared column type, since SQLite types
      // each value by itself. An integer is put into digits here; everything else goes through
      // SQLite's own text conversion below.
      if (sqlite3_column_type(s, i) == SQLITE_INTEGER) {
        Campo(riga, numero, std::snprintf(numero, sizeof numero, "%lld", sqlite3_column_int64(s, i)));
        return;
      }
      // The text is fetched before its length, so that sqlite3_column_bytes measures the UTF-8
      // form just produced. Null gives a null pointer and length 0, hence the "" and an empty
      // field. The pointer holds only until the statement moves on, and Campo copies the bytes at
      // once.
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
      Campo(riga, t ? t : "", sqlite3_column_bytes(s, i));
      return;
    }
    // Null reads as 0 here and is written "0", whereas a T column leaves the field empty.
    case I: Campo(riga, numero, std::snprintf(numero, sizeof numero, "%lld", sqlite3_column_int64(s, i))); return;
    // 760.5 is written "760.50", and Null becomes "0.00".
    case M: Campo(riga, numero, std::snprintf(numero, sizeof numero, "%.2f", sqlite3_column_double(s, i))); return;
    // Zero and Null both give "N"; any other number gives "S".
    case B: Campo(riga, sqlite3_column_int(s, i) ? "S" : "N", 1); return;
  }
}

// Every record of the file, the same selections in the same order, into the file.
long ScriviDiretto(sqlite3* db, const QString& percorso) {
  // Binary mode keeps the CR LF written below as it is on every platform, and "w" empties the
  // file, so each iteration starts from nothing.
  std::FILE* f = std::fopen(QFile::encodeName(percorso).constData(), "wb");
  // One buffer serves every line, so its memory is reused instead of being allocated again for
  // each row.
  std::string riga;
  long righe = 0;
  for (const Lettura& l : Letture()) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, l.sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    // SQLite numbers parameters from 1. The counter runs on across the repetitions: 3 parameters
    // taken twice bind 'A', 123, 1 at positions 1 to 3 and again at 4 to 6.
    int p = 1;
    for (int v = 0; v < l.volte; ++v) {
      if (l.parametri >= 2) {
        // SQLITE_STATIC lets SQLite use the literal without copying it, which is allowed because a
        // literal outlives the statement.
        sqlite3_bind_text(s, p++, "A", 1, SQLITE_STATIC);
        sqlite3_bind_int(s, p++, 123);
      }
      // The 1 is the NumDoma of the sample. Selections with one parameter bind only this, those
      // with two skip it.
      if (l.parametri != 2) sqlite3_bind_int(s, p++, 1);
    }
    // Column positions are looked up once per statement, before the first row, so that no names
    // are compared while rows are read.
    std::vector<int> indici;
    for (const auto& [nome, tipo] : l.colonne) {
      int i = 0;
      while (i < sqlite3_column_count(s) && std::strcmp(sqlite3_column_name(s, i), nome) != 0) ++i;
      indici.push_back(i);
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
      // The fixed start of a line, for example #A#,#1#,#85#,#2012 for the first record. The last
      // field is left open because Campo closes it with its own separator. The array has no
      // terminator, so its size must go along with it.
      const char testa[] = {'#', l.lettera, '#', ',', '#', '1', '#', ',', '#', '8', '5', '#', ',', '#', '2', '0', '1', '2'};
      riga.assign(testa, sizeof testa);
      for (size_t c = 0; c < l.colonne.size(); ++c) Campo(riga, s, indici[c], l.colonne[c].second);
      // Closes the last column, adds the date as a final field and ends the line. It is the same
      // day that BM_FileTrasmissione gives to its ContestoFile.
      riga += "#,#20120315#\r\n";
      std::fwrite(riga.data(), 1, riga.size(), f);
      ++righe;
    }
    sqlite3_finalize(s);
  }
  // The closing line comes after all the selections and is not included in the returned count.
  std::fputs("#Z#,#EOF#\r\n", f);
  std::fclose(f);
  return righe;
}

// Times the application's own writer, from opening the output file to closing it. Here `righe`
// counts files, one per iteration, and feeds the file/s rate.
void BM_FileTrasmissione(benchmark::State& state) {
  Domanda& domanda = LaDomanda();
  qint64 righe = 0;
  for (auto _ : state) {
    QFile uscita(domanda.cartella.filePath(QStringLiteral("VESTRAMIL_1.A123")));
    uscita.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ScritturaTrasmissione s(uscita, domanda.db, ContestoFile::Del(QDate(2012, 3, 15)), QStringLiteral("a@b.it"));
    // After SkipWithError the loop has to be left by hand, otherwise the body would go on running
    // for a run already marked as failed.
    if (!ScriviFileTrasmissione(s, {1, QStringLiteral("A"), QStringLiteral("123")})) {
      state.SkipWithError("the file was not written");
      break;
    }
    // Closing flushes what QFile still buffers, so the measured time includes handing the whole
    // file to the system.
    uscita.close();
    righe += 1;
  }
  state.counters["file/s"] = benchmark::Counter(double(righe), benchmark::Counter::kIsRate);
}
// Wall-clock time is used because waiting for the disk counts too. The repetition count and the
// clock become part of the reported name, "/repeats:5/real_time", which main looks up, so a change
// here must be repeated there.
BENCHMARK(BM_FileTrasmissione)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

// The bare side of the comparison. It reads through the handle of the same open connection as the
// other measure, so both work with the same key and the same page cache.
void BM_FileTrasmissioneDiretto(benchmark::State& state) {
  Domanda& domanda = LaDomanda();
  for (auto _ : state)
    benchmark::DoNotOptimize(ScriviDiretto(domanda.db.handle(), domanda.cartella.filePath(QStringLiteral("diretto"))));
}
// Same unit, repetitions and clock as the other measure, so that the ratio compares like with
// like.
BENCHMARK(BM_FileTrasmissioneDiretto)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

}  // namespace

// The reporter handed to the run collects the results, so the ratio can only be asked for after
// the benchmarks have finished. A command-line filter that leaves out either benchmark also leaves
// the ratio without one of its two terms.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  std::printf("\n");
  r.rapporto("transmission file of 5,000 courses / bare read and write", "BM_FileTrasmissione/repeats:5/real_time",
             "BM_FileTrasmissioneDiretto/repeats:5/real_time");
  benchmark::Shutdown();
  return 0;
}
