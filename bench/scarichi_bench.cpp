// The three downloads' filter and unpack (decoding tables, register, companies) on a reply of a
// realistic size and of 10 and 100 times that, beside a bare split-and-write of the same bytes:
// the reply cut into lines, each name line opening a plain file and each content line written to
// it with CR LF. Prints the ratios. The folder is a temporary one under VESTRAMIL_BENCH_DIR when
// set (a tmpfs leaves the disk's flushes out of the measure), else the system's.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "dataupdate/scarico_installazione.h"
#include "riepilogo.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"

namespace {

QByteArray Riga(std::initializer_list<QByteArray> campi) {
  QByteArray riga;
  for (const QByteArray& c : campi) riga += (riga.isEmpty() ? "#" : ",#") + c + "#";
  return riga + "\r\n";
}

QByteArray Numero(int n, int cifre) { return QByteArray::number(n).rightJustified(cifre, '0'); }

// About 500 KB a time: the municipalities, the provinces and the flag, with a table the download
// refuses among them.
QByteArray RispostaTabelle(int volte) {
  QByteArray r = "Comuni.txt\r\n#INSTALLAZIONE#\r\n";
  for (int i = 0; i < 8000 * volte; ++i)
    r += Riga({Numero(i, 6), "COMUNE DI PROVA NUMERO " + QByteArray::number(i), "TO", Numero(i % 900, 5), "21"});
  r += "EOF\r\nCorsiOper.txt\r\n#INSTALLAZIONE#\r\n#A#,#1#,#ENTE#\r\nEOF\r\nProvince.txt\r\n#INSTALLAZIONE#\r\n";
  for (int i = 0; i < 110 * volte; ++i) r += Riga({Numero(i, 3), "PROVINCIA " + QByteArray::number(i), "PV", "21"});
  return r + "EOF\r\ninstalla.tab\r\n#Installazione#\r\nEOF\r\n";
}

// About 400 KB a time: 150 operators with their components, sites and previous courses.
QByteArray RispostaRegistro(int volte) {
  QByteArray oper, compo, sediocc, sediutil, corsipre;
  for (int i = 0; i < 150 * volte; ++i) {
    const QByteArray op = QByteArray::number(100 + i);
    oper += Riga({"A", op, "ENTE DI FORMAZIONE " + op, "", "0123456789" + Numero(i, 1), "VIA ROMA " + op, "10100"});
    for (int c = 1; c <= 8; ++c)
      compo += Riga({"A", op, QByteArray::number(c), "UL", "SEDE " + QByteArray::number(c) + " DELL'ENTE " + op,
                     "001001", "10100", "VIA DEL LAVORO " + QByteArray::number(c), "0123456789", "sede@ente.it"});
    sediocc += Riga({Numero(i, 6), "SEDE OCCASIONALE " + op, "PIAZZA GRANDE 1", "001001", "10100", "011444"});
    sediutil += Riga({"A", op, "1", Numero(i, 6), "occ@ente.it", "VERDI"});
    for (int c = 0; c < 4; ++c) corsipre += Riga({"A", op, Numero(c, 4), "TECNICO DEI SERVIZI TURISTICI", "2024"});
  }
  return "oper.tx1\r\n" + oper + "EOF\r\ncompo.tx1\r\n" + compo + "EOF\r\nsediocc.tx1\r\n" + sediocc +
         "EOF\r\nsediutil.tx1\r\n" + sediutil + "EOF\r\ncorsipre.tx1\r\n" + corsipre + "EOF\r\npercmod.tx1\r\nEOF\r\n";
}

// About 60 KB a time: 150 companies.
QByteArray RispostaAziende(int volte) {
  QByteArray r = "Operatori.txt\r\n#AGGIORNAMENTO#\r\n";
  for (int i = 0; i < 150 * volte; ++i) {
    const QByteArray op = QByteArray::number(1000 + i);
    r += Riga({"C", op, "AZIENDA ASSOCIATA " + op + " S.R.L.", "", "0987654321" + Numero(i, 1),
               "CORSO ITALIA " + op, "10100", "TORINO", "011" + op, "azienda" + op + "@esempio.it"});
  }
  return r + "EOF\r\n";
}

struct Scarico {
  const char* pacchetto;
  bool (*ammesso)(const QString&);
  QByteArray (*risposta)(int);
};

const Scarico kScarichi[] = {
    {"$tmpDenOp.txt", NomeAmmessoTabelle, RispostaTabelle},
    {"$tmpDenOp.tx1", NomeAmmessoRegistro, RispostaRegistro},
    {"$tmpFiles.tx1", NomeAmmessoAziende, RispostaAziende},
};
const char* const kNomi[] = {"tabelle", "registro", "aziende"};

struct Cartella {
  QTemporaryDir dir{qEnvironmentVariable("VESTRAMIL_BENCH_DIR", QDir::tempPath()) + "/scarichi-XXXXXX"};
  Cartella() { gPathApp = dir.path() + '/'; }
};

Cartella& LaCartella() {
  static Cartella c;
  return c;
}

// The download's own work, from the reply as received.
void Scarica(const Scarico& s, QByteArray risposta) {
  EstraiPacchetto(QString::fromLatin1(s.pacchetto), std::move(risposta), s.ammesso);
}

// The bare work: lines cut with memchr, each member a plain buffered file.
void Nudo(const QByteArray& risposta) {
  const std::string cartella = LaCartella().dir.path().toStdString() + "/";
  std::FILE* f = nullptr;
  const char* p = risposta.constData();
  const char* const fine = p + risposta.size();
  while (p < fine) {
    const char* e = static_cast<const char*>(std::memchr(p, '\n', size_t(fine - p)));
    if (!e) e = fine;
    const size_t n = size_t(e - p) - (e > p && e[-1] == '\r' ? 1 : 0);
    if (n == 0 || (n == 3 && std::memcmp(p, "EOF", 3) == 0)) {
      if (f) std::fclose(f);
      f = nullptr;
    } else if (*p != '#') {
      if (f) std::fclose(f);
      f = std::fopen((cartella + "nudo_" + std::string(p, n)).c_str(), "wb");
    } else if (f) {
      std::fwrite(p, 1, n, f);
      std::fwrite("\r\n", 1, 2, f);
    }
    p = e + 1;
  }
  if (f) std::fclose(f);
}

void BM_Scarico(benchmark::State& state) {
  LaCartella();
  const Scarico& s = kScarichi[state.range(0)];
  const QByteArray risposta = s.risposta(int(state.range(1)));
  for (auto _ : state) Scarica(s, risposta);
  state.SetBytesProcessed(state.iterations() * risposta.size());
}

void BM_Nudo(benchmark::State& state) {
  LaCartella();
  const QByteArray risposta = kScarichi[state.range(0)].risposta(int(state.range(1)));
  for (auto _ : state) Nudo(risposta);
  state.SetBytesProcessed(state.iterations() * risposta.size());
}

void Misure(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < 3; ++s)
    for (int volte : {1, 10, 100}) b->Args({s, volte});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_Scarico)->Apply(Misure);
