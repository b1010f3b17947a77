#include <gtest/gtest.h>

#include <QTest>

#include "platform/net/form_body.h"
#include "shared/decodifica_xor.h"
#include "support/avvisi_qt.h"
#include "support/installazione.h"
#include "transmission/canale_server.h"
#include "transmission/connessione.h"

using test::FakeRegionServer;
using Mode = FakeRegionServer::Mode;

namespace {

struct Caso {
  Scambio scambio;
  const char* percorso;
  const char* account;
  StileErrore stile;
  bool htmlRisposto;  // whether the server's HTML error page passes the exchange's own test
};

const Caso kCasi[] = {
    {Scambio::Versione, FakeRegionServer::kVersione, "", StileErrore::FrmInet, false},
    {Scambio::NumeroDomanda, FakeRegionServer::kNumeroDomanda, FakeRegionServer::kAccount, StileErrore::NumeroDomanda, true},
    {Scambio::Upload, FakeRegionServer::kUpload, FakeRegionServer::kAccountUpload, StileErrore::FrmInet, false},
    {Scambio::Anagrafica, FakeRegionServer::kAnagrafica, "", StileErrore::Installazione, true},
    {Scambio::Tabelle, FakeRegionServer::kTabelle, "", StileErrore::Installazione, true},
    {Scambio::Aziende, FakeRegionServer::kAziende, FakeRegionServer::kAccount, StileErrore::FrmInet, false},
    {Scambio::Assistenza, FakeRegionServer::kAssistenza, FakeRegionServer::kAccount, StileErrore::FrmInet, false},
};

class Richieste : public test::InstallazioneTest {
 protected:
  void SetUp() override { server(); }

