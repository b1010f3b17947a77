// The three downloads (decoding tables, register, companies) whole, each by the program's own path,
// from the reply as the fake region server sends it (a process of its own, over HTTPS on 127.0.0.1)
// to the files in the program folder, beside three baselines: the split-and-write of the same
// bytes held in memory (the reply cut into lines, each name line opening a plain file and each
// content line written to it with CR LF), the read of the same reply from the same server by a
// plain TLS socket into one buffer, and the curl command fetching it into a file. Sizes: a reply of
// realistic size (about 460 KB of tables, 190 KB of register for 150 operators, 20 KB of companies
// for 150 companies) and 10 and 100 times that; at 10 and 100 times, each download twice: into a
// folder without the files a download places (rows of that size), and over the older files a
// previous download of the same size left there (rows "10x-older", "100x-older"). Each round runs the download, the bare work, the
// receipt of the reply alone (the request through the server channel, the reply dropped), the bare
// read and the curl command, in an order that turns round from one round to the next, each timed
// by the clock and by the CPU time of the process that does it (the benchmark's, all its threads,
// or the curl command's; the server's are not counted); the ratios printed are the medians of each
// round's own ratios: the download less its receipt (what the program does with the reply) against
// the bare work, the receipt against the bare read, and the receipt against the curl command. The folder is a temporary one under VESTRAMIL_BENCH_DIR when set (a tmpfs
// leaves the disk's flushes out of the measure), else the system's.
//
//   scarichi_bench [--benchmark_filter=...]   the rounds, then the tables of ratios
//   scarichi_bench --memoria                  peak memory of each download, of its receipt alone and
//                                             of the bare read, at each size, each in a fresh
//                                             process (the mode below); the size 0x is a reply of a
//                                             few bytes: what any transfer costs
//   scarichi_bench --memoria-una <0|1|2> <times> <scarico|ricezione|nuda>   one of them, measured:
//                                             the growth of the resident set's high-water mark
//                                             (VmHWM, reset through clear_refs) over the resident
//                                             set just before the request, after the same work on
//                                             a reply of a few bytes and a request of a few bytes
//                                             to the server measured have warmed the process up
//                                             and what they freed has gone back to the system
//   scarichi_bench --proprio <0|1|2> <times> <turns> [scarico|nudo]   without the network: the
//                                             download's steps after its receipt on the reply held
//                                             in memory against the bare work, in turns; with the
//                                             last word, only that one (for a profiler: the work is
//                                             in LavoroMisurato)
//   scarichi_bench --server <times> <folder>  the server of one size
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <time.h>

#include "dataupdate/scarico_installazione.h"
#include "lettura_https.h"
#include "operator/controlla_scarico.h"
#include "platform/ui/scripted_interaction.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "support/fake_region_server.h"
#include "transmission/canale_server.h"
#include "transmission/connessione.h"

