// The CPU time of a process's first request to the region's server, beside its second: what the
// first pays once (libcurl's and OpenSSL's start, the trust store of the system's roots) against
// what every request pays. Each round starts a process of its own that makes the two requests to
// the fake region server (in this process, on 127.0.0.1) and measures each by its own CPU time
// (user and system, getrusage); the time reported is the first request's, the counter `seconda`
// the second's, both in seconds.
//
//   prima_richiesta_bench [--benchmark_filter=...]
//   prima_richiesta_bench --una <port> <CA file>   one process's two requests, printed
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

#include "platform/net/https_post.h"
#include "support/fake_region_server.h"

namespace {

double Cpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int Una(const QString& porta, const QString& ca) {
  net::Request r;
  r.address = QStringLiteral("https://127.0.0.1:") + porta + test::FakeRegionServer::kVersione;
  r.caFile = ca;
  double tempi[2];
  for (double& t : tempi) {
    const double prima = Cpu();
    if (net::post(r).state != net::kStateCompleted) return 1;
    t = Cpu() - prima;
  }
  std::printf("%.6f %.6f\n", tempi[0], tempi[1]);
  return 0;
}

test::FakeRegionServer* gServer = nullptr;
QString gCa;

void PrimaRichiesta(benchmark::State& state) {
  double seconde = 0;
  for (auto _ : state) {
    QProcess p;
    QEventLoop attesa;
    QObject::connect(&p, &QProcess::finished, &attesa, &QEventLoop::quit);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--una"), QString::number(gServer->port()), gCa});
    attesa.exec();
    double prima = 0, seconda = 0;
    if (p.exitCode() != 0 || std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf", &prima, &seconda) != 2) {
      state.SkipWithError("the request failed");
      return;
    }
    state.SetIterationTime(prima);
    seconde += seconda;
  }
  state.counters["seconda"] = benchmark::Counter(seconde, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PrimaRichiesta)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 4 && QByteArray(argv[1]) == "--una") return Una(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  QTemporaryDir cartella;
  test::FakeRegionServer server;
  if (!server.start() || !server.writeTrust(cartella.path())) return 1;
  gServer = &server;
  gCa = cartella.filePath(QStringLiteral("CA_ROOT.DER"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
