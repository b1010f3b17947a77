// The first installation of a large synthetic register (5,000 operators, 20,000 components, their
// occasional sites, previous courses and modular paths) into an empty database, and an update of
// the same files over it; reports rows per second.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "dataupdate/avanzamento.h"
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/registro_file.h"
#include "register_generator.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/schema_database.h"

namespace {

class SenzaAvanzamento : public IAvanzamentoCaricamento {
 public:
  void impostaEtichetta(const QString&, const QString&) override {}
};

// A fresh program folder with an empty database and the synthetic register files.
struct Installazione {
  QTemporaryDir cartella;
  long righe = 0;
  Installazione() {
    qputenv("VESTRAMIL_HOME", cartella.path().toUtf8());
    ImpostaCartellaProgramma();
    gTipoInstallazione = QStringLiteral("Multiutenza");
    gPathDB = gPathApp;
    gNomeFileDB = gPathApp + QStringLiteral("VESTRAMIL.mdb");
    CreaDatabaseVuoto(gNomeFileDB, PasswordDB());
    CorsiDB.open(gNomeFileDB, PasswordDB());
    RicollegaComandiDE();
    // The municipalities of the synthetic sites, so that every component has its province.
    for (int i = 0; i < 40; ++i)
      CorsiDB.execute(QStringLiteral("INSERT INTO Comuni (CodComune, Prov) VALUES (?, ?)"),
                      {QStringLiteral("%1").arg(1001 + i, 6, 10, QChar('0')), QStringLiteral("00%1").arg(i % 3 + 1)});
    righe = bench::ScriviRegistroSintetico(cartella.path());
  }
  ~Installazione() { CorsiDB.close(); }
};

qint64 Conta(const char* tabella) {
  return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))).toLongLong();
}

void BM_InstallaRegistro(benchmark::State& state) {
  SenzaAvanzamento avanzamento;
  ImpostaAvanzamentoRegistro(&avanzamento);
  long righe = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto installazione = std::make_unique<Installazione>();
    state.ResumeTiming();
    InstallaBaseDati();
    state.PauseTiming();
    if (Conta("CorsiOper") != 5000 || Conta("CorsiCompo") != 20000) {
      state.SkipWithError("register not loaded");
      break;
    }
    righe += installazione->righe;
    installazione.reset();
    state.ResumeTiming();
  }
  ImpostaAvanzamentoRegistro(nullptr);
  state.counters["righe/s"] = benchmark::Counter(static_cast<double>(righe), benchmark::Counter::kIsRate);
  state.counters["righe"] = static_cast<double>(righe) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InstallaRegistro)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same operators and components loaded again as an update: every line looked up and merged.
void BM_AggiornaRegistro(benchmark::State& state) {
  SenzaAvanzamento avanzamento;
  ImpostaAvanzamentoRegistro(&avanzamento);
  long righe = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto installazione = std::make_unique<Installazione>();
    InstallaBaseDati();
    const long n = bench::ScriviRegistroSintetico(installazione->cartella.path());
    Q_UNUSED(n);
    const QString log = gPathApp + QStringLiteral("AggiornaDB.LOG");
    state.ResumeTiming();
    const bool ok = AggCorsiOper(gPathApp + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), log) &&
                    AggCorsiCompo(gPathApp + QStringLiteral("compo.tx1"), QStringLiteral("CorsiCompo"), log);
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError("update failed");
      break;
    }
    righe += 25000;
    installazione.reset();
    state.ResumeTiming();
  }
  ImpostaAvanzamentoRegistro(nullptr);
  state.counters["righe/s"] = benchmark::Counter(static_cast<double>(righe), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AggiornaRegistro)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
