// The demo region server as scripts/run.sh starts it, stopped and started again on one installation
// folder: like the region's server, it never hands that installation a number twice, and hands out
// none it cannot read or keep in its number file.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <QFile>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shared/globals.h"
#include "support/installazione.h"
#include "transmission/canale_server.h"
#include "transmission/numero_domanda.h"

namespace {

const char kContatore[] = "server_regionale_demo.nreg";
const QByteArray kRichiesta = "gruppo=A&codice=101&compo=&applicativo=VESTRAMIL&email=";

class ServerDemo : public test::InstallazioneTest {
 protected:
  void TearDown() override { ferma(); }

  // The demo on the test installation's folder, listening; the start-up's account read from the
  // settings it wrote.
  void avvia() {
    avviaSu(demo);
    ASSERT_TRUE(demo.waitForStarted());
    while (!demo.canReadLine()) ASSERT_TRUE(demo.waitForReadyRead(30000)) << demo.readAllStandardError().toStdString();
    ASSERT_TRUE(demo.readLine().startsWith("PRONTO "));
    gCredenzialiServer = DecodificaXor(leggi(QStringLiteral("CONNESSIONE"), QStringLiteral("PWD")), ChiaveXor());
  }
  void avviaSu(QProcess& processo) {
    processo.start(QStringLiteral(VESTRAMIL_SERVER_DEMO), {QStringLiteral("--folder"), home.path()});
  }
  void ferma() {
    if (demo.state() == QProcess::NotRunning) return;
    demo.terminate();
    demo.waitForFinished();
  }
  int numero() {
    CanaleServer inet{StileErrore::NumeroDomanda};
    inet.RichiestaServer(Scambio::NumeroDomanda, kRichiesta);
    EXPECT_TRUE(inet.RispostaCompleta) << inet.Risposta.toStdString();
    return NumeroDomandaDaRisposta(inet.Risposta).value_or(0);
  }
  // A request the demo refuses: the user reads its status, and no number arrives.
  void rifiutato() {
    ui->expectMessage(ui::vbOK);
    CanaleServer inet{StileErrore::NumeroDomanda};
    inet.RichiestaServer(Scambio::NumeroDomanda, kRichiesta);
    EXPECT_FALSE(inet.RispostaCompleta) << inet.Risposta.toStdString();
    EXPECT_EQ(inet.CodiceErrore, 500);
    EXPECT_EQ(ui->pending(), 0);
    ASSERT_FALSE(ui->messages().isEmpty());
    EXPECT_EQ(ui->messages().last(), "Si è verificato un errore: 500 : Internal Server Error");
  }

