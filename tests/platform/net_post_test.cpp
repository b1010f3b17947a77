#include "platform/net/https_post.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "platform/net/form_body.h"
#include "support/avvisi_qt.h"
#include "support/fake_proxy.h"
#include "support/fake_region_server.h"
#include "support/temp_home.h"

using test::FakeProxy;
using test::FakeRegionServer;

namespace {

class NetPost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    ASSERT_TRUE(server.writeTrust(home.path()));
  }
  net::Request request(const QString& path, const QString& account = QString()) {
    net::Request r;
    r.address = server.url(path, account);
    r.caFile = home.file("CA_ROOT.DER");
    r.timeoutMs = 2000;
    return r;
  }
  // An application number asked for with the server's account.
  net::Request numero() {
    net::Request r = request(FakeRegionServer::kNumeroDomanda, FakeRegionServer::kAccount);
    r.body = "gruppo=A&codice=123";
    return r;
  }
  test::TempHome home;
  FakeRegionServer server;
};

TEST_F(NetPost, CompletedReplyCarriesBodyAndSendsAccountAsBasicHeaderOnly) {
  net::Request r = numero();
  r.headerText = "Content-Type: application/x-www-form-urlencoded\r\nProxy-Connection: Keep-Alive\r\n"
                 "HTTP: Protocol Version = HTTP/1.1 \r\n";
  const net::Reply reply = net::post(r);
  EXPECT_EQ(reply.state, net::kStateCompleted);
  EXPECT_EQ(reply.responseCode, 0);
  EXPECT_EQ(reply.httpStatus, 200);
  EXPECT_EQ(reply.text(), " 101 ");
  ASSERT_EQ(server.received.size(), 1);
  const auto& got = server.received[0];
  EXPECT_EQ(got.path, FakeRegionServer::kNumeroDomanda);
  EXPECT_EQ(got.account, FakeRegionServer::kAccount);
  EXPECT_EQ(got.body, "gruppo=A&codice=123");
  EXPECT_EQ(got.headers.value("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(NetPost, APasswordWithAddressSignsStaysOutOfTheAddress) {
  const QString account = QStringLiteral("operatore:a/b?c#d@e");
  const net::Reply reply = net::post(request(FakeRegionServer::kVersione, account));
  EXPECT_EQ(reply.state, net::kStateCompleted);
  ASSERT_EQ(server.received.size(), 1);
  EXPECT_EQ(server.received[0].path, FakeRegionServer::kVersione);
  EXPECT_EQ(server.received[0].account, account);
}

// Only a whole 200 reply is read: any other status fails with its number, and a reply that ends
// before its announced length, a chunked one without its closing chunk, and one that only the
// connection's end could end (neither sized nor chunked, whatever closes it) fail as cut short. The
// page of a failed status is kept apart, only when it came whole within the limit. The framing,
// interim replies, heads of bare line feeds and compression are the transfer's: the body comes
// decoded, and a reply left open once whole, or one that is no HTTP at all, does not wait.
TEST_F(NetPost, OnlyAWhole200ReplyIsRead) {
  using Mode = FakeRegionServer::Mode;
  const QByteArray pacchetto = FakeRegionServer::package({{"Province.txt", {"#I#", "#001#,#TORINO#,#TO#"}}});
  const QByteArray whole = FakeRegionServer::reply(200, "OK", pacchetto);
  const QByteArray pagina = "<html><body>502</body></html>";
  const QByteArray manutenzione = FakeRegionServer::reply(503, "Service Unavailable", pagina);
  const QByteArray aCapo = "HTTP/1.1 200 OK\nContent-Length: " + QByteArray::number(pacchetto.size()) + "\n\n" + pacchetto;
  const QByteArray finoAllaFine = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + pacchetto;
  // The body taken: the reply's on completion, the page apart on a failed status.
  struct Case { const char* what; QByteArray raw; int code; const char* info; QByteArray body; Mode mode = Mode::Raw; };
  const Case cases[] = {
      {"whole", whole, 0, "OK", pacchetto},
      {"chunked, ended", FakeRegionServer::chunked(pacchetto + pacchetto, true), 0, "OK", pacchetto + pacchetto},
      {"cut short", whole.chopped(10), net::kErrConnectionAborted, "", ""},
      {"only the head", whole.left(whole.indexOf("\r\n\r\n") + 4), net::kErrConnectionAborted, "", ""},
      {"chunked, never ended", FakeRegionServer::chunked(pacchetto + pacchetto, false), net::kErrConnectionAborted, "", ""},
      {"chunked, with extensions and trailers",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(pacchetto.size(), 16) + ";x=y\r\n" +
           pacchetto + "\r\n0\r\nX-Fine: 1\r\n\r\n",
       0, "OK", pacchetto},
      {"after an interim reply", "HTTP/1.1 100 Continue\r\n\r\n" + whole, 0, "OK", pacchetto},
      {"longer than it announces", whole + "#002#,#ALTRA#\r\n", 0, "OK", pacchetto},
      {"compressed", FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(pacchetto), "Content-Encoding: gzip\r\n"),
       0, "OK", pacchetto},
      {"a head of bare line feeds, left open", aCapo, 0, "OK", pacchetto, Mode::Open},
      {"whole, left open", whole, 0, "OK", pacchetto, Mode::Open},
      {"to the end of the connection", finoAllaFine, net::kErrConnectionAborted, "", ""},
      {"to a reset", finoAllaFine, net::kErrConnectionAborted, "", "", Mode::Reset},
      {"cut short by a reset", whole.chopped(10), net::kErrConnectionAborted, "", "", Mode::Reset},
      {"a coding that is not chunked", QByteArray(finoAllaFine).replace("Content-Type", "Transfer-Encoding: xchunkedx\r\nX"),
       net::kErrConnectionAborted, "", ""},
      {"chunked, then compressed",
       FakeRegionServer::chunked(FakeRegionServer::gzip(pacchetto), true).replace("chunked", "chunked, gzip"),
       net::kErrConnectionAborted, "", ""},
      {"no HTTP reply", "SSH-2.0-Server\r\n\r\n" + pacchetto, net::kErrBadResponse, "", ""},
      {"no HTTP reply, left open", "SSH-2.0-Server\r\n", net::kErrBadResponse, "", "", Mode::Open},
      {"a head never ended", whole.left(whole.indexOf("\r\n\r\n")), net::kErrConnectionAborted, "", ""},
      {"server error with a package", FakeRegionServer::reply(500, "Internal Server Error", pacchetto), 500,
       "Internal Server Error", pacchetto},
      {"not found", FakeRegionServer::reply(404, "Not Found", pacchetto), 404, "Not Found", pacchetto},
      {"gateway page", FakeRegionServer::reply(502, "Bad Gateway", pagina), 502, "Bad Gateway", pagina},
      {"bad request page", FakeRegionServer::reply(400, "Bad Request", pagina), 400, "Bad Request", pagina},
      {"page cut short", manutenzione.chopped(5), 503, "Service Unavailable", ""},
      {"page past the limit", FakeRegionServer::reply(503, "Service Unavailable", QByteArray(5000, 'p')), 503,
       "Service Unavailable", ""},
      {"redirect", FakeRegionServer::reply(302, "Found", "", "Location: https://127.0.0.1:1/altrove\r\n"), 302, "Found", ""},
      {"no reason phrase", FakeRegionServer::reply(503, "", "x"), 503, "", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.setMode(FakeRegionServer::kTabelle, c.mode, c.raw);
    net::Request r = request(FakeRegionServer::kTabelle);
    r.maxReplyBytes = 4096;
    const net::Reply reply = net::post(r);
    EXPECT_EQ(reply.responseCode, c.code);
    EXPECT_EQ(reply.state, c.code ? net::kStateError : net::kStateCompleted);
    if (c.code) {
      EXPECT_TRUE(reply.body.isEmpty());
      EXPECT_EQ(reply.errorBody, c.body);
      EXPECT_FALSE(reply.responseInfo.isEmpty());
      if (*c.info) {
        EXPECT_EQ(reply.responseInfo, c.info);
      }
    } else {
      EXPECT_EQ(reply.httpStatus, 200);
      EXPECT_EQ(reply.body, c.body);
      EXPECT_TRUE(reply.errorBody.isEmpty());
    }
  }
  // Every compression the transfer decodes is offered.
  ASSERT_FALSE(server.received.isEmpty());
  EXPECT_TRUE(server.received.last().headers.value("accept-encoding").contains("gzip"));

  // A reply read to the end of the connection, broken off by a record that does not decrypt: cut
  // short, not whole, and an error page so broken keeps no page.
  for (const QByteArray& testa : {QByteArray("HTTP/1.0 200 OK\r\n\r\n"), QByteArray("HTTP/1.0 503 Busy\r\n\r\n")}) {
    SCOPED_TRACE(testa.toStdString());
    server.setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Broken, testa + pacchetto);
    const net::Reply reply = net::post(request(FakeRegionServer::kTabelle));
    EXPECT_EQ(reply.state, net::kStateError);
    EXPECT_EQ(reply.responseCode, testa.contains("503") ? 503 : net::kErrConnectionAborted);
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_TRUE(reply.errorBody.isEmpty());
  }

  // Wrong account: the server's 401 page fails the transfer with its status.
  const net::Reply denied = net::post(request(FakeRegionServer::kNumeroDomanda, "operatore:sbagliata"));
  EXPECT_EQ(denied.state, net::kStateError);
  EXPECT_EQ(denied.responseCode, 401);
}

TEST_F(NetPost, TransportFailuresGiveTheirCodes) {
  // Untrusted certificate: no CA_ROOT.DER.
  net::Request untrusted = request(FakeRegionServer::kVersione);
  untrusted.caFile = home.file("assente.der");
  EXPECT_EQ(net::post(untrusted).responseCode, net::kErrCertificate);
  // A trusted certificate for another name than the address's (it names 127.0.0.1 only).
  net::Request altroNome = request(FakeRegionServer::kVersione);
  altroNome.address.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
  EXPECT_EQ(net::post(altroNome).responseCode, net::kErrCertificate);
  EXPECT_TRUE(server.received.isEmpty());

  // Stalled server: the transfer timeout ends the wait.
  server.setMode(FakeRegionServer::kVersione, FakeRegionServer::Mode::Stall);
  net::Request stalled = request(FakeRegionServer::kVersione);
  stalled.timeoutMs = 300;
  const net::Reply timeout = net::post(stalled);
  EXPECT_EQ(timeout.state, net::kStateError);
  EXPECT_EQ(timeout.responseCode, net::kErrTimeout);
  EXPECT_FALSE(timeout.responseInfo.isEmpty());

  // Nobody listening.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 closedPort = probe.serverPort();
  probe.close();
  net::Request refused = request(FakeRegionServer::kVersione);
  refused.address = QStringLiteral("https://127.0.0.1:%1/x").arg(closedPort);
  EXPECT_EQ(net::post(refused).responseCode, net::kErrCannotConnect);

  // Connection dropped without a reply.
  server.setMode(FakeRegionServer::kAziende, FakeRegionServer::Mode::Drop);
  const net::Reply dropped = net::post(request(FakeRegionServer::kAziende, FakeRegionServer::kAccount));
  EXPECT_EQ(dropped.state, net::kStateError);
  EXPECT_NE(dropped.responseCode, 0);
}

TEST_F(NetPost, AReplyPastItsSizeOrItsTimeIsATimeout) {
  // A large reply whole, read in pieces that grow with it: every byte in its place.
  QByteArray grande;
  for (int i = 0; grande.size() < (3 << 20); ++i) grande += QByteArray::number(i) + ',';
  struct Case { const char* what; FakeRegionServer::Mode mode; QByteArray body; qint64 maxBytes; int maxMs; int code; };
  const Case cases[] = {
      {"at the size", FakeRegionServer::Mode::Custom, QByteArray(1000, 'a'), 1000, 30000, 0},
      {"past the size", FakeRegionServer::Mode::Custom, QByteArray(1001, 'a'), 1000, 30000, net::kErrTimeout},
      {"large, past the size", FakeRegionServer::Mode::Custom, QByteArray(3 << 20, 'a'), 1 << 20, 30000, net::kErrTimeout},
      {"large, within the size", FakeRegionServer::Mode::Custom, grande, 4 << 20, 30000, 0},
      {"trickling past the time", FakeRegionServer::Mode::Trickle, {}, 1 << 20, 400, net::kErrTimeout},
  };
  for (const Case& c : cases) {
    server.setMode(FakeRegionServer::kVersione, c.mode, c.body);
    net::Request r = request(FakeRegionServer::kVersione);
    r.maxReplyBytes = c.maxBytes;
    r.maxDurationMs = c.maxMs;
    const net::Reply reply = net::post(r);
    EXPECT_EQ(reply.responseCode, c.code) << c.what;
    EXPECT_EQ(reply.body.size(), c.code ? 0 : c.body.size()) << c.what;
    if (!c.code) {
      EXPECT_TRUE(reply.body == c.body) << c.what;
    }
  }
}

// A reply given up past a limit is ended once: Qt's warning of a reply ended twice never reaches the
// output, also when the program is slow to handle events and an error page's own ending has
// arrived together with the bytes that pass the limit.
TEST_F(NetPost, AReplyGivenUpPastALimitIsEndedOnce) {
  const QByteArray pagina = "<html>" + QByteArray(5000, 'p') + "</html>";
  // Each case a few times over: whether the page's ending comes first is up to the threads.
  struct Case { const char* what; FakeRegionServer::Mode mode; QByteArray raw; qint64 maxBytes; int maxMs; int code; int times; };
  const Case cases[] = {
      {"page past the size", FakeRegionServer::Mode::Raw, FakeRegionServer::reply(503, "Service Unavailable", pagina),
       4096, 30000, 503, 10},
      {"page far past the size", FakeRegionServer::Mode::Raw, FakeRegionServer::reply(500, "Errore", pagina), 100,
       30000, 500, 10},
      {"past the size", FakeRegionServer::Mode::Custom, pagina, 4096, 30000, net::kErrTimeout, 10},
      {"trickling past the time", FakeRegionServer::Mode::Trickle, {}, 1 << 20, 300, net::kErrTimeout, 2},
  };
  test::AvvisiQt avvisi;
  test::CicloLento lento;
  for (const Case& c : cases) {
    for (int volta = 0; volta < c.times; ++volta) {
      SCOPED_TRACE(c.what);
      server.setMode(FakeRegionServer::kVersione, c.mode, c.raw);
      net::Request r = request(FakeRegionServer::kVersione);
      r.maxReplyBytes = c.maxBytes;
      r.maxDurationMs = c.maxMs;
      const net::Reply reply = net::post(r);
      ASSERT_EQ(reply.responseCode, c.code);
      EXPECT_TRUE(reply.body.isEmpty());
      EXPECT_TRUE(reply.errorBody.isEmpty());
    }
  }
  // What the transfer left queued is handled too.
  QTest::qWait(200);
  EXPECT_EQ(avvisi.visti(), QStringList());
}

// Through the system's proxy (here https_proxy, as the desktop's settings or a PAC script would
// give it), HTTP or SOCKS5: the tunnel opened with the account the setting carries, the server's
// own account going to the server only; a refusal failing as its status (407) with the proxy's
// reason, or as a connection that cannot be made; a proxy that offers only NTLM or Negotiate asked
// once, never again and again; no proxy for an address the setting's exceptions name.
TEST_F(NetPost, TheSystemsProxyCarriesTheRequestWithItsAccount) {
  const QByteArray account = "utente:p@ss/1";
  struct Case {
    const char* what;
    FakeProxy::Auth auth;
    QByteArray wanted;  // the account the proxy wants
    QString user, password, noProxy;
    int code, connects;
  };
  const Case cases[] = {
      {"no account asked", FakeProxy::Auth::None, "", "", "", "", 0, 1},
      // The first request learns which methods the proxy takes.
      {"Basic, with its account", FakeProxy::Auth::Basic, account, "utente", "p@ss/1", "", 0, 2},
      {"Basic, without an account", FakeProxy::Auth::Basic, account, "", "", "", 407, 1},
      {"Basic, a wrong account", FakeProxy::Auth::Basic, account, "utente", "sbagliata", "", 407, 2},
      // NTLM's opening message, which this proxy never answers with its challenge, goes twice.
      {"NTLM only, with an account", FakeProxy::Auth::NtlmOnly, account, "utente", "p@ss/1", "", 407, 3},
      {"NTLM only, without an account", FakeProxy::Auth::NtlmOnly, account, "", "", "", 407, 1},
      // Without an account only a Kerberos ticket could answer; there is none here.
      {"Negotiate only, without a ticket", FakeProxy::Auth::NegotiateOnly, "", "", "", "", 407, 1},
      {"the server among the exceptions", FakeProxy::Auth::NtlmOnly, account, "", "", "127.0.0.1", 0, 0},
      {"SOCKS5, no account asked", FakeProxy::Auth::Socks5, "", "", "", "", 0, 1},
      {"SOCKS5, with its account", FakeProxy::Auth::Socks5, account, "utente", "p@ss/1", "", 0, 1},
      {"SOCKS5, a wrong account", FakeProxy::Auth::Socks5, account, "utente", "sbagliata", "", net::kErrCannotConnect, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProxy proxy(c.auth, c.wanted);
    ASSERT_TRUE(proxy.start());
    const test::ProxyEnvironment ambiente(proxy.url(c.user, c.password), c.noProxy);
    server.received.clear();
    const net::Reply reply = net::post(numero());
    EXPECT_EQ(reply.responseCode, c.code);
    EXPECT_EQ(proxy.connects, c.connects) << proxy.authorizations.join(" | ").toStdString();
    for (const QByteArray& riga : proxy.otherHeaders) EXPECT_FALSE(riga.toLower().startsWith("authorization")) << riga.data();
    if (c.code) {
      EXPECT_EQ(reply.state, net::kStateError);
      if (c.code == 407) {
        EXPECT_EQ(reply.responseInfo, "Proxy Authentication Required");
      }
      EXPECT_TRUE(reply.body.isEmpty());
      EXPECT_TRUE(server.received.isEmpty());
      continue;
    }
    EXPECT_EQ(reply.state, net::kStateCompleted);
    EXPECT_EQ(reply.text().trimmed().toInt(), server.nextNumber - 1);
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received[0].account, FakeRegionServer::kAccount);
    EXPECT_EQ(server.received[0].body, "gruppo=A&codice=123");
    if (!c.wanted.isEmpty() && c.connects > 0) {
      const QByteArray given = c.auth == FakeProxy::Auth::Socks5 ? account : QByteArray("Basic " + account.toBase64());
      ASSERT_FALSE(proxy.authorizations.isEmpty());
      EXPECT_EQ(proxy.authorizations.last(), given);
    }
  }

  // A SOCKS5 proxy resolves the server's name itself: it is handed the name, not an address.
  {
    FakeProxy socks(FakeProxy::Auth::Socks5);
    ASSERT_TRUE(socks.start());
    const test::ProxyEnvironment ambiente(socks.url());
    net::Request perNome = request(FakeRegionServer::kVersione);
    perNome.address.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    // The certificate names 127.0.0.1 only: the name reached the server, and was refused there.
    EXPECT_EQ(net::post(perNome).responseCode, net::kErrCertificate);
    EXPECT_EQ(socks.hosts, QByteArrayList{"localhost"});
  }

  // A proxy that is not there: the connection cannot be made.
  QTcpServer chiuso;
  ASSERT_TRUE(chiuso.listen(QHostAddress::LocalHost));
  const QString indirizzo = QStringLiteral("http://127.0.0.1:%1").arg(chiuso.serverPort());
  chiuso.close();
  const test::ProxyEnvironment ambiente(indirizzo);
  server.received.clear();
  const net::Reply reply = net::post(numero());
  EXPECT_EQ(reply.state, net::kStateError);
  EXPECT_EQ(reply.responseCode, net::kErrCannotConnect);
  EXPECT_TRUE(server.received.isEmpty());
}

TEST_F(NetPost, CertificateTrustedAlsoAsPemAndWithOtherLetterCase) {
  home.write("ca_root.der", QSslCertificate(server.certificateDer(), QSsl::Der).toPem());
  QFile::remove(home.file("CA_ROOT.DER"));
  const net::Reply reply = net::post(request(FakeRegionServer::kVersione));
  EXPECT_EQ(reply.state, net::kStateCompleted);
  EXPECT_EQ(reply.text(), "1.0.0#1.0.0#X#");
}

TEST_F(NetPost, NonHttpsAddressesAreRefusedBeforeAnythingIsSent) {
  for (const QString& address : {QStringLiteral("http://operatore:Segreto1@127.0.0.1:%1/servizi/nreg"),
                                 QStringLiteral("ftp://127.0.0.1:%1/x"), QStringLiteral("")}) {
    net::Request r = request(FakeRegionServer::kNumeroDomanda);
    r.address = address.arg(server.port());
    const net::Reply reply = net::post(r);
    EXPECT_EQ(reply.state, net::kStateError) << address.toStdString();
    EXPECT_EQ(reply.responseCode, net::kErrBadScheme) << address.toStdString();
  }
  EXPECT_TRUE(server.received.isEmpty());
}

TEST_F(NetPost, CancelEndsTheWaitWithoutFinalState) {
  server.setMode(FakeRegionServer::kVersione, FakeRegionServer::Mode::Stall);
  net::Transfer transfer;
  QTimer::singleShot(100, &transfer, [&] {
    EXPECT_TRUE(transfer.stillExecuting());
    transfer.cancel();
  });
  net::Request r = request(FakeRegionServer::kVersione);
  r.timeoutMs = 30000;
  const net::Reply reply = transfer.post(r);
  EXPECT_EQ(reply.state, net::kStateNone);
  EXPECT_FALSE(transfer.stillExecuting());
}

TEST(NetAccount, TakenOutOfTheAddress) {
  struct Case { const char* in; const char* address; const char* account; } cases[] = {
      {"https://u:p@host/a/b", "https://host/a/b", "u:p"},
      {"https://u:p@host/a@b", "https://host/a@b", "u:p"},
      {"https://u:p@x@host:8443/s?q=@", "https://host:8443/s?q=@", "u:p@x"},
      {"https://u:pa/ss@host/s", "https://host/s", "u:pa/ss"},
      {"https://u:p?w#x@host:8443/s?q=1", "https://host:8443/s?q=1", "u:p?w#x"},
      {"https://@host/", "https://host/", ""},
      {"https://host", "https://host", ""},
  };
  for (const Case& c : cases) {
    const net::SplitAddress s = net::takeAccount(c.in);
    EXPECT_EQ(s.address, c.address) << c.in;
    EXPECT_EQ(s.account, c.account) << c.in;
  }
}

TEST(NetForm, ValuesArePercentEncodedInWindows1252) {
  EXPECT_EQ(net::formBody({{"gruppo", "A"}, {"email", "a&b=c@x.it"}, {"d", "Ente più bello + 100%"}}),
            "gruppo=A&email=a%26b%3Dc%40x.it&d=Ente%20pi%F9%20bello%20%2B%20100%25");
  EXPECT_EQ(net::formBody({{"so", "riga 1\r\nriga 2"}, {"cp", ""}}), "so=riga%201%0D%0Ariga%202&cp=");
  EXPECT_EQ(net::fromAnsi(net::toAnsi(QString::fromUtf8("€ è"))), QString::fromUtf8("€ è"));
}

}  // namespace
