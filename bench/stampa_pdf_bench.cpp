// A print run of 100 pages saved as PDF (the "STAMPA_SU_FILE" output): each page opens a course-like
// template, fills its placeholders, check boxes and table rows, writes its footer and is saved
// as its own PDF file. A second measure fills the same pages without writing them, so the cost of
// laying out and writing the PDF shows apart. Reports pages per second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/doc/sinks.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/command_line.h"
#include "shared/globals.h"

namespace {

constexpr int kPagine = 100;

// A course sheet: heading, two boxes, a table of values and a table of rows added at a bookmark.
QByteArray ModelloCorso() {
  QString righe;
  for (int i = 1; i <= 14; ++i)
    righe += QStringLiteral("<tr><td width=\"60%\">Voce di costo %1</td><td align=\"right\">&lt;v%1&gt;</td></tr>").arg(i);
  return QStringLiteral(
             "<html><body style=\"font-family:'Liberation Sans'; font-size:10pt\">"
             "<table width=\"100%\"><tr><td><b>REGIONE VALDORA</b></td>"
             "<td align=\"right\">Domanda n. &lt;NumDoma&gt; del &lt;Data&gt;</td></tr></table>"
             "<p align=\"center\">&lt;NomStampa&gt;</p>"
             "<p>Sede &lt;n1&gt; Componente &lt;n2&gt; Corso &lt;n3&gt;</p>"
             "<p>Tipologia &lt;chk1&gt; 10 &lt;chk2&gt; 20</p>"
             "<p>&lt;d1&gt;</p>"
             "<table border=\"1\" cellpadding=\"3\" width=\"100%\" style=\"border-collapse:collapse\">%1</table>"
             "<p>Sotto-voci</p>"
             "<table border=\"1\" cellpadding=\"3\" width=\"100%\" style=\"border-collapse:collapse\">"
             "<tr><td>Voce</td><td>Descrizione</td></tr><tr><td><a name=\"VociSpesa\"></a>-</td><td>-</td></tr></table>"
             "</body></html>")
      .arg(righe)
      .toUtf8();
}

// One page through the whole page cycle.
void Pagina(SessioneStampa& s, int numero) {
  ++s.contatorePagine;
  PassiPagina p(s, RegolaCompilazione());
  if (!p.apri(QStringLiteral("_corso.doc"))) return;
  p.passo([&] { s.SostituisciSegnaposto(s.numDomaTesto, QStringLiteral("<NumDoma>"), false); });
  p.passo([&] { s.SostituisciSegnaposto(s.dataTesto, QStringLiteral("<Data>"), false); });
  p.passo([&] { s.SostituisciSegnaposto(QStringLiteral("BOZZA"), QStringLiteral("<NomStampa>"), true); });
  p.passo([&] { s.SostituisciSegnaposto(QString::number(numero % 7 + 1), QStringLiteral("<n1>"), true); });
  p.passo([&] { s.SostituisciSegnaposto(QString(), QStringLiteral("<n2>"), true); });
  p.passo([&] { s.SostituisciSegnaposto(QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0')), QStringLiteral("<n3>"), true); });
  p.passo([&] { s.CompilaCk(QStringLiteral("<chk1>"), numero % 2 == 0); });
  p.passo([&] { s.CompilaCk(QStringLiteral("<chk2>"), numero % 2 == 1); });
  p.passo([&] { s.SostituisciSegnaposto(QStringLiteral("LAUREA MAGISTRALE IN INGEGNERIA GESTIONALE"), QStringLiteral("<d1>"), false); });
  for (int v = 1; v <= 14; ++v)
    p.passo([&] { s.SostituisciSegnaposto(QStringLiteral("%1,00").arg(v * 1250), QStringLiteral("<v%1>").arg(v), false); });
  for (int r = 0; r < 5; ++r)
    p.passo([&] {
      s.InserisciRigaTabella(QStringLiteral("VociSpesa"));
      s.documento().typeText(QStringLiteral("B %1").arg(r + 1));
      s.documento().moveToNextCell();
      s.documento().typeText(QStringLiteral("Attività delegata numero %1").arg(r + 1));
    });
  p.concludi();
}

struct Cartella {
  QTemporaryDir dir;
  Cartella() {
    qputenv("VESTRAMIL_HOME", dir.path().toUtf8());
    ImpostaCartellaProgramma();
    QFile f(gPathApp + QStringLiteral("_corso.html"));
    f.open(QIODevice::WriteOnly);
    f.write(ModelloCorso());
  }
  int pdf() const { return static_cast<int>(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).size()); }
};

void BM_Corsa100PagineInPdf(benchmark::State& state) {
  Cartella cartella;
  ImpostaRigaComando({QStringLiteral("STAMPA_SU_FILE")});
  doc::RecordingSink stampante;  // nothing goes to paper under the switch
  for (auto _ : state) {
    SessioneStampa s(UsciteStampa{&stampante, {}, {}});
    s.numDomaTesto = QStringLiteral("4711");
    s.dataTesto = QStringLiteral("05/03/2024");
    for (int i = 1; i <= kPagine; ++i) Pagina(s, i);
  }
  ImpostaRigaComando({});
  state.counters["pagine/s"] = benchmark::Counter(double(kPagine) * state.iterations(), benchmark::Counter::kIsRate);
  if (cartella.pdf() < kPagine) state.SkipWithError("PDF mancanti");
}
BENCHMARK(BM_Corsa100PagineInPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pages filled and handed to a sink that keeps nothing: the share of filling.
void BM_Compilazione100Pagine(benchmark::State& state) {
  Cartella cartella;
  class Nessuna : public doc::Sink {
   public:
    void write(const doc::PageDocument& d) override { benchmark::DoNotOptimize(d.sheetCount()); }
  } nessuna;
  for (auto _ : state) {
    SessioneStampa s(UsciteStampa{&nessuna, {}, {}});
    for (int i = 1; i <= kPagine; ++i) Pagina(s, i);
  }
  state.counters["pagine/s"] = benchmark::Counter(double(kPagine) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Compilazione100Pagine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
