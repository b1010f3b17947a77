// The first installation of a synthetic register (the sample: 5,000 operators, 20,000 components,
// 1,000 occasional sites with their uses, previous courses and modular paths) into an empty database,
// and the update of its operators, components, sites and uses from a later download, each at 1, 10
// and 100 times the sample beside the bare C-API load of the same files; the installation also with
// the real start-up window showing its progress. Prints the ratios (of medians with
// --benchmark_repetitions). Pick scales with --benchmark_filter, e.g. '/(1|10)/'.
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
  explicit Installazione(int scala = 1, int revisione = 0) : quanti(bench::RegistroSintetico::perScala(scala)) {
    quanti.revisione = revisione;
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

// The installation with the register loaded, twenty applications (an installation holds a few,
// whatever the register's size; half printed in final form, so that rows of their operators stay as
// they are) and a later download in its folder, where the data of one operator in cambiaOgni (its
// components too) and of one site in cambiaOgni changed.
struct Aggiornamento : Installazione {
  explicit Aggiornamento(int scala, int cambiaOgni = 20) : Installazione(scala) {
    bench::CaricaRegistroDiretto(CorsiDB.handle(), cartella.path());
    db::Transaction t(CorsiDB);
    for (int domanda = 1; domanda <= 20; ++domanda) {
      // The province of the operator's legal seat.
      const int o = 1 + (domanda - 1) * 10;
      CorsiDB.execute(QStringLiteral("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, "
                                     "DomandaStampata) VALUES (?, ?, ?, ?, ?)"),
                      {domanda, o % 2 ? "A" : "B", o, bench::ProvinciaComune((o + 1) % bench::ComuniSintetici()),
                       domanda % 2});
    }
    t.commit();
    quanti.revisione = 1;
    quanti.cambiaOgni = cambiaOgni;
    righe = bench::ScriviRegistroSintetico(cartella.path(), quanti) - quanti.corsiPrecedenti - quanti.percorsiModulari;
  }
  // The four update loaders as the update runs them, in one transaction.
  static bool Carica() {
    const QString log = gPathApp + QStringLiteral("AggiornaDB.LOG");
    db::Transaction registro(CorsiDB);
    const bool ok = AggCorsiOper(gPathApp + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), log) &&
                    AggCorsiCompo(gPathApp + QStringLiteral("compo.tx1"), QStringLiteral("CorsiCompo"), log) &&
                    AggCorsiSediOcc(gPathApp + QStringLiteral("sediocc.tx1"), QStringLiteral("CorsiSediOcc"), log) &&
                    AggCorsiSediOccUtil(gPathApp + QStringLiteral("sediutil.tx1"), QStringLiteral("CorsiSediOccUtil"),
                                        log);
    if (ok) registro.commit();
    return ok;
  }
};

// Runs the load once per iteration on a fresh folder made by prepara (not timed).
template <typename Prepara, typename Carica>
void Misura(benchmark::State& state, Prepara prepara, Carica carica) {
  long righe = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto installazione = prepara();
    state.ResumeTiming();
    const bool ok = carica(*installazione);
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError("not loaded");
      break;
    }
    righe += installazione->righe;
    installazione.reset();
    state.ResumeTiming();
  }
  state.counters["righe/s"] = benchmark::Counter(static_cast<double>(righe), benchmark::Counter::kIsRate);
}

int Scala(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

auto NuovaInstallazione(int scala) {
  return [scala] { return std::make_unique<Installazione>(scala); };
}

void BM_InstallaRegistro(benchmark::State& state) {
  SenzaAvanzamento avanzamento;
  Misura(state, NuovaInstallazione(Scala(state)), [&](Installazione& i) {
    InstallaBaseDati(&avanzamento);
    return i.caricato();
  });
}

void BM_InstallaRegistroDiretto(benchmark::State& state) {
  Misura(state, NuovaInstallazione(Scala(state)), [](Installazione& i) {
    bench::CaricaRegistroDiretto(CorsiDB.handle(), i.cartella.path());
    return i.caricato();
  });
}

// The same with the start-up window showing the progress (under a display: see main).
void BM_InstallaRegistroFinestra(benchmark::State& state) {
  Avvio avvio;
  avvio.mostra();
  Misura(state, NuovaInstallazione(Scala(state)), [&](Installazione& i) {
    InstallaBaseDati(&avvio);
    return i.caricato();
  });
  avvio.hide();
}

// The update of the operators, components, occasional sites and uses over the loaded register,
// beside the bare load of the same four files into an empty database.
void BM_AggiornaRegistro(benchmark::State& state) {
  const int scala = Scala(state);
  Misura(state, [scala] { return std::make_unique<Aggiornamento>(scala); }, [](Aggiornamento&) {
    return Aggiornamento::Carica();
  });
}

// The same where every row of the download changed.
void BM_AggiornaRegistroOgniRiga(benchmark::State& state) {
  const int scala = Scala(state);
  Misura(state, [scala] { return std::make_unique<Aggiornamento>(scala, 1); }, [](Aggiornamento&) {
    return Aggiornamento::Carica();
  });
}

void BM_AggiornaRegistroDiretto(benchmark::State& state) {
  const int scala = Scala(state);
  Misura(state, [scala] { return std::make_unique<Installazione>(scala, 1); }, [](Installazione& i) {
    bench::CaricaAggiornamentoDiretto(CorsiDB.handle(), i.cartella.path());
    return i.Conta("CorsiCompo") == i.quanti.operatori * i.quanti.componentiPerOperatore;
  });
}

// Each at 1, 10 and 100 times the sample; the window at the sample only.
void Scale(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_InstallaRegistro)->Apply(Scale);
BENCHMARK(BM_InstallaRegistroDiretto)->Apply(Scale);
BENCHMARK(BM_AggiornaRegistro)->Apply(Scale);
BENCHMARK(BM_AggiornaRegistroDiretto)->Apply(Scale);
BENCHMARK(BM_AggiornaRegistroOgniRiga)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InstallaRegistroFinestra)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  for (const char* scala : {"1", "10", "100"}) {
    const auto nome = [&](const char* bm) { return std::string(bm) + "/" + scala + "/iterations:1/real_time"; };
    const std::string x = std::string(" at ") + scala + "x";
    r.rapporto(("register install / bare load" + x).c_str(), nome("BM_InstallaRegistro"),
               nome("BM_InstallaRegistroDiretto"));
    r.rapporto(("register update / bare load of its files" + x).c_str(), nome("BM_AggiornaRegistro"),
               nome("BM_AggiornaRegistroDiretto"));
  }
  r.rapporto("register update, every row changed / bare load at 1x", "BM_AggiornaRegistroOgniRiga/1/iterations:1/real_time",
             "BM_AggiornaRegistroDiretto/1/iterations:1/real_time");
  r.rapporto("register update at 10x / at 1x", "BM_AggiornaRegistro/10/iterations:1/real_time",
             "BM_AggiornaRegistro/1/iterations:1/real_time");
  r.rapporto("register install with the window / without (1x)", "BM_InstallaRegistroFinestra/1/iterations:1/real_time",
             "BM_InstallaRegistro/1/iterations:1/real_time");
  ui::setService(nullptr);
  benchmark::Shutdown();
  return 0;
}