namespace {

using test::FakeRegionServer;

QByteArray Riga(std::initializer_list<QByteArray> campi) {
  QByteArray riga;
  for (const QByteArray& c : campi) riga += (riga.isEmpty() ? "#" : ",#") + c + "#";
  return riga + "\r\n";
}

QByteArray Numero(int n, int cifre) { return QByteArray::number(n).rightJustified(cifre, '0'); }

// About 460 KB a time: the municipalities, the provinces and the flag, with a table the download
// refuses among them.
QByteArray RispostaTabelle(int volte) {
  QByteArray r = "Comuni.txt\r\n#INSTALLAZIONE#\r\n";
  for (int i = 0; i < 8000 * volte; ++i)
    r += Riga({Numero(i, 6), "COMUNE DI PROVA NUMERO " + QByteArray::number(i), "TO", Numero(i % 900, 5), "21"});
  r += "EOF\r\nCorsiOper.txt\r\n#INSTALLAZIONE#\r\n#A#,#1#,#ENTE#\r\nEOF\r\nProvince.txt\r\n#INSTALLAZIONE#\r\n";
  for (int i = 0; i < 110 * volte; ++i) r += Riga({Numero(i, 3), "PROVINCIA " + QByteArray::number(i), "PV", "21"});
  return r + "EOF\r\ninstalla.tab\r\n#Installazione#\r\nEOF\r\n";
}

// About 190 KB a time: 150 operators with their components, sites and previous courses.
QByteArray RispostaRegistro(int volte) {
  QByteArray oper, compo, sediocc, sediutil, corsipre;
  for (int i = 0; i < std::max(1, 150 * volte); ++i) {
    const QByteArray op = QByteArray::number(100 + i);
    oper += Riga({"A", op, "ENTE DI FORMAZIONE " + op, "", "0123456789" + Numero(i, 1), "VIA ROMA " + op, "10100"});
    for (int c = 1; c <= 8 && volte > 0; ++c)
      compo += Riga({"A", op, QByteArray::number(c), "UL", "SEDE " + QByteArray::number(c) + " DELL'ENTE " + op,
                     "001001", "10100", "VIA DEL LAVORO " + QByteArray::number(c), "0123456789", "sede@ente.it"});
    sediocc += Riga({Numero(i, 6), "SEDE OCCASIONALE " + op, "PIAZZA GRANDE 1", "001001", "10100", "011444"});
    sediutil += Riga({"A", op, "1", Numero(i, 6), "occ@ente.it", "VERDI"});
    for (int c = 0; c < 4; ++c) corsipre += Riga({"A", op, Numero(c, 4), "TECNICO DEI SERVIZI TURISTICI", "2024"});
  }
  return "oper.tx1\r\n" + oper + "EOF\r\ncompo.tx1\r\n" + compo + "EOF\r\nsediocc.tx1\r\n" + sediocc +
         "EOF\r\nsediutil.tx1\r\n" + sediutil + "EOF\r\ncorsipre.tx1\r\n" + corsipre + "EOF\r\npercmod.tx1\r\nEOF\r\n";
}

// About 20 KB a time: 150 companies.
int Aziende(int volte) { return 150 * volte; }
QByteArray RispostaAziende(int volte) {
  QByteArray r = "Operatori.txt\r\n#AGGIORNAMENTO#\r\n";
  for (int i = 0; i < Aziende(volte); ++i) {
    const QByteArray op = QByteArray::number(1000 + i);
    r += Riga({"C", op, "AZIENDA ASSOCIATA " + op + " S.R.L.", "", "0987654321" + Numero(i, 1),
               "CORSO ITALIA " + op, "10100", "TORINO", "011" + op, "azienda" + op + "@esempio.it"});
  }
  return r + "EOF\r\n";
}

const char* const kNomi[] = {"tabelle", "registro", "aziende"};
const Scambio kScambi[] = {Scambio::Tabelle, Scambio::Anagrafica, Scambio::Aziende};
const char* const kPercorsi[] = {FakeRegionServer::kTabelle, FakeRegionServer::kAnagrafica, FakeRegionServer::kAziende};
QByteArray Risposta(int s, int volte) {
  return s == 0 ? RispostaTabelle(volte) : s == 1 ? RispostaRegistro(volte) : RispostaAziende(volte);
}

[[noreturn]] void Fallito(const QString& cosa) {
  std::fprintf(stderr, "scarichi_bench: %s\n", qPrintable(cosa));
  std::exit(1);
}

// The server of one size, in a process of its own: what it holds and does is not measured.
int Server(int volte, const QString& cartella) {
  FakeRegionServer server;
  server.tablesPackage = RispostaTabelle(volte);
  server.registerPackage = RispostaRegistro(volte);
  server.companyPackage = RispostaAziende(volte);
  if (!server.start() || !server.writeTrust(cartella)) Fallito(server.error());
  std::printf("PRONTO %u\n", server.port());
  std::fflush(stdout);
  return QCoreApplication::exec();
}

// The addresses of the running server.
class Indirizzi : public ImpostazioniConnessione {
 public:
  explicit Indirizzi(const quint16& porta) : porta_(porta) {}
  QString leggi(const QString& chiave) const override {
    const char* percorso = chiave == "AGGIORNATABELLE" ? FakeRegionServer::kTabelle
                           : chiave == "AGGIORNADB"    ? FakeRegionServer::kAnagrafica
                           : chiave == "AZIENDE"       ? FakeRegionServer::kAziende
                           : chiave == "VERSIONE"      ? FakeRegionServer::kVersione
                                                       : nullptr;
    return percorso ? QStringLiteral("https://127.0.0.1:%1%2").arg(porta_).arg(QLatin1String(percorso)) : QString();
  }
  QString decodifica(const QString& cifrato) const override { return cifrato; }