  QProcess demo;
};

TEST_F(ServerDemo, NeverHandsOutANumberTwiceAcrossRestarts) {
  avvia();
  EXPECT_EQ(numero(), 101);
  EXPECT_EQ(numero(), 102);
  ferma();
  avvia();
  EXPECT_EQ(numero(), 103);
  ferma();
  avvia();
  EXPECT_EQ(numero(), 104);
}

// Only a missing file starts the count again: one it cannot read as the next number, or a count
// past the last application number (16-bit), is refused at every request and left as it is.
TEST_F(ServerDemo, DamagedOrSpentCountIsRefusedAndKept) {
  for (const QByteArray contenuto : {"abc", "", "104x", "99999999999", "2147483647", "0", "-5", "32768\n"}) {
    SCOPED_TRACE(contenuto.toStdString());
    home.write(kContatore, contenuto);
    avvia();
    rifiutato();
    rifiutato();
    ferma();
    EXPECT_EQ(home.read(kContatore), contenuto);
  }
}

TEST_F(ServerDemo, LastApplicationNumberIsHandedOutOnce) {
  home.write(kContatore, "32767\n");
  avvia();
  EXPECT_EQ(numero(), 32767);
  rifiutato();
  ferma();
  avvia();
  rifiutato();
  EXPECT_EQ(home.read(kContatore), "32768\n");
}

// A second server would count on the same file: it does not start, and says why. The first goes
// on counting; once it is gone (killed, its lock left behind) a server starts there again.
TEST_F(ServerDemo, SecondServerOnTheFolderDoesNotStart) {
  avvia();
  EXPECT_EQ(numero(), 101);
  QProcess secondo;
  avviaSu(secondo);
  ASSERT_TRUE(secondo.waitForFinished(30000));
  EXPECT_EQ(secondo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(secondo.exitCode(), 1);
  EXPECT_EQ(secondo.readAllStandardOutput(), "");
  EXPECT_EQ(QString::fromUtf8(secondo.readAllStandardError()),
            QStringLiteral("server_regionale_demo: non avviato: un altro server regionale di prova (processo %1) usa "
                           "già questa cartella e il suo contatore delle domande (%2): fermarlo prima di avviarne "
                           "un altro.\n")
                .arg(demo.processId())
                .arg(home.file(kContatore)));
  EXPECT_EQ(numero(), 102);
  demo.kill();
  demo.waitForFinished();
  avvia();
  EXPECT_EQ(numero(), 103);
}

// Servers started at once on one folder, on a fresh folder and on the lock a killed server left: one
// starts, each of the others names it as the living server, whatever moment it looked at the lock.
TEST_F(ServerDemo, ServersStartedAtOnceNameTheOneThatStarted) {
  constexpr int kRound = 20, kServer = 3;
  for (int giro = 0; giro < kRound; ++giro) {
    SCOPED_TRACE(giro);
    const auto ferma = [](QProcess* p) {
      p->kill();
      p->waitForFinished();
      delete p;
    };
    std::vector<std::unique_ptr<QProcess, decltype(ferma)>> server;
    for (int i = 0; i < kServer; ++i) server.emplace_back(new QProcess, ferma);
    for (auto& p : server) avviaSu(*p);
    QProcess* vincitore = nullptr;
    QStringList rifiuti;
    for (auto& p : server) {
      ASSERT_TRUE(p->waitForStarted());
      const QDeadlineTimer limite(30000);
      while (p->state() != QProcess::NotRunning && !p->canReadLine() && !limite.hasExpired()) p->waitForReadyRead(50);
      if (p->canReadLine() && p->readLine().startsWith("PRONTO ")) {
        EXPECT_EQ(vincitore, nullptr) << "two servers started";
        vincitore = p.get();
        continue;
      }
      ASSERT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(30000));
      EXPECT_EQ(p->exitCode(), 1);
      rifiuti << QString::fromUtf8(p->readAllStandardError());
    }
    ASSERT_NE(vincitore, nullptr) << rifiuti.join(u'|').toStdString();
    const QString atteso =
        QStringLiteral("server_regionale_demo: non avviato: un altro server regionale di prova (processo %1) usa "
                       "già questa cartella e il suo contatore delle domande (%2): fermarlo prima di avviarne "
                       "un altro.\n")
            .arg(vincitore->processId())
            .arg(home.file(kContatore));
    for (const QString& r : rifiuti) EXPECT_EQ(r.toStdString(), atteso.toStdString());
    // Every other round the winner is killed: the next round starts on the lock it left.
    if (giro % 2) vincitore->kill();
    else vincitore->terminate();
    vincitore->waitForFinished();
  }
}

// Where the server cannot write (a read-only folder, a full disk), the lock a killed server left
// there is not taken for another server's: that server, gone, is not named; the folder is said not
// to be writable. Once it is, the server starts and goes on counting.
TEST_F(ServerDemo, AFolderItCannotWriteIsSaidSoNotAnotherServer) {
  avvia();
  EXPECT_EQ(numero(), 101);
  demo.kill();  // its lock stays behind
  demo.waitForFinished();
  ASSERT_TRUE(QFile::exists(home.file(QString::fromLatin1(kContatore) + ".lock")));

  // The permissions hold for this user too: root is kept from writing past them.
  const auto senzaScavalcare = [] {
    if (::geteuid() == 0) ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  };
  const auto discoPieno = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit pieno{1, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &pieno);
  };
  const QFileDevice::Permissions permessi = QFile::permissions(home.path());
  const std::unique_ptr<void, std::function<void(void*)>> rimetti(&demo, [&](void*) {
    QFile::setPermissions(home.path(), permessi);
  });
  const struct {
    const char* caso;
    std::function<void()> figlio;
    QFileDevice::Permissions cartella;
  } casi[] = {
      {"read-only folder", senzaScavalcare, QFileDevice::ReadOwner | QFileDevice::ExeOwner},
      {"full disk", discoPieno, permessi},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    ASSERT_TRUE(QFile::setPermissions(home.path(), c.cartella));
    if (c.cartella != permessi) {
      QProcess prova;
      prova.setChildProcessModifier(c.figlio);
      prova.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral(": > \"$1/prova\""),
                                              QStringLiteral("sh"), home.path()});
      ASSERT_TRUE(prova.waitForFinished(30000));
      if (prova.exitCode() == 0) {
        QFile::setPermissions(home.path(), permessi);
        GTEST_SKIP() << "this user writes into a read-only folder";
      }
    }
    QProcess secondo;
    secondo.setChildProcessModifier(c.figlio);
    avviaSu(secondo);
    ASSERT_TRUE(secondo.waitForFinished(30000));
    ASSERT_TRUE(QFile::setPermissions(home.path(), permessi));
    EXPECT_EQ(secondo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(secondo.exitCode(), 1);
    EXPECT_EQ(secondo.readAllStandardOutput(), "");
    EXPECT_EQ(secondo.readAllStandardError().toStdString(),
              QStringLiteral("server_regionale_demo: non avviato: la cartella %1 non si può scrivere (sola lettura o "
                             "disco pieno): impossibile creare il blocco del contatore delle domande (%2).\n")
                  .arg(home.path(), home.file(QString::fromLatin1(kContatore) + ".lock"))
                  .toStdString());
  }
  avvia();
  EXPECT_EQ(numero(), 102);
}