BENCHMARK(BM_Nudo)->Apply(Misure);

}  // namespace

// One download of the largest table reply, for a measure of peak memory from outside
// (/usr/bin/time -v): "--una-volta=scarico", "=nudo", or "=niente" for the reply alone (the
// first run makes the reply file).
int UnaVolta(const std::string& cosa) {
  LaCartella();
  // The reply is made once and kept beside the temporary folder, so that making it weighs nothing.
  QFile file(QDir(LaCartella().dir.path()).filePath(QStringLiteral("../risposta_tabelle_x100")));
  if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(RispostaTabelle(100)) < 0 || !file.flush()))
    return 1;
  file.close();
  if (!file.open(QIODevice::ReadOnly)) return 1;
  QByteArray risposta = file.readAll();
  std::printf("reply %.1f MB\n", double(risposta.size()) / (1 << 20));
  // The download is handed the reply, as the server channel hands it over.
  if (cosa == "scarico") Scarica(kScarichi[0], std::move(risposta));
  if (cosa == "nudo") Nudo(risposta);
  return 0;
}

int main(int argc, char** argv) {
  const std::string opzione = "--una-volta=";
  if (argc == 2 && std::string(argv[1]).rfind(opzione, 0) == 0) return UnaVolta(argv[1] + opzione.size());
  benchmark::Initialize(&argc, argv);
  bench::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  std::printf("\n");
  for (int s = 0; s < 3; ++s)
    for (int volte : {1, 10, 100}) {
      const std::string args = "/" + std::to_string(s) + "/" + std::to_string(volte) + "/real_time";
      const std::string cosa = std::string(kNomi[s]) + " x" + std::to_string(volte) + ", download / bare";
      r.rapporto(cosa.c_str(), "BM_Scarico" + args, "BM_Nudo" + args);
    }
  benchmark::Shutdown();
  return 0;
}
