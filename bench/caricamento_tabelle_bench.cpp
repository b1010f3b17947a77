// The decoding-table loader against a bare bulk insert of the same rows: a synthetic Comuni file of
// 10,000 rows loaded in install mode, and the same rows inserted through one prepared statement in
// one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "dataupdate/caricamento_tabelle.h"
#include "genera_tabelle.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/schema_database.h"

namespace {

constexpr int kRighe = 10000;

class SenzaAvanzamento : public IAvanzamentoCaricamento {
 public:
  void impostaEtichetta(const QString&, const QString&) override {}
};

struct Installazione {
  QTemporaryDir cartella;
  Installazione() {
    qputenv("VESTRAMIL_HOME", cartella.path().toUtf8());
    ImpostaCartellaProgramma();
    gTipoInstallazione = QStringLiteral("Multiutenza");
    gNomeFileDB = gPathApp + QStringLiteral("VESTRAMIL.mdb");
    db::Connection::create(gNomeFileDB, PasswordDB());
    CorsiDB.open(gNomeFileDB, PasswordDB());
    for (const QString& istruzione : IstruzioniSchema()) CorsiDB.execute(istruzione);
    RicollegaComandiDE();
  }
  ~Installazione() { CorsiDB.close(); }
};

Installazione& installazione() {
  static Installazione i;
  return i;
}

void BM_CaricaTabellaComuni(benchmark::State& state) {
  installazione();
  SenzaAvanzamento av;
  for (auto _ : state) {
    state.PauseTiming();
    GeneraComuni(gPathApp, kRighe);
    QFile f(gPathApp + QStringLiteral("installa.tab"));
    f.open(QIODevice::WriteOnly);
    f.close();
    state.ResumeTiming();
    CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  }
  if (CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM Comuni")).toInt() != kRighe)
    state.SkipWithError("the load did not store every row");
  state.SetItemsProcessed(state.iterations() * kRighe);
}
BENCHMARK(BM_CaricaTabellaComuni)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file merged by key into a table that already holds every row.
void BM_AggiornaTabellaComuni(benchmark::State& state) {
  installazione();
  SenzaAvanzamento av;
  for (auto _ : state) {
    state.PauseTiming();
    if (CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM Comuni")).toInt() != kRighe) {
      GeneraComuni(gPathApp, kRighe);
      QFile i(gPathApp + QStringLiteral("installa.tab"));
      i.open(QIODevice::WriteOnly);
      i.close();
      CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
    }
    GeneraComuni(gPathApp, kRighe, QStringLiteral("#AGGIORNAMENTO#"));
    QFile f(gPathApp + QStringLiteral("aggiorna.tab"));
    f.open(QIODevice::WriteOnly);
    f.close();
    state.ResumeTiming();
    CaricaTabelleDecodifica(VarianteCaricamento::Aggiornamento, av);
  }
  if (CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM Comuni")).toInt() != kRighe)
    state.SkipWithError("the update added or lost rows");
  state.SetItemsProcessed(state.iterations() * kRighe);
}
BENCHMARK(BM_AggiornaTabellaComuni)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InserimentoDiretto(benchmark::State& state) {
  installazione();
  std::vector<QStringList> righe;
  righe.reserve(kRighe);
  for (int i = 0; i < kRighe; ++i) righe.push_back(CampiComune(i));
  sqlite3* h = CorsiDB.handle();
  for (auto _ : state) {
    sqlite3_exec(h, "BEGIN; DELETE FROM Comuni;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Comuni VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (const QStringList& r : righe) {
      for (int c = 0; c < 6; ++c) {
        const QByteArray v = r[c].toUtf8();
        sqlite3_bind_text(st, c + 1, v.constData(), v.size(), SQLITE_TRANSIENT);
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT;", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kRighe);
}
BENCHMARK(BM_InserimentoDiretto)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the mean time of each benchmark to print their ratio at the end.
class Riepilogo : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.iterations > 0) tempi[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> tempi;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Riepilogo riepilogo;
  benchmark::RunSpecifiedBenchmarks(&riepilogo);
  const auto a = riepilogo.tempi.find("BM_CaricaTabellaComuni/real_time");
  const auto b = riepilogo.tempi.find("BM_InserimentoDiretto/real_time");
  if (a != riepilogo.tempi.end() && b != riepilogo.tempi.end() && b->second > 0)
    std::printf("Caricamento di %d comuni: %.1f ms; inserimento diretto: %.1f ms; rapporto %.2f\n", kRighe, a->second,
                b->second, a->second / b->second);
  benchmark::Shutdown();
  return 0;
}