  // A failed transfer with its code, as the window's state handler reports it: the installation
  // keeps the text as its reply, the others show it in their box.
  void Fallito(const Caso& c, const CanaleServer& inet, const QString& codice) {
    EXPECT_FALSE(inet.RispostaCompleta);
    EXPECT_FALSE(inet.Risposto(c.scambio));
    EXPECT_EQ(QString::number(inet.CodiceErrore), codice);
    switch (c.stile) {
      case StileErrore::Installazione:
        EXPECT_TRUE(inet.Risposta.startsWith("Si è verificato un errore in trasmissione, " + codice + " : "));
        EXPECT_TRUE(ui->messages().isEmpty());
        break;
      case StileErrore::NumeroDomanda:
        ASSERT_EQ(ui->messages().size(), 1);
        EXPECT_TRUE(ui->messages()[0].startsWith("Si è verificato un errore: " + codice + " : "));
        EXPECT_EQ(ui->calls().back().title, "Errore");
        break;
      default:
        ASSERT_EQ(ui->messages().size(), 1);
        EXPECT_TRUE(ui->messages()[0].startsWith("Si è verificato un errore in trasmissione, " + codice + " : "));
        EXPECT_EQ(ui->calls().back().title, "Errore di trasmissione");
    }
  }
};

TEST_F(Richieste, EveryExchangeAnsweredRefusedOrGivenAnHtmlPage) {
  for (const Caso& c : kCasi) {
    SCOPED_TRACE(c.percorso);
    CanaleServer inet(c.stile);
    inet.RichiestaServer(c.scambio, "a=1&b=due");
    EXPECT_TRUE(inet.RispostaCompleta);
    EXPECT_TRUE(inet.Risposto(c.scambio)) << inet.Risposta.toStdString();
    ASSERT_FALSE(server().received.isEmpty());
    const auto& got = server().received.last();
    EXPECT_EQ(got.path, c.percorso);
    EXPECT_EQ(got.account, c.account);
    EXPECT_EQ(got.body, "a=1&b=due");
    const bool intestazioni = c.scambio != Scambio::Upload;
    EXPECT_EQ(got.headers.value("content-type") == "application/x-www-form-urlencoded", intestazioni);
    EXPECT_EQ(got.headers.value("proxy-connection") == "Keep-Alive", intestazioni);
    EXPECT_EQ(gUrl.contains('@'), *c.account != 0);

    server().setMode(c.percorso, Mode::Refuse);
    inet.RichiestaServer(c.scambio, "a=1");
    EXPECT_TRUE(inet.RispostaCompleta);
    if (c.scambio != Scambio::NumeroDomanda) {
      EXPECT_FALSE(inet.Risposto(c.scambio)) << inet.Risposta.toStdString();
    }
    EXPECT_TRUE(inet.TestoRisposta().startsWith("ERRORE"));

    server().setMode(c.percorso, Mode::Html);
    inet.RichiestaServer(c.scambio, "a=1");
    EXPECT_TRUE(inet.RispostaCompleta);
    EXPECT_EQ(inet.Risposto(c.scambio), c.htmlRisposto);
    EXPECT_EQ(inet.CodiceErrore, 0);
  }
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(Richieste, TimeoutAndUntrustedCertificateAreFailedTransfers) {
  for (const Caso& c : kCasi) {
    SCOPED_TRACE(c.percorso);
    ui->clear();
    server().setMode(c.percorso, Mode::Stall);
    CanaleServer inet(c.stile);
    inet.timeoutMs = 300;
    if (c.stile != StileErrore::Installazione) ui->expectMessage(ui::vbOK, "12002");
    inet.RichiestaServer(c.scambio, "a=1");
    Fallito(c, inet, "12002");
  }
  server().resetModes();
  nonFidato();
  ui->clear();
  ui->expectMessage(ui::vbOK, "12045");
  CanaleServer inet(StileErrore::FrmInet);
  inet.RichiestaServer(Scambio::Upload, "x");
  EXPECT_EQ(inet.CodiceErrore, 12045);
  ASSERT_EQ(ui->messages().size(), 1);
  EXPECT_EQ(ui->messages()[0].section("\r\n", 2, 2),
            "E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro 127.0.0.1:" +
                QString::number(server().port()) + ".");
}

// A reply cut short, or with any status but 200, fails every exchange whatever its body would have
// passed for: nothing of it is read.
TEST_F(Richieste, CutShortAndNon200RepliesFailEveryExchange) {
  const QByteArray corpo = "1.0.0#1.0.0#X#Trasmissione completata con successo\r\n" +
                           FakeRegionServer::package({{"oper.tx1", {"#A#"}}, {"compo.tx1", {}}, {"sediocc.tx1", {}},
                                                      {"sediutil.tx1", {}}, {"corsipre.tx1", {}}});
  const QByteArray intera = FakeRegionServer::reply(200, "OK", corpo);
  const struct {
    QByteArray risposta;
    const char* codice;
  } risposte[] = {
      {intera.chopped(corpo.size() / 2), "12030"},
      {FakeRegionServer::chunked(corpo, false), "12030"},
      {FakeRegionServer::reply(500, "Internal Server Error", corpo), "500"},
      {FakeRegionServer::reply(404, "Not Found", corpo), "404"},
  };
  for (const Caso& c : kCasi) {
    for (const auto& r : risposte) {
      SCOPED_TRACE(std::string(c.percorso) + " " + r.codice);
      ui->clear();
      server().setMode(c.percorso, Mode::Raw, r.risposta);
      CanaleServer inet(c.stile);
      if (c.stile != StileErrore::Installazione) ui->expectMessage(ui::vbOK, r.codice);
      inet.RichiestaServer(c.scambio, "a=1");
      Fallito(c, inet, r.codice);
    }
    // The whole reply passes the exchange's own test.
    server().setMode(c.percorso, Mode::Raw, intera);
    CanaleServer inet(c.stile);
    inet.RichiestaServer(c.scambio, "a=1");
    EXPECT_TRUE(inet.Risposto(c.scambio)) << c.percorso;
  }
}

// A page sent with an error status is the reply of the exchanges that show the server's error page
// (the send dialog's version check, the support request), when it came whole within their limits;
// every other exchange, the downloads among them, fails on the status as before.
TEST_F(Richieste, AnErrorPageReachesOnlyTheExchangesThatShowIt) {
  const QByteArray pagina = "<html><head><title>503</title></head><body>Manutenzione in corso</body></html>";
  const QByteArray risposta = FakeRegionServer::reply(503, "Service Unavailable", pagina);
  QList<Caso> casi(std::begin(kCasi), std::end(kCasi));
  casi.append({Scambio::Versione, FakeRegionServer::kVersione, "", StileErrore::Trasmis, false});
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.percorso) + (c.stile == StileErrore::Trasmis ? " (send dialog)" : ""));
    ui->clear();
    server().setMode(c.percorso, Mode::Raw, risposta);
    CanaleServer inet(c.stile);
    const bool mostra = inet.MostraPaginaErrore(c.scambio);
    EXPECT_EQ(mostra, c.scambio == Scambio::Assistenza || c.stile == StileErrore::Trasmis);
    if (!mostra && c.stile != StileErrore::Installazione) ui->expectMessage(ui::vbOK, "503 : Service Unavailable");
    inet.RichiestaServer(c.scambio, "a=1");
    if (mostra) {
      EXPECT_TRUE(inet.RispostaCompleta);
      EXPECT_EQ(inet.CodiceErrore, 0);
      EXPECT_EQ(inet.Risposta, QString::fromLatin1(pagina));
      EXPECT_FALSE(inet.Risposto(c.scambio));
      EXPECT_TRUE(ui->messages().isEmpty());
    } else {
      Fallito(c, inet, "503");
    }
  }

  // Cut short, past the reply limit, or without a page: the status fails the exchange.
  impostaConnessione("MAXKBRISPOSTA", "1");
  const QByteArray grande = "<html>" + QByteArray(1100, 'x') + "</html>";
  const QByteArray senzaPagina[] = {
      risposta.chopped(10),
      FakeRegionServer::reply(503, "Service Unavailable", grande),
      FakeRegionServer::reply(503, "Service Unavailable", "Servizio sospeso"),
  };
  const Caso assistenza = kCasi[6];
  ASSERT_EQ(assistenza.scambio, Scambio::Assistenza);
  for (const QByteArray& r : senzaPagina) {
    SCOPED_TRACE(r.size());
    ui->clear();
    server().setMode(assistenza.percorso, Mode::Raw, r);
    ui->expectMessage(ui::vbOK, "503 : Service Unavailable");
    CanaleServer inet(assistenza.stile);
    inet.RichiestaServer(assistenza.scambio, "a=1");
    Fallito(assistenza, inet, "503");
    EXPECT_EQ(inet.Risposta, "");
  }
}