 private:
  const quint16& porta_;
};

// The program folder, the servers of each size and the channel, as one process of the program
// has them.
class Banco {
 public:
  Banco() {
    if (!dir_.isValid()) Fallito(QStringLiteral("no temporary folder"));
    gPathApp = dir_.path() + '/';
    gCredenzialiServer = QString::fromLatin1(FakeRegionServer::kAccount) + '@';
    ImpostaConnessione(std::make_unique<Indirizzi>(porta_));
    auto interazione = std::make_unique<ui::ScriptedInteraction>();
    ui_ = interazione.get();
    ui::setService(std::move(interazione));
  }
  ~Banco() {
    for (auto& [volte, processo] : server_) {
      processo->kill();
      processo->waitForFinished();
    }
  }

  // Requests go to the server of this size, started when first asked for.
  void usa(int volte) {
    std::unique_ptr<QProcess>& processo = server_[volte];
    if (!processo) {
      processo = std::make_unique<QProcess>();
      processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      processo->start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--server"), QString::number(volte), dir_.path()});
      while (!processo->canReadLine())
        if (!processo->waitForReadyRead(60000)) Fallito(QStringLiteral("the server did not start"));
      porte_[volte] = quint16(processo->readLine().mid(7).trimmed().toUInt());
      // The certificate of the server just started, for the curl command too.
      QFile der(gPathApp + "CA_ROOT.DER"), pem(gPathApp + "CA_ROOT.pem");
      if (!der.open(QIODevice::ReadOnly) || !pem.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          pem.write(QSslCertificate(der.readAll(), QSsl::Der).toPem()) <= 0)
        Fallito(QStringLiteral("the certificate cannot be written as PEM"));
    }
    porta_ = porte_[volte];
    chiedi(volte);
  }
  // The companies asked for, as the company list holds them before the download.
  void chiedi(int volte) {
    richieste_.clear();
    for (int i = 0; i < Aziende(volte); ++i) richieste_ << VoceOperatore("C", QString::number(1000 + i));
  }

  // The download s by the program's own path, from the request to the files in the folder.
  void scarica(int s) {
    posati_.clear();
    switch (s) {
      case 0: ScaricaTabelleDecodifica(inet_, kVoci); break;
      case 1:
        if (!ScaricaAnagrafica(inet_, kVoci)) Fallito(QStringLiteral("register download failed"));
        break;
      default:
        inet_.RispostaCompleta = false;
        inet_.RichiestaServer(Scambio::Aziende, kCorpo);
        DopoRicezione(2);
        break;
    }
    if (!ui_->messages().isEmpty()) Fallito(ui_->messages().join(" / "));
    ui_->clear();
  }

  // The files the last download placed go, so that the next one finds none of its names taken.
  void sgombra() {
    for (const QString& nome : posati_)
      if (!QFile::remove(gPathApp + nome)) Fallito(QStringLiteral("%1 cannot be removed").arg(nome));
    posati_.clear();
  }

  // The reply received through the channel, and dropped.
  void ricevi(int s) {
    inet_.RichiestaServer(kScambi[s], kCorpo);
    if (!inet_.RispostaCompleta) Fallito(inet_.Risposta);
    inet_.PrendiRisposta();
  }

  // What the download s does once its reply is whole, on the reply given as if received: what the
  // download costs less its receipt, without the network (for a profiler).
  void proprio(int s, const QByteArray& risposta) {
    net::Reply ricevuta;
    ricevuta.state = net::kStateCompleted;
    ricevuta.body = risposta;
    inet_.SvuotaRisposta();
    inet_.StateChanged(kScambi[s], ricevuta);
    DopoRicezione(s);
  }

  // A request of a few bytes (the version check) to the server in use.
  void saluta() {
    inet_.RichiestaServer(Scambio::Versione, "applicativo=VESTRAMIL&anno=2012");
    if (!inet_.RispostaCompleta) Fallito(inet_.Risposta);
    inet_.SvuotaRisposta();
  }

  // The same reply read by a plain TLS socket into one buffer, and dropped.
  void leggi(int s) const {
    if (LetturaHttps(porta_, kPercorsi[s], account(s), kCorpo, gPathApp + "CA_ROOT.DER").isEmpty())
      Fallito(QStringLiteral("the bare read failed"));
  }
  // The same reply fetched by the curl command into a file: the CPU time of the command's process.
  double comanda(int s) const {
    const double cpu = ComandoCurl(porta_, kPercorsi[s], account(s), kCorpo, gPathApp + "CA_ROOT.pem",
                                   dir_.filePath(QStringLiteral("risposta_curl")));
    if (cpu < 0) Fallito(QStringLiteral("the curl command failed"));
    return cpu;
  }

