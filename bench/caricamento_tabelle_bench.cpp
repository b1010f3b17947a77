// The decoding-table loader against a bare bulk insert of the same rows: a synthetic Comuni file of
// 10,000 rows loaded in install mode, without a window and with the real start-up window showing
// its progress, and the same rows inserted through one prepared statement in one transaction; then
// the update merge of 10,000, 30,000 and 100,000 rows into a table that holds them, whose time per
// row should not grow with the table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "dataupdate/caricamento_tabelle.h"
#include "genera_tabelle.h"
#include "platform/ui/qt_interaction.h"
#include "riepilogo.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/schema_database.h"
#include "startup/avvio.h"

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
    gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
    gPathDB = gPathApp + gNomeFileDB;
    db::Connection::create(gPathDB, PasswordDB());
    CorsiDB.open(gPathDB, PasswordDB());
    for (const QString& istruzione : IstruzioniSchema()) CorsiDB.execute(istruzione);
    RicollegaComandiDE();
  }
  ~Installazione() { CorsiDB.close(); }
};

Installazione& installazione() {
  static Installazione i;
  return i;
}

void Flag(const char* nome) {
  QFile f(gPathApp + QString::fromLatin1(nome));
  f.open(QIODevice::WriteOnly);
}

qint64 Comuni() { return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM Comuni")).toLongLong(); }

void Installa(benchmark::State& state, IAvanzamentoCaricamento& av) {
  installazione();
  for (auto _ : state) {
    state.PauseTiming();
    GeneraComuni(gPathApp, kRighe);
    Flag("installa.tab");
    state.ResumeTiming();
    CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  }
  if (Comuni() != kRighe) state.SkipWithError("the load did not store every row");
  state.SetItemsProcessed(state.iterations() * kRighe);
}

void BM_CaricaTabellaComuni(benchmark::State& state) {
  SenzaAvanzamento av;
  Installa(state, av);
}
BENCHMARK(BM_CaricaTabellaComuni)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same load with the start-up window on screen (under a display: see main).
void BM_CaricaTabellaComuniFinestra(benchmark::State& state) {
  Avvio avvio;
  Installa(state, avvio);
  avvio.hide();
}
BENCHMARK(BM_CaricaTabellaComuniFinestra)->Unit(benchmark::kMillisecond)->UseRealTime();

// A file of as many rows merged by key into a table that already holds every row.
void BM_AggiornaTabellaComuni(benchmark::State& state) {
  installazione();
  const int righe = static_cast<int>(state.range(0));
  SenzaAvanzamento av;
  for (auto _ : state) {
    state.PauseTiming();
    if (Comuni() != righe) {
      GeneraComuni(gPathApp, righe);
      Flag("installa.tab");
      CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
    }
    GeneraComuni(gPathApp, righe, QStringLiteral("#AGGIORNAMENTO#"));
    Flag("aggiorna.tab");
    state.ResumeTiming();
    CaricaTabelleDecodifica(VarianteCaricamento::Aggiornamento, av);
  }
  if (Comuni() != righe) state.SkipWithError("the update added or lost rows");
  state.SetItemsProcessed(state.iterations() * righe);
}
BENCHMARK(BM_AggiornaTabellaComuni)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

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

}  // namespace

int main(int argc, char** argv) {
  // The window's cost shows only where it paints for real: run under xvfb-run -a.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::printf("no display: the window benchmarks paint offscreen, which costs next to nothing\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ui::setService(std::make_unique<ui::QtInteraction>());
  benchmark::Initialize(&argc, argv);
  bench::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  std::printf("\n");
  r.rapporto("10,000 municipalities / bare insert", "BM_CaricaTabellaComuni/real_time",
             "BM_InserimentoDiretto/real_time");
  r.rapporto("10,000 municipalities with the window / bare insert", "BM_CaricaTabellaComuniFinestra/real_time",
             "BM_InserimentoDiretto/real_time");
  r.rapporto("10,000 municipalities with the window / without", "BM_CaricaTabellaComuniFinestra/real_time",
             "BM_CaricaTabellaComuni/real_time");
  const double a = r.ms("BM_AggiornaTabellaComuni/10000/real_time"),
               b = r.ms("BM_AggiornaTabellaComuni/30000/real_time"),
               c = r.ms("BM_AggiornaTabellaComuni/100000/real_time");
  if (a > 0 && c > 0)
    std::printf("update merge, us per row at 10k / 30k / 100k: %.2f / %.2f / %.2f; 100k against 10k %.2f\n",
                a / 10, b / 30, c / 100, (c / 100) / (a / 10));
  ui::setService(nullptr);
  benchmark::Shutdown();
  return 0;
}
