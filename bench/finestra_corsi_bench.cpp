// The course window on a site with 10, 100 and 1,000 courses (each with two partners and a ticked
// sub-item) and as many courses at another site: opening it (the first course shown) and walking
// the courses (next, then previous), beside a bare read of the site's course rows through the
// SQLCipher C API. Prints the opening against the bare read and each step at 100 and 1,000 courses
// against the same step at 10. Built with the tests: the database is the test installation's.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "courses/finestra/corsi.h"
#include "courses/finestra/regole_corsi_programma.h"
#include "courses/finestra/stampa_corso.h"
#include "platform/ui/scripted_interaction.h"
#include "riepilogo.h"
#include "shared/chiavi_installazione.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "support/installazione.h"

namespace {

constexpr int kPassi = 8;  // steps each way, from the first course

struct NessunaStampa : FinestraStampa {
  void MostraViewStam() override {}
};

// A program folder whose database holds the test installation's tables, application 1 of A/123 and
// `corsi` courses at component 2 (the site shown) and at the legal seat 1, the current context on
// component 2.
struct Sede {
  QTemporaryDir cartella;
  NessunaStampa stampa;
  RegoleCorsiProgramma regole{stampa};

  explicit Sede(int corsi) {
    qputenv("VESTRAMIL_HOME", cartella.path().toUtf8());
    ImpostaCartellaProgramma();
    gTipoInstallazione = QStringLiteral("Multiutenza");
    gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
    gPathDB = gPathApp + gNomeFileDB;
    {
      test::FixtureDb fx(gPathDB, PasswordDB());
      fx.decodifiche().registro().domanda(1, 1);
      db::Transaction t(fx.connessione());
      for (int sede : {2, 1})
        for (int i = 1; i <= corsi; ++i) {
          const QString corso = QStringLiteral("%1").arg(i + (sede == 1 ? corsi : 0), 4, 10, QChar('0'));
          fx.corso(1, sede, corso);
          for (const char* codice : {"AAABBB70A01H501Y", "BBBCCC80A01H501Z"})
            fx.riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", sede},
                                     {"Corso", corso}, {"Accorp", "0"}, {"CodFiscale", codice},
                                     {"Denominazione", "PARTNER"}, {"AttivitaSvolta", "STAGE"}});
          fx.riga("CorsiSottoVociSpesa", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123},
                                          {"SedeInteressata", sede}, {"Corso", corso}, {"Accorp", "0"},
                                          {"VoceSpesa", "B2"}, {"SottoVoceSpesa", "1"}, {"Selezionato", 1}});
        }
      fx.esegui(QStringLiteral("UPDATE CorsiProp SET Partner = 'S', Delega = 'S', DelegaDescrizione = 'DOCENZA',"
                               " DelegaMotivazioni = 'COMPETENZE'"));
      t.commit();
    }
    CorsiDB.open(gPathDB, PasswordDB());
    RicollegaComandiDE();
    gNumDoma = 1;
    gGrOpe = QStringLiteral("A");
    gOper = QStringLiteral("123");
    gFiltroOpe = FiltroOperatore(gGrOpe, 123) && db::eq(QStringLiteral("NumDoma"), 1);
    ImpostaSedeInteressata(QStringLiteral("2"), QStringLiteral("SEDE VALLE           - UL - VIA PO 3"));
  }
  ~Sede() { CorsiDB.close(); }

  std::unique_ptr<Corsi> apri() {
    auto f = std::make_unique<Corsi>(regole);
    f->show();
    QApplication::processEvents();
    return f;
  }
  static QString corsoMostrato(Corsi& f) { return f.findChild<QLabel*>(QStringLiteral("lblCorso"))->text(); }
  static void premi(Corsi& f, const char* pulsante) {
    f.findChild<QAbstractButton*>(QString::fromLatin1(pulsante))->click();
    QApplication::processEvents();
  }
};