  // The bare work: lines cut with memchr, each member a plain buffered file.
  void nudo(const QByteArray& risposta) const {
    const std::string cartella = dir_.path().toStdString() + "/nudo_";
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
        f = std::fopen((cartella + std::string(p, n)).c_str(), "wb");
      } else if (f) {
        std::fwrite(p, 1, n, f);
        std::fwrite("\r\n", 1, 2, f);
      }
      p = e + 1;
    }
    if (f) std::fclose(f);
  }

 private:
  // The steps of each download after its receipt, as the program takes them; for the companies,
  // the command's path up to its check of what arrived (the load that follows is the database's
  // work, not the download's).
  void DopoRicezione(int s) {
    int segni = 0;
    QStringList scritti;
    if (s == 0 && inet_.Risposto(Scambio::Tabelle)) scritti = EstraiTabelle(inet_.PrendiRisposta());
    if (s == 1 && inet_.Risposto(Scambio::Anagrafica, {".tx1", false, 5}, segni) && segni >= 5)
      scritti = EstraiRegistro(inet_.PrendiRisposta());
    if (s == 2 && inet_.Risposto(Scambio::Aziende, {"EOF", false, 1}, segni) && segni > 0) {
      scritti = EstraiAziende(inet_.PrendiRisposta());
      ControllaScarico(richieste_);
      // What the command does next: the load when companies came (a reply of none brings none).
      if (!AziendeScaricate(scritti) && !richieste_.isEmpty()) scritti.clear();
    }
    if (scritti.isEmpty()) Fallito(QStringLiteral("%1 download refused").arg(kNomi[s]));
    posati_ = scritti;
  }

  static QByteArray account(int s) { return s == 2 ? QByteArray(FakeRegionServer::kAccount) : QByteArray(); }

  const QStringList kVoci = {"A      -   101"};
  const QByteArray kCorpo = "g=A&c=101";
  QTemporaryDir dir_{qEnvironmentVariable("VESTRAMIL_BENCH_DIR", QDir::tempPath()) + "/scarichi-XXXXXX"};
  std::map<int, std::unique_ptr<QProcess>> server_;
  std::map<int, quint16> porte_;
  quint16 porta_ = 0;
  QStringList richieste_;
  QStringList posati_;
  ui::ScriptedInteraction* ui_;
  CanaleServer inet_{StileErrore::Installazione};
};

std::unique_ptr<Banco> gBanco;
Banco& IlBanco() {
  if (!gBanco) gBanco = std::make_unique<Banco>();
  return *gBanco;
}

// A piece of work timed by the clock and by the CPU time of the process (all its threads).
struct Tempo {
  double muro = 0, cpu = 0;
};
double CpuProcesso() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
Tempo Misura(const std::function<void()>& lavoro) {
  const double cpu = CpuProcesso();
  const auto t0 = std::chrono::steady_clock::now();
  lavoro();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), CpuProcesso() - cpu};
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Each round's times, by size and download.
struct Giri {
  std::vector<Tempo> scarico, nudo, ricezione, lettura, comando;
  qsizetype byte = 0;
};
// A size of the rows: how many times the realistic reply, and whether over older files.
struct Taglia {
  int volte = 0;
  bool vecchi = false;
  bool operator<(const Taglia& o) const { return std::pair(volte, vecchi) < std::pair(o.volte, o.vecchi); }
  std::string testo() const { return std::to_string(volte) + (vecchi ? "x-older" : "x"); }
};
std::map<std::pair<Taglia, int>, Giri> gGiri;