// Past its size a reply says that it is larger than the program accepts, and gives the limit of the
// exchange's own setting; past its time it is a time-out; both under the time-out's code.
TEST_F(Richieste, RepliesPastTheInstallationsLimitsFailUnderTheTimeoutsCode) {
  // Downloads and the other exchanges have limits of their own.
  impostaConnessione("MAXKBSCARICO", "2");
  impostaConnessione("MAXKBRISPOSTA", "1");
  const QString oltre = "La risposta del server supera la dimensione massima accettata dal programma (%1 KB)";
  struct Limite { Scambio scambio; const char* percorso; Mode modo; int byte; const char* secondi; long codice; QString testo; } casi[] = {
      {Scambio::Tabelle, FakeRegionServer::kTabelle, Mode::Custom, 2048, "", 0, ""},
      {Scambio::Tabelle, FakeRegionServer::kTabelle, Mode::Custom, 2049, "", 12002, oltre.arg(2)},
      {Scambio::Anagrafica, FakeRegionServer::kAnagrafica, Mode::Custom, 2049, "", 12002, oltre.arg(2)},
      {Scambio::Versione, FakeRegionServer::kVersione, Mode::Custom, 1024, "", 0, ""},
      {Scambio::Versione, FakeRegionServer::kVersione, Mode::Custom, 1025, "", 12002, oltre.arg(1)},
      {Scambio::Versione, FakeRegionServer::kVersione, Mode::Trickle, 0, "1", 12002, "Timeout dell'operazione"},
  };
  for (const Limite& c : casi) {
    SCOPED_TRACE(std::string(c.percorso) + " " + std::to_string(c.byte));
    impostaConnessione("MAXSECRISPOSTA", c.secondi);
    server().setMode(c.percorso, c.modo, QByteArray(c.byte, 'x'));
    CanaleServer inet(StileErrore::Installazione);
    inet.RichiestaServer(c.scambio, "a=1");
    EXPECT_EQ(inet.CodiceErrore, c.codice);
    EXPECT_EQ(inet.RispostaCompleta, c.codice == 0);
    if (c.codice) {
      EXPECT_EQ(inet.Risposta, "Si è verificato un errore in trasmissione, 12002 : " + c.testo);
    }
  }
  // A download's error page past its limit fails with its status, and its reply ends once: no
  // warning of Qt's reaches the output, also with events slow to be handled.
  {
    test::AvvisiQt avvisi;
    test::CicloLento lento;
    const QByteArray pagina = FakeRegionServer::reply(503, "Service Unavailable", "<html>" + QByteArray(3000, 'm') + "</html>");
    for (const auto& [scambio, percorso] : {std::pair{Scambio::Tabelle, FakeRegionServer::kTabelle},
                                            std::pair{Scambio::Anagrafica, FakeRegionServer::kAnagrafica}}) {
      for (int volta = 0; volta < 5; ++volta) {
        server().setMode(percorso, Mode::Raw, pagina);
        CanaleServer inet(StileErrore::Installazione);
        inet.RichiestaServer(scambio, "a=1");
        EXPECT_EQ(inet.CodiceErrore, 503);
        EXPECT_EQ(inet.Risposta, "Si è verificato un errore in trasmissione, 503 : Service Unavailable");
      }
    }
    QTest::qWait(200);
    EXPECT_EQ(avvisi.visti(), QStringList());
  }
  // Unusable values take the defaults.
  impostaConnessione("MAXKBRISPOSTA", "molti");
  impostaConnessione("MAXSECSCARICO", "-5");
  EXPECT_EQ(LimitiScambio(Scambio::Versione).byteMassimi, 1 << 20);
  EXPECT_EQ(LimitiScambio(Scambio::Aziende).msMassimi, 600000);
  EXPECT_EQ(LimitiScambio(Scambio::Upload).msMassimi, 1000);
}