int NumeroCorsi(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_ApriFinestra(benchmark::State& state) {
  Sede sede(NumeroCorsi(state));
  for (auto _ : state) {
    auto f = sede.apri();
    if (Sede::corsoMostrato(*f) != QLatin1String("0001")) state.SkipWithError("first course not shown");
    state.PauseTiming();
    f->close();
    f.reset();
    state.ResumeTiming();
  }
}

// One step of the walk, timed on its own: kPassi times next from the first course, then as many
// times previous.
void Passi(benchmark::State& state, const char* pulsante) {
  Sede sede(NumeroCorsi(state));
  auto f = sede.apri();
  const bool avanti = QByteArray(pulsante) == "cmdNext";
  int fatti = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (fatti % kPassi == 0) {
      // Back to the start of the walk, untimed.
      f->close();
      f = sede.apri();
      if (!avanti)
        for (int i = 0; i < kPassi; ++i) Sede::premi(*f, "cmdNext");
    }
    state.ResumeTiming();
    Sede::premi(*f, pulsante);
    ++fatti;
  }
  const int atteso = avanti ? (fatti - 1) % kPassi + 2 : kPassi - (fatti - 1) % kPassi;
  if (Sede::corsoMostrato(*f).toInt() != atteso) state.SkipWithError("the walk did not reach the expected course");
  f->close();
}

void BM_Successivo(benchmark::State& state) { Passi(state, "cmdNext"); }
void BM_Precedente(benchmark::State& state) { Passi(state, "cmdPrevious"); }

// The site's course rows as the window shows them, read through the C API.
void BM_LetturaDiretta(benchmark::State& state) {
  Sede sede(NumeroCorsi(state));
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(CorsiDB.handle(),
                     "SELECT * FROM QryCorsi WHERE NumDoma = 1 AND \"CorsiProp.GrupOpe\" = 'A' AND "
                     "\"CorsiProp.Operatore\" = 123 AND SedeInteressata = 2 ORDER BY Corso, Accorp",
                     -1, &s, nullptr);
  for (auto _ : state) {
    int righe = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) benchmark::DoNotOptimize(sqlite3_column_text(s, i));
      ++righe;
    }
    sqlite3_reset(s);
    if (righe != NumeroCorsi(state)) state.SkipWithError("rows missing");
  }
  sqlite3_finalize(s);
}

void Misure(benchmark::internal::Benchmark* b) {
  b->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_ApriFinestra)->Apply(Misure)->Iterations(5);
BENCHMARK(BM_Successivo)->Apply(Misure)->Iterations(3 * kPassi);
BENCHMARK(BM_Precedente)->Apply(Misure)->Iterations(3 * kPassi);
BENCHMARK(BM_LetturaDiretta)->Apply(Misure)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Any prompt means the walk went somewhere it should not: say so and stop.
  auto servizio = std::make_unique<ui::ScriptedInteraction>();
  servizio->onUnexpected = [](const QString& cosa) {
    std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(cosa));
    std::exit(2);
  };
  ui::setService(std::move(servizio));
  benchmark::Initialize(&argc, argv);
  bench::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  std::printf("\n");
  for (const char* n : {"10", "100", "1000"}) {
    const std::string corsi = std::string(" (") + n + " courses)";
    r.rapporto(("course window opening / bare read of the site's rows" + corsi).c_str(),
               std::string("BM_ApriFinestra/") + n + "/iterations:5/real_time",
               std::string("BM_LetturaDiretta/") + n + "/iterations:20/real_time");
  }
  const std::string passi = "/iterations:" + std::to_string(3 * kPassi) + "/real_time";
  for (const char* n : {"100", "1000"})
    for (const char* passo : {"BM_Successivo", "BM_Precedente"})
      r.rapporto((std::string(passo) + " at " + n + " courses / at 10").c_str(), std::string(passo) + "/" + n + passi,
                 std::string(passo) + "/10" + passi);
  r.rapporto("BM_ApriFinestra at 1000 courses / at 10", "BM_ApriFinestra/1000/iterations:5/real_time",
             "BM_ApriFinestra/10/iterations:5/real_time");
  ui::setService(nullptr);
  benchmark::Shutdown();
  return 0;
}
