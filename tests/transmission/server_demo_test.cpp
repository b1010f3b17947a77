// The demo region server as scripts/run.sh starts it, stopped and started again on one installation
// folder: like the region's server, it never hands that installation a number twice.
#include <gtest/gtest.h>

#include <QProcess>

#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shared/globals.h"
#include "support/installazione.h"
#include "transmission/canale_server.h"
#include "transmission/numero_domanda.h"

namespace {

class ServerDemo : public test::InstallazioneTest {
 protected:
  void TearDown() override { ferma(); }

  // The demo on the test installation's folder, listening; the start-up's account read from the
  // settings it wrote.
  void avvia() {
    demo.start(QStringLiteral(VESTRAMIL_SERVER_DEMO), {QStringLiteral("--folder"), home.path()});
    ASSERT_TRUE(demo.waitForStarted());
    while (!demo.canReadLine()) ASSERT_TRUE(demo.waitForReadyRead(30000)) << demo.readAllStandardError().toStdString();
    ASSERT_TRUE(demo.readLine().startsWith("PRONTO "));
    gCredenzialiServer = DecodificaXor(leggi(QStringLiteral("CONNESSIONE"), QStringLiteral("PWD")), ChiaveXor());
  }
  void ferma() {
    if (demo.state() == QProcess::NotRunning) return;
    demo.terminate();
    demo.waitForFinished();
  }
  int numero() {
    CanaleServer inet{StileErrore::NumeroDomanda};
    inet.RichiestaServer(Scambio::NumeroDomanda, "gruppo=A&codice=101&compo=&applicativo=VESTRAMIL&email=");
    EXPECT_TRUE(inet.RispostaCompleta) << inet.Risposta.toStdString();
    return NumeroDomandaDaRisposta(inet.Risposta).value_or(0);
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

}  // namespace