// A lock left empty (a crash while it was written) is nobody's: a server takes it. One that a living
// process holds without saying who it is names no process: the server says what stops it and what
// to do, and starts once it is let go.
TEST_F(ServerDemo, AnUnreadableLockIsSaidSo) {
  const QString blocco = home.file(QString::fromLatin1(kContatore) + ".lock");
  home.write(QString::fromLatin1(kContatore) + ".lock", "");
  avvia();
  EXPECT_EQ(numero(), 101);
  ferma();

  QFile tenuto(blocco);
  ASSERT_TRUE(tenuto.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(::flock(tenuto.handle(), LOCK_EX | LOCK_NB), 0);
  QProcess secondo;
  avviaSu(secondo);
  ASSERT_TRUE(secondo.waitForFinished(30000));
  EXPECT_EQ(secondo.exitCode(), 1);
  EXPECT_EQ(secondo.readAllStandardError().toStdString(),
            QStringLiteral("server_regionale_demo: non avviato: il blocco %1 del contatore delle domande non si legge: "
                           "toglierlo, se nessun server regionale di prova usa questa cartella.\n")
                .arg(blocco)
                .toStdString());
  tenuto.close();
  avvia();
  EXPECT_EQ(numero(), 102);
}

// A full disk while the count is written: the number is refused and the file keeps the count, so
// the number comes once the disk has room, and after a restart the count goes on.
TEST_F(ServerDemo, FullDiskRefusesTheNumberAndKeepsTheCount) {
  // A file too big is then a failed write, not the end of the server.
  demo.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_IGN); });
  avvia();
  EXPECT_EQ(numero(), 101);
  rlimit limite{};
  ASSERT_EQ(::prlimit(demo.processId(), RLIMIT_FSIZE, nullptr, &limite), 0);
  const rlimit pieno{2, limite.rlim_max};
  ASSERT_EQ(::prlimit(demo.processId(), RLIMIT_FSIZE, &pieno, nullptr), 0);
  rifiutato();
  EXPECT_EQ(home.read(kContatore), "102\n");
  ASSERT_EQ(::prlimit(demo.processId(), RLIMIT_FSIZE, &limite, nullptr), 0);
  EXPECT_EQ(numero(), 102);
  ferma();
  avvia();
  EXPECT_EQ(numero(), 103);
}

}  // namespace
