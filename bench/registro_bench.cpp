// The first installation of a large synthetic register (5,000 operators, 20,000 components, their
// occasional sites, previous courses and modular paths) into an empty database: without a window,
// with the real start-up window showing its progress, and as the bare C-API load of the same rows;
// then an update of the operators and components over it. Prints the ratios.
//
// registro_bench --memoria=1,10,100 instead measures the peak memory of the installation of the
// register at those scales (and of the bare load), each in a process of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "dataupdate/avanzamento.h"
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/registro_file.h"
#include "platform/ui/qt_interaction.h"
#include "register_generator.h"
#include "registro_diretto.h"
#include "riepilogo.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/schema_database.h"
#include "startup/avvio.h"

namespace {

class SenzaAvanzamento : public IAvanzamentoCaricamento {
 public:
  void impostaEtichetta(const QString&, const QString&) override {}
};

// A fresh program folder with an empty database and the synthetic register files.
struct Installazione {
  QTemporaryDir cartella;
  long righe = 0;
  bench::RegistroSintetico quanti;
  explicit Installazione(int scala = 1) : quanti(bench::RegistroSintetico::perScala(scala)) {
    qputenv("VESTRAMIL_HOME", cartella.path().toUtf8());
    ImpostaCartellaProgramma();
    gTipoInstallazione = QStringLiteral("Multiutenza");
    gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
    gPathDB = gPathApp + gNomeFileDB;
    CreaDatabaseVuoto(gPathDB, PasswordDB());
    CorsiDB.open(gPathDB, PasswordDB());
    RicollegaComandiDE();
    // The municipalities of the synthetic sites, so that every component has its province.
    for (int i = 0; i < bench::ComuniSintetici(); ++i)
      CorsiDB.execute(QStringLiteral("INSERT INTO Comuni (CodComune, Prov) VALUES (?, ?)"),
                      {bench::CodiceComune(i), bench::ProvinciaComune(i)});
    righe = bench::ScriviRegistroSintetico(cartella.path(), quanti);
  }
  ~Installazione() { CorsiDB.close(); }
  bool caricato() const { return Conta("CorsiOper") == quanti.operatori && Conta("CorsiCompo") == quanti.operatori * quanti.componentiPerOperatore; }
  static qint64 Conta(const char* tabella) {
    return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))).toLongLong();
  }
};

// Runs the load once per iteration on a fresh installation.
template <typename Carica>
void Installa(benchmark::State& state, Carica carica) {
  long righe = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto installazione = std::make_unique<Installazione>();
    state.ResumeTiming();
    carica(*installazione);
    state.PauseTiming();
    if (!installazione->caricato()) {
      state.SkipWithError("register not loaded");
      break;
    }
    righe += installazione->righe;
    installazione.reset();
    state.ResumeTiming();
  }
  state.counters["righe/s"] = benchmark::Counter(static_cast<double>(righe), benchmark::Counter::kIsRate);
}

void BM_InstallaRegistro(benchmark::State& state) {
  SenzaAvanzamento avanzamento;
  Installa(state, [&](Installazione&) { InstallaBaseDati(&avanzamento); });
}
BENCHMARK(BM_InstallaRegistro)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same with the start-up window showing the progress (under a display: see main).
void BM_InstallaRegistroFinestra(benchmark::State& state) {
  Avvio avvio;
  avvio.mostra();
  Installa(state, [&](Installazione&) { InstallaBaseDati(&avvio); });
  avvio.hide();
}
BENCHMARK(BM_InstallaRegistroFinestra)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_InstallaRegistroDiretto(benchmark::State& state) {
  Installa(state, [](Installazione& i) { bench::CaricaRegistroDiretto(CorsiDB.handle(), i.cartella.path()); });
}
BENCHMARK(BM_InstallaRegistroDiretto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same operators and components loaded again as an update: every line looked up and merged.
void BM_AggiornaRegistro(benchmark::State& state) {
  SenzaAvanzamento avanzamento;
  long righe = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto installazione = std::make_unique<Installazione>();
    InstallaBaseDati(&avanzamento);
    bench::ScriviRegistroSintetico(installazione->cartella.path());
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
  state.counters["righe/s"] = benchmark::Counter(static_cast<double>(righe), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AggiornaRegistro)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// --- peak memory ---

long StatoKB(const char* voce) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith(voce)) return riga.mid(qstrlen(voce)).trimmed().split(' ').value(0).toLong();
  return -1;
}

// In a process of its own: one load at the scale; prints the peak resident memory during the load
// and the resident memory before it, in kB.
int Figlio(const QString& tipo, int scala) {
  Installazione installazione(scala);
  QFile azzera(QStringLiteral("/proc/self/clear_refs"));
  if (!azzera.open(QIODevice::WriteOnly) || azzera.write("5") != 1) return 3;
  azzera.close();
  const long prima = StatoKB("VmRSS:");
  if (tipo == QLatin1String("diretto")) {
    bench::CaricaRegistroDiretto(CorsiDB.handle(), installazione.cartella.path());
  } else {
    SenzaAvanzamento avanzamento;
    InstallaBaseDati(&avanzamento);
  }
  const long picco = StatoKB("VmHWM:");
  if (!installazione.caricato()) return 4;
  std::printf("%ld %ld\n", picco, prima);
  return 0;
}

int Memoria(const QString& programma, const QStringList& scale) {
  std::printf("peak resident memory of the register install (MB; growth over the start in brackets)\n");
  std::printf("%8s %22s %22s\n", "scale", "program", "bare C API");
  for (const QString& scala : scale) {
    std::printf("%7sx", qPrintable(scala));
    for (const char* tipo : {"programma", "diretto"}) {
      QProcess p;
      p.start(programma, {QStringLiteral("--figlio=%1:%2").arg(QLatin1String(tipo), scala)});
      p.waitForFinished(-1);
      const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
      if (p.exitCode() != 0 || v.size() != 2) {
        std::printf(" %22s", qPrintable(QStringLiteral("failed (%1)").arg(p.exitCode())));
        continue;
      }
      const double picco = v[0].toLong() / 1024.0, prima = v[1].toLong() / 1024.0;
      std::printf(" %13.1f (+%6.1f)", picco, picco - prima);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The window's cost shows only where it paints for real: run under xvfb-run -a.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::printf("no display: the window benchmarks paint offscreen, which costs next to nothing\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  for (const QString& a : app.arguments()) {
    if (a.startsWith(QLatin1String("--figlio="))) {
      const QStringList p = a.mid(9).split(':');
      return Figlio(p.value(0), p.value(1).toInt());
    }
    if (a.startsWith(QLatin1String("--memoria="))) return Memoria(app.applicationFilePath(), a.mid(10).split(','));
  }
  ui::setService(std::make_unique<ui::QtInteraction>());
  benchmark::Initialize(&argc, argv);
  bench::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  std::printf("\n");
  r.rapporto("register install / bare load", "BM_InstallaRegistro/iterations:3/real_time",
             "BM_InstallaRegistroDiretto/iterations:3/real_time");
  r.rapporto("register install with the window / bare load", "BM_InstallaRegistroFinestra/iterations:3/real_time",
             "BM_InstallaRegistroDiretto/iterations:3/real_time");
  r.rapporto("register install with the window / without", "BM_InstallaRegistroFinestra/iterations:3/real_time",
             "BM_InstallaRegistro/iterations:3/real_time");
  ui::setService(nullptr);
  benchmark::Shutdown();
  return 0;
}
