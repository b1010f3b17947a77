/*
 * Loads register text files into a SQLite database by direct C-API calls. A static table of maps
 * says, for each destination table, which file feeds it and where every column's value comes from.
 * CaricaInsieme turns each map into a prepared insert, then passes the files one at a time to
 * CaricaFile, which cuts every line into fields and steps each insert whose map names that file.
 * The order of columns in a map is what ties the SQL text to the bound parameters, since both are
 * produced by walking the same list. Errors surface as std::runtime_error.
 */
#include "registro_diretto.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

// Where a column's value comes from: a field, a piece of a field, two fields joined, the empty
// text, or a field that is Null when empty.
struct Sorgente {
  enum Tipo { Campo, Parte, Unione, Vuoto, NullSeVuoto, Testo } tipo;
  // Field numbers start at 0. da and n count bytes and matter only to Parte; secondo is read only
  // for Unione.
  int campo = 0, da = 0, n = 0, secondo = 0;
  // Must not be a null pointer: SQLite would then bind Null instead of the empty text that Vuoto
  // stands for.
  const char* testo = "";
};
Sorgente C(int campo) { return {Sorgente::Campo, campo}; }
Sorgente P(int campo, int da, int n) { return {Sorgente::Parte, campo, da, n}; }
Sorgente U(int a, int b) { return {Sorgente::Unione, a, 0, 0, b}; }
Sorgente V() { return {Sorgente::Vuoto, 0, 0, 0, 0, ""}; }
Sorgente N(int campo) { return {Sorgente::NullSeVuoto, campo}; }
Sorgente T(const char* testo) { return {Sorgente::Testo, 0, 0, 0, 0, testo}; }

struct Colonna {
  const char* nome;
  Sorgente da;
};

struct Mappa {
  const char* file;
  const char* tabella;
  std::vector<Colonna> colonne;
};

// Built once and kept until the program ends, so the Mappa pointers held by Insert stay valid.
const std::vector<Mappa>& Mappe() {
  static const std::vector<Mappa> m = {
      {"oper.tx1", "CorsiOper",
       {{"GrupOpe", C(0)}, {"Operatore", C(1)}, {"Denominazione", C(2)}, {"TipoOper", C(3)}, {"CodFisc", C(4)},
        {"LegNome", C(5)}, {"LegComNasc", C(6)}, {"LegProvNasc", C(7)}, {"LegGGNasc", P(8, 0, 2)},
        {"LegMMNasc", P(8, 2, 2)}, {"LegAAAANasc", P(8, 4, 4)}, {"ProvCCIAA", C(9)}, {"CodCCIAA", C(10)},
        {"AnnoCCIAA", C(11)}, {"AttEcono", C(12)}, {"ContABI", V()}, {"ContDesBanca", V()}, {"ContAge", V()},
        {"ContIndirAge", V()}, {"ContNumCC", V()}, {"ContIntCC", V()}, {"DomPrece", V()}, {"AAAAPrece", V()},
        {"GGPrece", V()}, {"MMPrece", V()}, {"ATIATS", V()}, {"NominativoReferente", V()},
        {"CodFiscaleReferente", V()}}},
      {"oper.tx1", "Operatori",
       {{"GrupOpe", C(0)}, {"Operatore", C(1)}, {"Denominazione", C(2)}, {"TipoOper", C(3)}, {"CodFisc", C(4)},
        {"PartitaIVA", C(13)}}},
      {"compo.tx1", "CorsiCompo",
       {{"GrupOpe", C(0)}, {"Operatore", C(1)}, {"Componente", C(2)}, {"TipoCompo", C(3)}, {"Denominazione", C(4)},
        {"CodComune", C(5)}, {"Cap", C(6)}, {"Indirizzo", C(7)}, {"Pref", V()}, {"Tel", U(8, 9)},
        {"PrefFax", V()}, {"Fax", U(10, 11)}, {"StatoEstero", C(12)}, {"CittaEstero", C(13)}, {"Email", C(14)},
        {"Riferimento", V()}, {"MA_nCert", V()}, {"MB_nCert", V()}, {"MC_nCert", V()}, {"MIO_nCert", V()},
        {"tAD_nCert", V()}, {"tD_nCert", V()}, {"tH_nCert", V()}, {"tFAD_nCert", V()}, {"tINN_nCert", V()}}},
      {"compo.tx1", "Componenti",
       {{"GrupOpe", C(0)}, {"Operatore", C(1)}, {"Componente", C(2)}, {"Denominazione", C(4)},
        {"CodComune", C(5)}, {"Cod_Quartiere", C(10)}, {"Indirizzo", C(7)}}},
      {"sediocc.tx1", "CorsiSediOcc",
       {{"SedeOcc", C(0)}, {"Denominazione", C(1)}, {"Indirizzo", C(2)}, {"CodComune", C(3)}, {"Cap", C(4)},
        {"Pref", V()}, {"Tel", U(5, 6)}, {"PrefFax", V()}, {"Fax", U(7, 8)}, {"TipoCompo", T("UO")}}},
      {"sediutil.tx1", "CorsiSediOccUtil",
       {{"GrupOpe", C(0)}, {"Operatore", C(1)}, {"Componente", C(2)}, {"SedeOcc", C(3)}, {"Email", V()},
        {"Riferimento", V()}}},
      {"corsipre.tx1", "PrecCorsi",
       {{"IdAttivitaPrec", C(0)}, {"GrupOpe", C(1)}, {"Operatore", C(2)}, {"Componente", C(3)}, {"SedeOcc", N(4)},
        {"ProgrAttivitaPrec", C(5)}, {"AnnoInizioPrec", C(6)}, {"AccPrec", C(7)}, {"Denomina", C(8)},
        {"GrupOpeAtt", C(9)}, {"OperatoreAtt", C(10)}, {"CodAsse", C(11)}, {"CodMisura", C(12)},
        {"CodAzione", C(13)}}},
      {"percmod.tx1", "PercMod",
       {{"IdAttivitaPrec", C(0)}, {"GrupOpe", C(1)}, {"Operatore", C(2)}, {"Componente", C(3)}, {"SedeOcc", N(4)},
        {"ProgrAttivitaPrec", C(5)}, {"AnnoInizioPrec", C(6)}, {"AccPrec", C(7)}, {"Denomina", C(8)},
        {"GrupOpeAtt", C(9)}, {"OperatoreAtt", C(10)}, {"CodAsse", C(11)}, {"CodMisura", C(12)},
        {"CodAzione", C(13)}, {"AnnGest", C(14)}}},
  };
  return m;
}

