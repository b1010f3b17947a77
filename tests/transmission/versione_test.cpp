#include <gtest/gtest.h>

#include <QFile>

#include "support/installazione.h"
#include "transmission/canale_server.h"
#include "transmission/connessione.h"
#include "transmission/controlla_versione.h"

using test::FakeRegionServer;
using Mode = FakeRegionServer::Mode;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so server() is called again before every body
// that uses this class.
class Versione : public test::InstallazioneTest {
 protected:
  void SetUp() override { server(); }
};

// One row of the reply table: the raw reply, the version that claims to be running, and the result
// and box that must follow.
struct CasoRisposta {
  const char* risposta;
  const char* versione;
  bool esito;
  const char* messaggio;  // "" when no box is shown
  int icona;
};

TEST_F(Versione, RepliesOfTheServerInBothWindows) {
  // In these replies the first field is the lowest version accepted and the second the newest.
  // Running 1.0.9 against "1.0.10#2.0.0#X#" is refused because 9 is below 10, while 2.0.9 against
  // "1.0.0#2.0.10#X#" only warns and still returns true. The third field picks the outcome: M
  // shows the fourth field and goes on, A shows it and stops, S stops with a fixed text. An empty
  // reply passes silently.
  const CasoRisposta casi[] = {
      // Versions compare as numbers: 2.0.10 is newer than 2.0.9.
      {"1.0.0#2.0.9#X#", "2.0.10", true, "", 0},
      {"1.0.0#2.0.10#X#", "2.0.9", true, " ) non è la più recente.\r\nSi consiglia di scaricare da Internet la nuova versione: 2.0.10\r\nLa trasmissione avverrà comunque.", ui::vbExclamation},
      {"1.0.10#2.0.0#X#", "1.0.9", false, "La presente versione dell'applicativo ( 1.0.9 ) non è autorizzata a trasmettere.\r\nScaricare da Internet la nuova versione: 2.0.0", ui::vbCritical},
      {"1.0.0#1.0.0#M#Avviso agli operatori!", "1.0.0", true, "Avviso agli operatori!", ui::vbInformation},
      {"1.0.0#1.0.0#S#", "1.0.0", false, "La presente versione dell'applicativo ( 1.0.0 ) non è più gestita dalla Regione.\r\nImpossibile effettuare la trasmissione, per ulteriori informazioni contattare il servizio di assistenza ORVEK.", ui::vbExclamation},
      {"1.0.0#1.0.0#A#Trasmissioni chiuse#", "1.0.0", false, "Trasmissioni chiuse", ui::vbCritical},
      {"", "1.0.0", true, "", 0},
  };
  for (StileErrore stile : {StileErrore::Trasmis, StileErrore::FrmInet}) {
    for (const CasoRisposta& c : casi) {
      SCOPED_TRACE(std::string(c.risposta) + " / " + c.versione);
      ui->clear();
      server().setMode(FakeRegionServer::kVersione, Mode::Custom, c.risposta);
      if (*c.messaggio) ui->expectMessage(ui::vbOK, c.messaggio);
      CanaleServer inet(stile);
      EXPECT_EQ(ControllaVersione(inet, c.versione), c.esito);
      EXPECT_EQ(ui->pending(), 0);
      // The icon is compared only for boxes that were recorded, so a row without a message makes
      // no comparison here.
      for (const auto& call : ui->calls()) {
        if (call.kind == "message") {
          EXPECT_EQ(call.flags, c.icona);
        }
      }
      EXPECT_EQ(server().received.last().body, "applicativo=VESTRAMIL&anno=2012");
    }
  }
  EXPECT_EQ(gServizio, "servizi/versione");
}