void BM_Giro(benchmark::State& state) {
  const int s = int(state.range(0)), volte = int(state.range(1));
  const bool vecchi = state.range(2) != 0;
  Banco& banco = IlBanco();
  banco.usa(volte);
  const QByteArray risposta = Risposta(s, volte);
  Giri& giri = gGiri[{Taglia{volte, vecchi}, s}];
  giri.byte = risposta.size();
  banco.scarica(s);  // the first download of the process is not a round
  int giro = 0;
  for (auto _ : state) {
    Tempo scarico, nudo, ricezione, lettura, comando;
    const std::function<void()> lavori[] = {
        [&] {
          if (!vecchi) banco.sgombra();
          scarico = Misura([&] { banco.scarica(s); });
        },
        [&] { nudo = Misura([&] { banco.nudo(risposta); }); },
        [&] { ricezione = Misura([&] { banco.ricevi(s); }); },
        [&] { lettura = Misura([&] { banco.leggi(s); }); },
        [&] {
          double cpu = 0;
          comando = Misura([&] { cpu = banco.comanda(s); });
          comando.cpu = cpu;
        },
    };
    constexpr int kLavori = int(std::size(lavori));
    const bool avanti = giro++ % 2 == 0;
    for (int i = 0; i < kLavori; ++i) lavori[avanti ? i : kLavori - 1 - i]();
    giri.scarico.push_back(scarico);
    giri.nudo.push_back(nudo);
    giri.ricezione.push_back(ricezione);
    giri.lettura.push_back(lettura);
    giri.comando.push_back(comando);
    state.SetIterationTime(scarico.muro);
  }
  state.SetBytesProcessed(state.iterations() * risposta.size());
}

// Rounds enough for a steady median, fewer as the replies grow.
void Registra() {
  for (int volte : {1, 10, 100})
    for (bool vecchi : {false, true})
      for (int s = 0; s < 3; ++s) {
        if (vecchi && volte == 1) continue;
        benchmark::RegisterBenchmark(("BM_Giro/" + std::string(kNomi[s]) + "/" + Taglia{volte, vecchi}.testo()).c_str(),
                                     BM_Giro)
            ->Args({s, volte, vecchi})
            ->Iterations(volte == 1 ? 31 : volte == 10 ? 21 : 15)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
      }
}

// The medians of one clock: the times, and the ratios of each round.
void Tabella(const char* orologio, double Tempo::*quale) {
  std::printf("\n%s\n%-9s %10s %9s %10s %9s %9s %9s %9s %14s %23s %13s %13s\n", orologio, "download", "size",
              "reply KB", "download", "bare", "receipt", "bare read", "curl", "download/bare",
              "(download-receipt)/bare", "receipt/read", "receipt/curl");
  for (const auto& [chiave, g] : gGiri) {
    std::vector<double> scarico, nudo, ricezione, lettura, comando, rapporti, proprio, ricezioni, aCurl;
    for (size_t i = 0; i < g.scarico.size(); ++i) {
      scarico.push_back(g.scarico[i].*quale);
      nudo.push_back(g.nudo[i].*quale);
      ricezione.push_back(g.ricezione[i].*quale);
      lettura.push_back(g.lettura[i].*quale);
      comando.push_back(g.comando[i].*quale);
      rapporti.push_back(scarico.back() / nudo.back());
      proprio.push_back((scarico.back() - ricezione.back()) / nudo.back());
      ricezioni.push_back(ricezione.back() / lettura.back());
      aCurl.push_back(ricezione.back() / comando.back());
    }
    std::printf("%-9s %10s %9.0f %8.1fms %7.1fms %7.1fms %7.1fms %7.1fms %14.2f %23.2f %13.2f %13.2f  (%zu rounds)\n",
                kNomi[chiave.second], chiave.first.testo().c_str(), double(g.byte) / 1024, Mediana(scarico) * 1000,
                Mediana(nudo) * 1000, Mediana(ricezione) * 1000, Mediana(lettura) * 1000, Mediana(comando) * 1000,
                Mediana(rapporti), Mediana(proprio), Mediana(ricezioni), Mediana(aCurl), g.scarico.size());
  }
}

// A value of /proc/self/status, in KB.
long StatoKb(const char* chiave) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith(chiave)) return riga.mid(int(std::strlen(chiave))).trimmed().split(' ').value(0).toLong();
  return -1;
}

const char* const kMisure[] = {"scarico", "ricezione", "nuda"};

int MemoriaUna(int s, int volte, const QString& cosa) {
  Banco& banco = IlBanco();
  const auto lavoro = [&] {
    if (cosa == kMisure[0]) banco.scarica(s);
    else if (cosa == kMisure[1]) banco.ricevi(s);
    else banco.leggi(s);
  };
  // The process warmed up by the same work on a few bytes, then by a request of a few bytes to the
  // server measured (each server has a certificate of its own): what a first request loads once
  // (the network and its encryption, the roots it trusts, the code) is not the reply's.
  banco.usa(0);
  lavoro();
  banco.usa(volte);
  banco.saluta();
  // What the warm-up freed goes back to the system: the reply does not grow into it unseen.
  malloc_trim(0);
  QFile azzera(QStringLiteral("/proc/self/clear_refs"));
  if (!azzera.open(QIODevice::WriteOnly) || azzera.write("5") != 1) Fallito(QStringLiteral("clear_refs"));
  azzera.close();
  const long prima = StatoKb("VmRSS:");
  lavoro();
  const long picco = StatoKb("VmHWM:");
  std::printf("MEMORIA %lld %ld %ld\n", static_cast<long long>(Risposta(s, volte).size()), prima, picco);
  return 0;
}

