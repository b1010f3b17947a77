// 100,000 rows read and written through the recordset, against the bare SQLCipher C API, each in
// one transaction; prints how many times slower the layer is (medians with --benchmark_repetitions).
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "riepilogo.h"

namespace {

constexpr int kRows = 100000;
const QString kKey = QStringLiteral("QX47MBTRE");
const char* const kSchema =
    "CREATE TABLE Corsi(GrupOpe CHAR(1), Operatore INTEGER, Corso INTEGER, Titolo VARCHAR(100), "
    "Ore DOUBLE, Costo DOUBLE, Attivo BOOLEAN, Nota TEXT, PRIMARY KEY(GrupOpe, Operatore, Corso));";

// Each benchmark below builds its own, so the inserts start from an empty table and the reads from
// kRows rows. conn is declared after dir and so is destroyed before it, while the folder holding
// the database file still exists.
struct Database {
  QTemporaryDir dir;
  QString path;
  db::Connection conn;
  explicit Database(bool filled) {
    path = dir.filePath(QStringLiteral("bench.mdb"));
    db::Connection::create(path, kKey);
    conn.open(path, kKey);
    conn.executeScript(QString::fromLatin1(kSchema));
    // The bare insert fills the table for both readers, so they go over identical rows.
    if (filled) insertBare(conn.handle(), 0);
  }
  void clear() { conn.execute(QStringLiteral("DELETE FROM Corsi")); }

  static void insertBare(sqlite3* h, int) {
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Corsi VALUES(?,?,?,?,?,?,?,?)", -1, &s, nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_text(s, 1, "A", 1, SQLITE_STATIC);
      // A hundred courses for each operator: i = 250 gives Operatore 2 and Corso 250. Corso
      // differs in every row, so the primary key cannot clash within one run.
      sqlite3_bind_int(s, 2, i / 100);
      sqlite3_bind_int(s, 3, i);
      char title[40];
      const int n = std::snprintf(title, sizeof title, "Corso di formazione %d", i);
      // SQLITE_TRANSIENT has SQLite copy the title, whose buffer lives only for this pass of the
      // loop; the literal "A" lasts as long as the program, so SQLITE_STATIC spares that copy.
      sqlite3_bind_text(s, 4, title, n, SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 5, 120.5);
      sqlite3_bind_double(s, 6, i * 1.25);
      sqlite3_bind_int(s, 7, i % 2);
      sqlite3_bind_null(s, 8);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  }
};

double readLayer(Database& d) {
  db::Recordset rs(&d.conn);
  rs.open(QStringLiteral("Corsi"));
  double sum = 0;
  // Field 5, counted from 0, is Costo, stored as i * 1.25: over the 100,000 rows the sum is
  // 6,249,937,500, the same figure readBare reaches.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) sum += rs.value(5).toDouble();
  return sum;
}

double readBare(Database& d) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(d.conn.handle(), "SELECT * FROM Corsi", -1, &s, nullptr);
  double sum = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    for (int i = 0; i < 8; ++i) {
      // Fetches each column by its stored type, so the bare read also pays for the whole row; a
      // NULL, such as Nota, has nothing to fetch. DoNotOptimize keeps the compiler from dropping
      // the unused values.
      switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, i)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, i)); break;
        case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(s, i)); break;
        default: break;
      }
    }
    sum += sqlite3_column_double(s, 5);
  }
  sqlite3_finalize(s);
  return sum;
}

void insertLayer(Database& d) {
  db::Transaction t(d.conn);
  db::Recordset rs(&d.conn);
  // WHERE 0 matches no row: the recordset is opened for adding without reading the table first.
  rs.open(QStringLiteral("SELECT * FROM Corsi WHERE 0"));
  for (int i = 0; i < kRows; ++i) {
    rs.addNew();
    rs.setValue(0, QStringLiteral("A"));
    rs.setValue(1, i / 100);
    rs.setValue(2, i);
    rs.setValue(3, QStringLiteral("Corso di formazione %1").arg(i));
    rs.setValue(4, 120.5);
    rs.setValue(5, i * 1.25);
    rs.setValue(6, i % 2 == 1);
    rs.update();
  }
  t.commit();
}

void BM_ReadLayer(benchmark::State& state) {
  Database d(true);
  for (auto _ : state) benchmark::DoNotOptimize(readLayer(d));
  state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_ReadBare(benchmark::State& state) {
  Database d(true);
  for (auto _ : state) benchmark::DoNotOptimize(readBare(d));
  state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_InsertLayer(benchmark::State& state) {
  Database d(false);
  for (auto _ : state) {
    insertLayer(d);
    state.PauseTiming();
    // The next iteration inserts the same keys, which the primary key would refuse if these rows
    // were still there; the delete stays out of the measured time.
    d.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_InsertBare(benchmark::State& state) {
  Database d(false);
  for (auto _ : state) {
    Database::insertBare(d.conn.handle(), 0);
    state.PauseTiming();
    d.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
// The fixed count becomes part of the benchmark's name ("/iterations:5", "/iterations:3"), and
// main looks the results up by that name: change both together.
BENCHMARK(BM_ReadLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertBare)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::Riepilogo riepilogo;
  benchmark::RunSpecifiedBenchmarks(&riepilogo);
  std::printf("\nratio to the bare C API, %d rows:\n", kRows);
  riepilogo.rapporto("read through the recordset", "BM_ReadLayer/iterations:5", "BM_ReadBare/iterations:5");
  riepilogo.rapporto("AddNew / Update through the recordset", "BM_InsertLayer/iterations:3", "BM_InsertBare/iterations:3");
  benchmark::Shutdown();
  return 0;
}
