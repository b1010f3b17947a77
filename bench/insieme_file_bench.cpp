// A set of 8 files of 8 MiB each (64 MiB in all) put in place over the older 8 files of the same
// names, from the first name added to the end of the commit: all of it under the program folder's
// lock, so every other start and download waits as long. Timed by the clock and by the CPU time of
// the process. The folder is a temporary one under VESTRAMIL_BENCH_DIR when set (a tmpfs leaves the
// disk's flushes out of the measure), else the system's.
//
//   insieme_file_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <time.h>

#include "platform/text/file_set.h"

namespace {

constexpr int kFiles = 8;
constexpr qsizetype kBytes = qsizetype(8) << 20;

[[noreturn]] void Fallito(const char* cosa) {
  std::fprintf(stderr, "insieme_file_bench: %s\n", cosa);
  std::exit(1);
}

double CpuProcesso() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Bytes of a text file, other for each round and file: no two sets the same.
QByteArray Contenuto(int giro, int file) {
  QByteArray riga = "#" + QByteArray::number(giro) + "#,#" + QByteArray::number(file) + "#,#RIGA DI UN FILE SCARICATO#\r\n";
  QByteArray out;
  out.reserve(kBytes);
  while (out.size() + riga.size() <= kBytes) out += riga;
  return out.leftJustified(kBytes, '#');
}

void Posa(const QString& cartella, const std::vector<QByteArray>& contenuti) {
  txt::FileSetReplacer set(cartella);
  for (int i = 0; i < kFiles; ++i) {
    txt::FileReplacer& f = set.add(QStringLiteral("file%1.txt").arg(i));
    if (!f.open() || !f.write(contenuti[size_t(i)])) Fallito("a file of the set cannot be written");
  }
  if (!set.commit()) Fallito("the set cannot be committed");
}

void BM_InsiemeSuVecchi(benchmark::State& state) {
  QTemporaryDir dir(qEnvironmentVariable("VESTRAMIL_BENCH_DIR", QDir::tempPath()) + "/insieme-XXXXXX");
  if (!dir.isValid()) Fallito("no temporary folder");
  int giro = 0;
  const auto contenuti = [&] {
    std::vector<QByteArray> c;
    for (int i = 0; i < kFiles; ++i) c.push_back(Contenuto(giro, i));
    ++giro;
    return c;
  };
  Posa(dir.path(), contenuti());  // the older files
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<QByteArray> nuovi = contenuti();
    state.ResumeTiming();
    const double prima = CpuProcesso();
    Posa(dir.path(), nuovi);
    cpu += CpuProcesso() - prima;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / double(state.iterations()));
  state.SetBytesProcessed(state.iterations() * kFiles * kBytes);
}
BENCHMARK(BM_InsiemeSuVecchi)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