TEST_F(Versione, RefusalAndHtmlPageDifferBetweenTheWindows) {
  // A refusal, in any letter case.
  server().setMode(FakeRegionServer::kVersione, Mode::Custom, "errore: applicativo sconosciuto");
  // The send dialog quotes the server's text and names the service; the upload window reports the
  // same refusal as a plain connection error.
  ui->expectMessage(ui::vbOK, "Operazione non riuscita (servizio: servizi/versione). Il server ha restituito il "
                              "seguente messaggio di errore: \r\n\r\nerrore: applicativo sconosciuto\r\n\r\n");
  CanaleServer trasmis(StileErrore::Trasmis);
  EXPECT_FALSE(ControllaVersione(trasmis, "1.0.0"));
  ui->expectMessage(ui::vbOK, "Errore di connessione al server. Si consiglia di riprovare in un secondo momento.");
  CanaleServer frmInet(StileErrore::FrmInet);
  EXPECT_FALSE(ControllaVersione(frmInet, "1.0.0"));
  EXPECT_EQ(ui->pending(), 0);

  // An HTML page without the word: shown as text in the send dialog, read as fields in the upload.
  const QByteArray pagina = "<html><body>Servizio in manutenzione</body></html>";
  server().setMode(FakeRegionServer::kVersione, Mode::Custom, pagina);
  ui->clear();
  ui->expectMessage(ui::vbOK, "Si è verificato un errore sul server 127.0.0.1:");
  EXPECT_FALSE(ControllaVersione(trasmis, "1.0.0"));
  EXPECT_EQ(ui->callsOf("textfile"), QStringList{home.file("ErrServer.html")});
  EXPECT_TRUE(ui->callsOf("url").isEmpty());
  EXPECT_EQ(home.read("ErrServer.html"), pagina + "\r\n");
  ui->clear();
  // The page holds no '#', so all of it is the first field. Text that is not a number compares as
  // equal to a version, so nothing refuses or warns.
  EXPECT_TRUE(ControllaVersione(frmInet, "1.0.0"));
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(Versione, FailedTransfers) {
  // Untrusted certificate: only the state handler's box, in both windows.
  nonFidato();
  for (StileErrore stile : {StileErrore::Trasmis, StileErrore::FrmInet}) {
    ui->clear();
    ui->expectMessage(ui::vbOK, "12045");
    CanaleServer inet(stile);
    EXPECT_FALSE(ControllaVersione(inet, "1.0.0"));
    // A single box means the window adds no message of its own after the state handler's.
    EXPECT_EQ(ui->messages().size(), 1);
  }
  // The record is cleared at the start of each pass, so this reads the box of the last one, the
  // upload window.
  EXPECT_TRUE(ui->messages()[0].contains("server sicuro 127.0.0.1"));
  // Trust has to be restored first, or the next call would fail on the certificate instead of
  // reaching the stall.
  server().writeTrust(home.path());

  // A stalled server: the handler's box, then the window's own.
  server().setMode(FakeRegionServer::kVersione, Mode::Stall);
  ui->clear();
  ui->expectMessage(ui::vbOK, "12002");
  ui->expectMessage(ui::vbOK, "Errore di connessione al server (server: 127.0.0.1:");
  CanaleServer trasmis(StileErrore::Trasmis);
  // Set before the call so that the stalled request gives up after 300 ms.
  trasmis.timeoutMs = 300;
  EXPECT_FALSE(ControllaVersione(trasmis, "1.0.0"));
  EXPECT_EQ(ui->pending(), 0);
}

// A server that answers with an error status and its own HTML page (a maintenance page, a failing
// application): the send dialog shows the server's page, as for a page sent with 200; a status
// without a page is a failed transfer. The upload window's check shows no page: the status fails it.
TEST_F(Versione, AnErrorStatusWithAPageShowsTheServersPageInTheSendDialog) {
  const QString connessione = "Errore di connessione al server (server: 127.0.0.1:" + QString::number(server().port()) +
                              ", servizio: servizi/versione). Riprovare in un secondo momento, oppure contattare il "
                              "servizio di assistenza ORVEK riportando questo messaggio.";
  for (const test::RispostaDiErrore& r : test::RisposteDiErrore()) {
    SCOPED_TRACE(r.stato);
    const QString stato = "Si è verificato un errore in trasmissione, " + QString::number(r.stato) + " : " + r.motivo;
    // Without a page two boxes are due, the status and then the connection error; with a page,
    // just the one built from it. The size of this list is also the number of boxes announced to
    // preparaRispostaDiErrore.
    const QStringList trasmis = r.pagina.isEmpty() ? QStringList{stato + " (servizio: servizi/versione)", connessione}
                                                   : QStringList{testoPaginaServer("servizi/versione")};
    preparaRispostaDiErrore(FakeRegionServer::kVersione, r, trasmis.size());
    CanaleServer inetTrasmis(StileErrore::Trasmis);
    EXPECT_FALSE(ControllaVersione(inetTrasmis, "1.0.0"));
    EXPECT_EQ(ui->messages(), trasmis);
    verificaPaginaServer(r.pagina);

    // Drops the send dialog's boxes and file calls, which would otherwise count in the upload
    // window's checks below.
    ui->clear();
    ui->expectMessage(ui::vbOK);
    ui->expectMessage(ui::vbOK);
    CanaleServer frmInet(StileErrore::FrmInet);
    EXPECT_FALSE(ControllaVersione(frmInet, "1.0.0"));
    // The same two boxes are due whether or not the reply has a page, and here the status text
    // carries no service name.
    EXPECT_EQ(ui->messages(),
              (QStringList{stato, "Errore di connessione al server. Si consiglia di riprovare in un secondo momento."}));
    EXPECT_TRUE(ui->callsOf("textfile").isEmpty());
  }
}

// Fields count from 1, and a closing separator opens no further field. Asking past the end yields
// the last field, so field 4 of "a#bb#" is "bb", while an empty field inside the text stays empty.
TEST(EstraiCampo, Fields) {
  EXPECT_EQ(EstraiCampo("a#bb#", '#', 4), "bb");
  EXPECT_EQ(EstraiCampo("a#bb", '#', 2), "bb");
  EXPECT_EQ(EstraiCampo("a#bb", '#', 1), "a");
  EXPECT_EQ(EstraiCampo("", '#', 3), "");
  EXPECT_EQ(EstraiCampo("##x", '#', 2), "");
}

// The result is 1, -1 or 0 as the first version is newer, older or equal. Parts compare as
// numbers, so 1.9.9 is older than 1.10.0, and a missing part counts as zero. Empty or non-numeric
// text on the right gives 0, which lets a reply without versions pass.
TEST(ConfrontaVersioni, AsNumbers) {
  EXPECT_EQ(ConfrontaVersioni("2.0.10", "2.0.9"), 1);
  EXPECT_EQ(ConfrontaVersioni("1.9.9", "1.10.0"), -1);
  EXPECT_EQ(ConfrontaVersioni("1.0", "1.0.0"), 0);
  EXPECT_EQ(ConfrontaVersioni("1.0.0", ""), 0);
  EXPECT_EQ(ConfrontaVersioni("1.0.0", "<html>"), 0);
}

}  // namespace