TEST(Indirizzi, AccountServerNameAndService) {
  EXPECT_EQ(InserisciCredenziali("https://host/cgi/x", "u:p@"), "https://u:p@host/cgi/x");
  EXPECT_EQ(InserisciCredenziali("", "u:p@"), "u:p@");
  EXPECT_EQ(NomeServer("https://u:p@www.regione.it/servizi/nreg"), "www.regione.it");
  EXPECT_EQ(NomeServer("https://www.regione.it"), "www.regione.it");
  EXPECT_EQ(NomeServer("https://u:p/w?x#y@www.regione.it/servizi/nreg"), "www.regione.it");
  EXPECT_EQ(ServizioDi("https://www.regione.it/servizi/versione"), "servizi/versione");
  EXPECT_EQ(ServizioDi("https://host"), "https://host");
  EXPECT_EQ(IntestazioniRichiesta(),
            "Content-Type: application/x-www-form-urlencoded\r\nProxy-Connection: Keep-Alive\r\n"
            "HTTP: Protocol Version = HTTP/1.1 \r\n");
}

TEST(Messaggi, TransmissionErrorInEachWording) {
  gServizio = "servizi/versione";
  const QString trasmis = MessaggioErroreTrasmissione(12045, "Certificato", "srv.it", StileErrore::Trasmis);
  EXPECT_TRUE(trasmis.startsWith("Si è verificato un errore in trasmissione, 12045 : Certificato (servizio: "
                                 "servizi/versione)\r\n\r\nE' necessario installare il certificato di autorizzazione "
                                 "per l'accesso al server srv.it.\r\nIl certificato e le istruzioni"));
  EXPECT_EQ(MessaggioErroreTrasmissione(12029, "Rifiutata", "srv.it", StileErrore::FrmInet),
            "Si è verificato un errore in trasmissione, 12029 : Rifiutata");
  EXPECT_EQ(MessaggioErroreTrasmissione(12045, "C", "srv.it", StileErrore::NumeroDomanda),
            "Si è verificato un errore: 12045 : C");
  EXPECT_TRUE(MessaggioErroreTrasmissione(12045, "C", "srv.it", StileErrore::Installazione)
                  .endsWith("CA_ROOT.DER ed eseguire un doppio click su di esso.\r\n"
                            "Se il file è assente dal sistema, contattare il servizio assistenza"));
}


using ImpostazioniDaFile = test::InstallazioneTest;

TEST_F(ImpostazioniDaFile, AddressesAndScrambledAccountFromTheSettingsFile) {
  const QString cifrato = DecodificaXor("carico:Pass1@", ChiaveXor());
  ASSERT_NE(cifrato, "carico:Pass1@");
  home.write("VESTRAMIL.INI", "[Connessione]\r\nnreg=https://srv.it/servizi/nreg\r\nUPLOAD=https://up.it/cgi\r\n"
                              "PWDUPLOAD=" + net::toAnsi(cifrato) + "\r\n");
  EXPECT_EQ(Connessione().leggi("NREG"), "https://srv.it/servizi/nreg");
  EXPECT_EQ(Connessione().leggi("VERSIONE"), "");
  EXPECT_EQ(IndirizzoScambio(Scambio::Upload), "https://carico:Pass1@up.it/cgi");
}

}  // namespace