void Esegui(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

// The handle is a plain pointer that copies share; CaricaInsieme finalizes it once, after the
// commit.
struct Insert {
  const Mappa* mappa;
  sqlite3_stmt* stmt = nullptr;
};

// Loads one file into the tables whose maps name it.
long CaricaFile(sqlite3* db, const QString& cartella, const char* file, std::vector<Insert>& inserimenti) {
  const QByteArray percorso = QDir(cartella).filePath(QString::fromLatin1(file)).toLocal8Bit();
  std::FILE* f = std::fopen(percorso.constData(), "rb");
  if (!f) throw std::runtime_error(std::string("missing ") + file);
  char* riga = nullptr;
  size_t capienza = 0;
  ssize_t n;
  long righe = 0;
  std::vector<std::pair<const char*, int>> campi;
  std::string unione;
  // getline reuses and enlarges the same buffer, so the field pointers below hold only until the
  // next line is read.
  while ((n = getline(&riga, &capienza, f)) > 0) {
    while (n > 0 && (riga[n - 1] == '\n' || riga[n - 1] == '\r')) --n;
    campi.clear();
    // Fields look like #A#,#12#. Reading starts at 1, past the first #; the closing # at 2 ends
    // "A", and 2 + 3 = 5 skips the three characters #,# to land on "12". A field with no closing #
    // runs to the end of the line.
    for (ssize_t p = 1; p < n;) {
      const char* chiusa = static_cast<const char*>(std::memchr(riga + p, '#', n - p));
      const ssize_t fine = chiusa ? chiusa - riga : n;
      campi.emplace_back(riga + p, int(fine - p));
      p = fine + 3;
    }
    // A line with fewer fields than the map expects gives empty text for the rest, with a pointer
    // that is not null so that it is not bound as Null.
    auto campo = [&](int i) { return i < int(campi.size()) ? campi[i] : std::pair<const char*, int>("", 0); };
    for (Insert& ins : inserimenti) {
      if (std::strcmp(ins.mappa->file, file) != 0) continue;
      // SQLite numbers parameters from 1.
      int k = 1;
      for (const Colonna& c : ins.mappa->colonne) {
        const Sorgente& s = c.da;
        switch (s.tipo) {
          case Sorgente::Campo: {
            const auto [t, l] = campo(s.campo);
            sqlite3_bind_text(ins.stmt, k, t, l, SQLITE_STATIC);
            break;
          }
          case Sorgente::Parte: {
            const auto [t, l] = campo(s.campo);
            // Both the start and the length are clamped to the field. With da 4 and n 4,
            // "01021960" gives "1960", while "0102" gives empty text.
            const int da = std::min(s.da, l);
            sqlite3_bind_text(ins.stmt, k, t + da, std::min(s.n, l - da), SQLITE_STATIC);
            break;
          }
          case Sorgente::Unione: {
            const auto [a, la] = campo(s.campo);
            const auto [b, lb] = campo(s.secondo);
            unione.assign(a, la).append(b, lb);
            // SQLite must copy this text: a row of CorsiCompo joins two pairs, Tel and Fax, and
            // the second overwrites the buffer before the insert runs. The other bindings can stay
            // uncopied because their bytes do not change before the step.
            sqlite3_bind_text(ins.stmt, k, unione.data(), int(unione.size()), SQLITE_TRANSIENT);
            break;
          }
          case Sorgente::Vuoto:
          case Sorgente::Testo:
            sqlite3_bind_text(ins.stmt, k, s.testo, -1, SQLITE_STATIC);
            break;
          case Sorgente::NullSeVuoto: {
            const auto [t, l] = campo(s.campo);
            if (l == 0) sqlite3_bind_null(ins.stmt, k);
            else sqlite3_bind_text(ins.stmt, k, t, l, SQLITE_STATIC);
            break;
          }
        }
        ++k;
      }
      if (sqlite3_step(ins.stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
      // A statement must be reset before it can be bound again. The old bindings survive the
      // reset, but every column is bound anew for the next row.
      sqlite3_reset(ins.stmt);
      // Counts rows, not lines: 5,000 lines of oper.tx1 add 10,000.
      ++righe;
    }
  }
  std::free(riga);
  std::fclose(f);
  return righe;
}

}  // namespace

namespace {

// The files in one transaction, with the legal seats set after them when asked.
long CaricaInsieme(sqlite3* db, const QString& cartella, std::initializer_list<const char*> file, bool sediLegali) {
  std::vector<Insert> inserimenti;
  // Every map is prepared, even when its file is not in the list, so all the destination tables
  // must exist in either kind of load.
  for (const Mappa& m : Mappe()) {
    std::string colonne, segni;
    for (const Colonna& c : m.colonne) {
      colonne += (colonne.empty() ? "" : ", ") + std::string(c.nome);
      segni += segni.empty() ? "?" : ", ?";
    }
    const std::string sql = std::string("INSERT INTO ") + m.tabella + " (" + colonne + ") VALUES (" + segni + ")";
    Insert ins{&m};
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &ins.stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
    inserimenti.push_back(ins);
  }
  long righe = 0;
  Esegui(db, "BEGIN");
  for (const char* f : file) righe += CaricaFile(db, cartella, f, inserimenti);
  // Has to follow the loading of both operators and components. The component with the lowest
  // rowid wins when an operator has several of type SL; an operator with none gets Null.
  if (sediLegali)
    Esegui(db,
           "UPDATE CorsiOper SET Corrispondenza = (SELECT Componente FROM CorsiCompo c WHERE c.GrupOpe = "
           "CorsiOper.GrupOpe AND c.Operatore = CorsiOper.Operatore AND c.TipoCompo = 'SL' ORDER BY c.rowid LIMIT 1)");
  Esegui(db, "COMMIT");
  for (Insert& ins : inserimenti) sqlite3_finalize(ins.stmt);
  return righe;
}

}  // namespace

long CaricaRegistroDiretto(sqlite3* db, const QString& cartella) {
  return CaricaInsieme(db, cartella,
                       {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1", "percmod.tx1"}, true);
}

// Performs plain inserts and never looks for existing rows, so it is meant for a database where
// these tables are still empty.
long CaricaAggiornamentoDiretto(sqlite3* db, const QString& cartella) {
  return CaricaInsieme(db, cartella, {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1"}, false);
}

}  // namespace bench