// For a profiler (valgrind --tool=callgrind --toggle-collect='*LavoroMisurato*'): one piece of the
// work measured alone.
[[gnu::noinline]] void LavoroMisurato(Banco& banco, int s, const QByteArray& risposta, bool nudo) {
  if (nudo) banco.nudo(risposta);
  else banco.proprio(s, risposta);
}

// The download's steps after its receipt against the bare work, on the reply held in memory, in
// turns; with cosa, only that one, `giri` times.
int Proprio(int s, int volte, int giri, const QString& cosa) {
  Banco& banco = IlBanco();
  banco.chiedi(volte);
  const QByteArray risposta = Risposta(s, volte);
  if (!cosa.isEmpty()) {
    for (int i = 0; i < giri; ++i) LavoroMisurato(banco, s, risposta, cosa == QLatin1String("nudo"));
    return 0;
  }
  std::vector<double> proprio[2], nudo[2], rapporti[2];
  for (int i = 0; i <= giri; ++i) {
    Tempo p, n;
    const auto P = [&] { p = Misura([&] { LavoroMisurato(banco, s, risposta, false); }); };
    const auto N = [&] { n = Misura([&] { LavoroMisurato(banco, s, risposta, true); }); };
    if (i % 2) P(), N();
    else N(), P();
    if (i == 0) continue;  // the first turn warms up
    for (int k = 0; k < 2; ++k) {
      const double a = k ? p.cpu : p.muro, b = k ? n.cpu : n.muro;
      proprio[k].push_back(a);
      nudo[k].push_back(b);
      rapporti[k].push_back(a / b);
    }
  }
  for (int k = 0; k < 2; ++k)
    std::printf("%-9s %4dx %-5s own work %8.1f ms  bare %8.1f ms  own/bare %5.2f  (%d turns)\n", kNomi[s], volte,
                k ? "CPU" : "clock", Mediana(proprio[k]) * 1000, Mediana(nudo[k]) * 1000, Mediana(rapporti[k]), giri);
  return 0;
}

int Memoria() {
  std::printf("%-9s %5s %10s %11s   %-28s %-28s %-28s\n", "", "", "", "", "download", "receipt alone",
              "bare read");
  std::printf("%-9s %5s %10s %11s", "download", "size", "reply KB", "RSS before");
  for (int i = 0; i < 3; ++i) std::printf("   %13s %12s", "peak growth", "/reply");
  std::printf("\n");
  // Size 0x: a reply of a few bytes, whose growth is what any transfer costs beside its reply.
  for (int volte : {0, 1, 10, 100})
    for (int s = 0; s < 3; ++s) {
      for (int m = 0; m < 3; ++m) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria-una"), QString::number(s),
                                                          QString::number(volte), QLatin1String(kMisure[m])});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) Fallito(QStringLiteral("measure failed"));
        const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        const double kb = v.value(1).toDouble() / 1024, prima = v.value(2).toDouble(),
                     crescita = v.value(3).toDouble() - prima;
        if (m == 0) std::printf("%-9s %4dx %10.1f %9.1fMB", kNomi[s], volte, kb, prima / 1024);
        std::printf("   %10.0f KB %12.2f", crescita, crescita / kb);
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.value(1) == "--server") return Server(args.value(2).toInt(), args.value(3));
  if (args.value(1) == "--memoria") return Memoria();
  if (args.value(1) == "--proprio") {
    const int esito = Proprio(args.value(2).toInt(), args.value(3).toInt(), args.value(4).toInt(), args.value(5));
    gBanco.reset();
    return esito;
  }
  int esito = 0;
  if (args.value(1) == "--memoria-una") {
    esito = MemoriaUna(args.value(2).toInt(), args.value(3).toInt(), args.value(4));
  } else {
    Registra();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Tabella("By the clock", &Tempo::muro);
    Tabella("By the CPU time of the process", &Tempo::cpu);
    benchmark::Shutdown();
  }
  gBanco.reset();  // its servers stop while the application still runs
  return esito;
}
