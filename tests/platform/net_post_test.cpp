#include "platform/net/https_post.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "platform/net/curl_setup.h"
#include "platform/net/form_body.h"
#include "platform/net/proxy_setting.h"
#include "support/avvisi_qt.h"
#include "support/fake_proxy.h"
#include "support/fake_region_server.h"
#include "support/temp_home.h"

using test::FakePacHost;
using test::FakeProxy;
using test::FakeRegionServer;

namespace {

// A port of 127.0.0.1 that refuses every connection for the object's life: bound and never
// listening, so that no other program of a parallel run takes it meanwhile, as it may take a port
// a server has just let go.
class PortaChiusa {
 public:
  PortaChiusa() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      porta_ = ntohs(a.sin_port);
  }
  ~PortaChiusa() {
    if (fd_ >= 0) ::close(fd_);
  }
  PortaChiusa(const PortaChiusa&) = delete;
  PortaChiusa& operator=(const PortaChiusa&) = delete;
  quint16 porta() const { return porta_; }

 private:
  int fd_;
  quint16 porta_ = 0;
};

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
// connection's end could end (neither sized nor chunked, whatever closes it) fail as cut short; a
// transfer coding never offered is refused naming it. The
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
      {"a transfer coding never offered", QByteArray(finoAllaFine).replace("Content-Type", "Transfer-Encoding: xchunkedx\r\nX"),
       net::kErrBadResponse, "Risposta del server non valida (codifica non richiesta: xchunkedx)", ""},
      {"chunked, then compressed",
       FakeRegionServer::chunked(FakeRegionServer::gzip(pacchetto), true).replace("chunked", "chunked, gzip"),
       net::kErrBadResponse, "Risposta del server non valida (codifica non richiesta: gzip)", ""},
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
  const PortaChiusa chiusa;
  ASSERT_NE(chiusa.porta(), 0);
  const quint16 closedPort = chiusa.porta();
  net::Request refused = request(FakeRegionServer::kVersione);
  refused.address = QStringLiteral("https://127.0.0.1:%1/x").arg(closedPort);
  EXPECT_EQ(net::post(refused).responseCode, net::kErrCannotConnect);

  // A server that closes the connection while the encryption is agreed: cut short, no certificate
  // is to blame.
  QTcpServer chiude;
  ASSERT_TRUE(chiude.listen(QHostAddress::LocalHost));
  QObject::connect(&chiude, &QTcpServer::pendingConnectionAvailable, &chiude, [&chiude] {
    while (QTcpSocket* s = chiude.nextPendingConnection())
      QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->disconnectFromHost(); });
  });
  net::Request senzaCifratura = request(FakeRegionServer::kVersione);
  senzaCifratura.address = QStringLiteral("https://127.0.0.1:%1/x").arg(chiude.serverPort());
  const net::Reply interrotta = net::post(senzaCifratura);
  EXPECT_EQ(interrotta.responseCode, net::kErrConnectionAborted);
  EXPECT_EQ(interrotta.responseInfo, "La connessione con il server è stata interrotta");

  // Connection dropped without a reply.
  server.setMode(FakeRegionServer::kAziende, FakeRegionServer::Mode::Drop);
  const net::Reply dropped = net::post(request(FakeRegionServer::kAziende, FakeRegionServer::kAccount));
  EXPECT_EQ(dropped.state, net::kStateError);
  EXPECT_NE(dropped.responseCode, 0);
}

TEST_F(NetPost, AReplyPastItsSizeOrItsTimeFailsUnderTheTimeoutsCode) {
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
      // The proxy's refusal names the proxy, never its account, and gives the proxy's reason.
      const QString nome = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
      if (c.code == 407) {
        EXPECT_EQ(reply.responseInfo, "Il proxy " + nome + " non ha accettato l'account (Proxy Authentication Required)");
      } else {
        EXPECT_EQ(reply.responseInfo, "Il proxy " + nome + " non ha accettato l'account");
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
  const PortaChiusa chiuso;
  ASSERT_NE(chiuso.porta(), 0);
  const QString indirizzo = QStringLiteral("http://127.0.0.1:%1").arg(chiuso.porta());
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

// Once libcurl has ended the transfer, its reply stands however long a nested loop (a box opened
// from another window, another transfer's wait) keeps the wait from returning: the idle limit judges
// only while the transfer runs.
TEST_F(NetPost, AWholeReplyStandsWhateverKeepsTheWaitFromReturning) {
  net::Request r = request(FakeRegionServer::kVersione);
  r.timeoutMs = 300;
  net::Transfer transfer;
  QTimer::singleShot(0, &transfer, [] {
    QEventLoop annidato;
    QTimer::singleShot(1500, &annidato, &QEventLoop::quit);
    annidato.exec();
  });
  const net::Reply reply = transfer.post(r);
  EXPECT_EQ(reply.state, net::kStateCompleted) << reply.responseInfo.toStdString();
  EXPECT_EQ(reply.text(), "1.0.0#1.0.0#X#");
}

// Everything a reply brings counts: its body as it came and decoded, framed by its length, by
// chunks or by neither announced; past the limit by a single byte, the failure says the reply is
// larger than the program accepts and gives the limit (a time-out's code, which callers know).
TEST_F(NetPost, AReplyPastItsLimitByOneByteFailsSayingSo) {
  const QByteArray mille(1000, 'a'), milleUno(1001, 'a');
  const QByteArray gzip = "Content-Encoding: gzip\r\n";
  const QString oltre = "La risposta del server supera la dimensione massima accettata dal programma (1000 byte)";
  struct Case { const char* what; QByteArray raw; bool whole; };
  const Case cases[] = {
      {"sized, at the limit", FakeRegionServer::reply(200, "OK", mille), true},
      {"sized, one byte over", FakeRegionServer::reply(200, "OK", milleUno), false},
      {"chunked, at the limit", FakeRegionServer::chunked(mille, true), true},
      {"chunked, one byte over", FakeRegionServer::chunked(milleUno, true), false},
      {"compressed, at the limit", FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(mille), gzip), true},
      {"compressed, one byte over once decoded", FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(milleUno), gzip),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Raw, c.raw);
    net::Request r = request(FakeRegionServer::kTabelle);
    r.maxReplyBytes = 1000;
    const net::Reply reply = net::post(r);
    if (c.whole) {
      EXPECT_EQ(reply.state, net::kStateCompleted);
      EXPECT_EQ(reply.body, mille);
      continue;
    }
    EXPECT_EQ(reply.state, net::kStateError);
    EXPECT_EQ(reply.responseCode, net::kErrTimeout);
    EXPECT_EQ(reply.responseInfo, oltre);
    EXPECT_TRUE(reply.body.isEmpty());
  }
  // The limits the settings give are in KB, and so is the text.
  server.setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Custom, QByteArray(2049, 'b'));
  net::Request r = request(FakeRegionServer::kTabelle);
  r.maxReplyBytes = 2048;
  EXPECT_EQ(net::post(r).responseInfo,
            "La risposta del server supera la dimensione massima accettata dal programma (2 KB)");
}

// The peak of this process's resident memory since the last reset, in bytes; -1 where the system
// does not keep it.
qint64 PiccoMemoria() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& riga : status.readAll().split('\n'))
    if (riga.startsWith("VmHWM:")) return riga.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}
bool AzzeraPiccoMemoria() {
  QFile azzera(QStringLiteral("/proc/self/clear_refs"));
  return azzera.open(QIODevice::WriteOnly) && azzera.write("5") == 1;
}

// Trailers that never end are heads past their own limit: the transfer gives the reply up there,
// and the memory it took stays within a few times that limit, however much the server would send.
TEST_F(NetPost, EndlessTrailersEndAtTheHeadsLimitWithBoundedMemory) {
  server.setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Trailers, "1.0.0#");
  const qint64 prima = PiccoMemoria();
  const bool picco = prima > 0 && AzzeraPiccoMemoria();
  net::Request r = request(FakeRegionServer::kTabelle);
  r.maxReplyBytes = 64 << 20;
  const net::Reply reply = net::post(r);
  EXPECT_EQ(reply.state, net::kStateError);
  EXPECT_EQ(reply.responseCode, net::kErrTimeout);
  EXPECT_EQ(reply.responseInfo, "Le intestazioni della risposta del server superano la dimensione massima accettata "
                                "dal programma (1024 KB)");
  EXPECT_TRUE(reply.body.isEmpty());
  EXPECT_LT(server.trailersSent, 16 * net::kMaxHeadBytes);
  if (!picco) GTEST_SKIP() << "this system keeps no resettable peak of the process's memory";
  EXPECT_LT(PiccoMemoria() - prima, 32 * net::kMaxHeadBytes);
}

// A compressed reply is whole only when its stream reached its own end: one stopped early, or an
// empty body labelled gzip, fails as cut short however its framing ended; joined members are one
// stream; a stream that does not decode is no reply, and a coding never offered is refused naming
// it, never taken as the body.
TEST_F(NetPost, ACompressedReplyIsWholeOnlyAtItsStreamsEnd) {
  const QByteArray pacchetto = FakeRegionServer::package({{"Province.txt", {"#I#", "#001#,#TORINO#,#TO#"}}});
  const QByteArray gzip = "Content-Encoding: gzip\r\n";
  const QByteArray aperto = FakeRegionServer::gzipOpen(pacchetto);
  QByteArray guasto = FakeRegionServer::gzip(pacchetto);
  guasto[guasto.size() - 6] = char(guasto[guasto.size() - 6] ^ 0x55);  // its check no longer matches
  const QString troncata = "La connessione con il server è stata interrotta";
  const QString nonRichiesta = "Risposta del server non valida (codifica non richiesta: %1)";
  struct Case { const char* what; QByteArray raw; int code; QString text; };
  const Case cases[] = {
      {"stopped early within its length", FakeRegionServer::reply(200, "OK", aperto, gzip), net::kErrConnectionAborted,
       troncata},
      {"stopped early, chunked and ended",
       FakeRegionServer::chunked(aperto, true).replace("Transfer-Encoding", gzip + "Transfer-Encoding"),
       net::kErrConnectionAborted, troncata},
      {"empty", FakeRegionServer::reply(200, "OK", "", gzip), net::kErrConnectionAborted, troncata},
      {"empty, chunked", FakeRegionServer::chunked("", true).replace("Transfer-Encoding", gzip + "Transfer-Encoding"),
       net::kErrConnectionAborted, troncata},
      {"two members", FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(pacchetto.left(10)) +
                                                           FakeRegionServer::gzip(pacchetto.mid(10)), gzip), 0, "OK"},
      {"a second member stopped early",
       FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(pacchetto.left(10)) +
                                              FakeRegionServer::gzipOpen(pacchetto.mid(10)), gzip),
       net::kErrConnectionAborted, troncata},
      {"a check that does not match", FakeRegionServer::reply(200, "OK", guasto, gzip), net::kErrBadResponse,
       "Risposta del server non valida"},
      {"a coding never offered", FakeRegionServer::reply(200, "OK", pacchetto, "Content-Encoding: br\r\n"),
       net::kErrBadResponse, nonRichiesta.arg("br")},
      {"deflate", FakeRegionServer::reply(200, "OK", pacchetto, "Content-Encoding: deflate\r\n"), net::kErrBadResponse,
       nonRichiesta.arg("deflate")},
      {"gzip twice", FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(FakeRegionServer::gzip(pacchetto)),
                                             "Content-Encoding: gzip, gzip\r\n"),
       net::kErrBadResponse, nonRichiesta.arg("gzip, gzip")},
      {"gzip as a transfer coding", FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(pacchetto),
                                                            "Transfer-Encoding: gzip\r\n"),
       net::kErrBadResponse, nonRichiesta.arg("gzip")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Raw, c.raw);
    const net::Reply reply = net::post(request(FakeRegionServer::kTabelle));
    EXPECT_EQ(reply.responseCode, c.code) << reply.responseInfo.toStdString();
    EXPECT_EQ(reply.responseInfo, c.text);
    EXPECT_EQ(reply.body, c.code ? QByteArray() : pacchetto);
  }
  EXPECT_EQ(server.received.last().headers.value("accept-encoding"), "gzip");
}

// A redirect is a failed exchange with its status: nothing follows it, to http:// or to another
// host, so no request reaches the address it names.
TEST_F(NetPost, ARedirectIsAFailedExchangeThatGoesNowhere) {
  FakeRegionServer altrove;
  ASSERT_TRUE(altrove.start());
  QTcpServer inChiaro;
  ASSERT_TRUE(inChiaro.listen(QHostAddress::LocalHost));
  const QString verso[] = {QStringLiteral("https://localhost:%1%2").arg(altrove.port()).arg(FakeRegionServer::kVersione),
                           QStringLiteral("https://127.0.0.1:%1%2").arg(altrove.port()).arg(FakeRegionServer::kVersione),
                           QStringLiteral("http://127.0.0.1:%1/servizi").arg(inChiaro.serverPort())};
  const QPair<int, QByteArray> stati[] = {
      {301, "Moved Permanently"}, {302, "Found"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"}};
  for (const QString& dove : verso) {
    for (const auto& [stato, frase] : stati) {
      SCOPED_TRACE((QString::number(stato) + " " + dove).toStdString());
      server.setMode(FakeRegionServer::kVersione, FakeRegionServer::Mode::Raw,
                     FakeRegionServer::reply(stato, frase, "", "Location: " + dove.toLatin1() + "\r\n"));
      const net::Reply reply = net::post(request(FakeRegionServer::kVersione));
      EXPECT_EQ(reply.state, net::kStateError);
      EXPECT_EQ(reply.responseCode, stato);
      EXPECT_EQ(reply.responseInfo, frase);
      EXPECT_TRUE(reply.body.isEmpty());
    }
  }
  QTest::qWait(50);
  EXPECT_TRUE(altrove.received.isEmpty());
  EXPECT_FALSE(inChiaro.hasPendingConnections());
}

// A wait that stays idle past its limit ends: with no answer at all, and with a reply that stops
// half way. The watchdog only keeps a wait that never ends from hanging the suite; the margin is
// generous, this measures no speed.
TEST_F(NetPost, AnIdleWaitEndsPastItsLimit) {
  const QByteArray intera = FakeRegionServer::reply(200, "OK", QByteArray(5000, 'x'));
  struct Case { const char* what; FakeRegionServer::Mode mode; QByteArray raw; };
  const Case cases[] = {{"no answer", FakeRegionServer::Mode::Stall, {}},
                        {"half a reply", FakeRegionServer::Mode::Open, intera.left(2000)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.setMode(FakeRegionServer::kTabelle, c.mode, c.raw);
    net::Request r = request(FakeRegionServer::kTabelle);
    r.timeoutMs = 400;
    r.maxDurationMs = 600000;
    net::Transfer transfer;
    bool guardia = false;
    QTimer::singleShot(30000, &transfer, [&] {
      guardia = true;
      transfer.cancel();
    });
    QElapsedTimer tempo;
    tempo.start();
    const net::Reply reply = transfer.post(r);
    ASSERT_FALSE(guardia) << "the idle wait did not end";
    EXPECT_LT(tempo.elapsed(), r.timeoutMs + 20000);
    EXPECT_EQ(reply.state, net::kStateError);
    EXPECT_EQ(reply.responseCode, net::kErrTimeout);
    EXPECT_EQ(reply.responseInfo, "Timeout dell'operazione");
  }
}

// A timer of the window's thread, ticking while it lives: the longest it went without a tick.
class Polso {
 public:
  Polso() {
    orologio_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 ora = orologio_.elapsed();
      piuLungo_ = std::max(piuLungo_, ora - ultimo_);
      ultimo_ = ora;
    });
    timer_.start(20);
  }
  qint64 silenzioPiuLungo() const { return std::max(piuLungo_, orologio_.elapsed() - ultimo_); }

 private:
  QTimer timer_;
  QElapsedTimer orologio_;
  qint64 ultimo_ = 0, piuLungo_ = 0;
};

// No proxy lookup or transfer holds the window's thread past the request's limits, whatever the
// library does: a PAC host that never answers the system's lookup, a proxy whose refusal never ends
// (libcurl reads it to its end before it returns; what arrived in all ends it too), a proxy silent after CONNECT, one that opens the
// tunnel and closes it, one whose answer does not read, a server's reply in a coding never offered
// or an empty one labelled gzip, and a reply that comes a byte at a time (idle is a wait without
// any byte, heads included: it completes). Each ends within its limit, plus a margin for a loaded
// machine, while a timer of the window's thread keeps ticking, and says what failed, naming the
// proxy where the proxy failed.
TEST_F(NetPost, NoLookupOrTransferHoldsTheWindowPastItsLimit) {
  using Then = FakeProxy::Then;
  enum class Peer { Pac, Proxy, Server };
  const QByteArray rifiuto = "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"Ditta\"\r\n";
  const QByteArray aperto = "HTTP/1.1 200 Connection established\r\n\r\n";
  const QByteArray corpo = "1.0.0#1.0.0#X#";
  constexpr int kIdle = 1000, kWhole = 3000;
  struct Case {
    const char* what;
    Peer peer;
    QByteArray bytes;  // the proxy's answer to CONNECT, or the server's reply
    Then then;
    int endsBy;  // the limit that ends it
    int code;
    QString text;  // %1: the proxy (host:port), or the PAC setting as shown
    int wholeMs = kWhole;
    qint64 maxBytes = 1 << 20;
  };
  const Case cases[] = {
      {"a PAC host that never answers", Peer::Pac, {}, Then::Wait, kIdle, net::kErrTimeout,
       "Ricerca del proxy non conclusa entro il tempo limite: %1"},
      {"a refusal that never ends, sized", Peer::Proxy, rifiuto + "Content-Length: 1000000000000\r\n\r\n",
       Then::Endless, kWhole, 407, "Il proxy %1 non ha accettato l'account (Proxy Authentication Required)"},
      {"a refusal that never ends, chunked", Peer::Proxy, rifiuto + "Transfer-Encoding: chunked\r\n\r\n",
       Then::EndlessChunks, kWhole, 407, "Il proxy %1 non ha accettato l'account (Proxy Authentication Required)"},
      // Far past what any reply within the limits brings, long before the request's time.
      {"a refusal that never ends, past every reply's bytes", Peer::Proxy,
       rifiuto + "Content-Length: 1000000000000\r\n\r\n", Then::Endless, 15000, 407,
       "Il proxy %1 non ha accettato l'account (Proxy Authentication Required)", 600000, 4096},
      {"a proxy silent after CONNECT", Peer::Proxy, {}, Then::Wait, kIdle, net::kErrTimeout,
       "Il proxy %1 non ha risposto entro il tempo limite"},
      {"a proxy that says 200 and closes", Peer::Proxy, aperto, Then::Close, kIdle, net::kErrConnectionAborted,
       "Il proxy %1 ha chiuso il tunnel verso il server"},
      {"a proxy that closes without answering", Peer::Proxy, {}, Then::Close, kIdle, net::kErrConnectionAborted,
       "Il proxy %1 ha chiuso la connessione senza rispondere"},
      {"a status of four digits", Peer::Proxy, "HTTP/1.1 2000 OK\r\n\r\n", Then::Wait, kIdle, net::kErrBadResponse,
       "Risposta del proxy %1 non valida (2000 OK)"},
      {"interim answers to CONNECT", Peer::Proxy, QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(3) + aperto,
       Then::Wait, kIdle, net::kErrBadResponse, "Risposta del proxy %1 non valida (100 Continue)"},
      {"Transfer-Encoding: gzip, chunked", Peer::Server,
       FakeRegionServer::chunked(FakeRegionServer::gzip(corpo), true)
           .replace("Transfer-Encoding: chunked", "Transfer-Encoding: gzip, chunked"),
       Then::Wait, kIdle, net::kErrBadResponse, "Risposta del server non valida (codifica non richiesta: gzip)"},
      {"an empty gzip body", Peer::Server, FakeRegionServer::reply(200, "OK", "", "Content-Encoding: gzip\r\n"),
       Then::Wait, kIdle, net::kErrConnectionAborted, "La connessione con il server è stata interrotta"},
      {"a reply a byte at a time", Peer::Server, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", Then::Wait,
       kWhole, 0, "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePacHost pac(false);
    FakeProxy proxy;
    ASSERT_TRUE(pac.start() && proxy.start());
    proxy.answerConnect(c.bytes, c.then);
    QString nome, ambiente;
    if (c.peer == Peer::Pac) {
      ambiente = pac.setting();
      nome = pac.shown();
    } else if (c.peer == Peer::Proxy) {
      ambiente = proxy.url();
      nome = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
    }
    const test::ProxyEnvironment variabili(ambiente);
    server.setMode(FakeRegionServer::kTabelle, c.code ? FakeRegionServer::Mode::Raw : FakeRegionServer::Mode::Drip,
                   c.bytes);
    net::Request r = request(FakeRegionServer::kTabelle);
    r.timeoutMs = c.code ? kIdle : 10 * FakeRegionServer::kDripMs;
    r.maxDurationMs = c.code ? c.wholeMs : 30000;
    r.maxReplyBytes = c.maxBytes;
    const Polso polso;
    QElapsedTimer tempo;
    tempo.start();
    const net::Reply reply = net::post(r);
    const qint64 durata = tempo.elapsed();
    std::printf("[ limite   ] %s: %lld ms (%d ms), %d : %s\n", c.what, durata, c.endsBy, reply.responseCode,
                reply.responseInfo.toUtf8().constData());
    EXPECT_LT(durata, c.endsBy + 2000);
    EXPECT_LT(polso.silenzioPiuLungo(), 1000);
    EXPECT_EQ(reply.state, c.code ? net::kStateError : net::kStateCompleted);
    EXPECT_EQ(reply.responseCode, c.code);
    EXPECT_EQ(reply.responseInfo, c.text.contains(QLatin1String("%1")) ? c.text.arg(nome) : c.text);
    EXPECT_EQ(reply.body, c.code ? QByteArray() : QByteArray("ok"));
    if (c.peer == Peer::Pac) {
      EXPECT_EQ(pac.requests, 1);
    }
    if (c.peer == Peer::Proxy) {
      EXPECT_GE(proxy.connects, 1);
    }
  }
}

// Cancel ends a request at once while the lookup or libcurl would keep it, without a final state.
TEST_F(NetPost, CancelEndsARequestHeldByTheLookupOrTheProxy) {
  for (const bool perPac : {true, false}) {
    SCOPED_TRACE(perPac ? "the lookup" : "the proxy");
    FakePacHost pac(false);
    FakeProxy proxy;
    ASSERT_TRUE(pac.start() && proxy.start());
    proxy.answerConnect("HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 1000000000000\r\n\r\n",
                        FakeProxy::Then::Endless);
    const test::ProxyEnvironment variabili(perPac ? pac.setting() : proxy.url());
    net::Transfer transfer;
    QTimer::singleShot(300, &transfer, [&] { transfer.cancel(); });
    net::Request r = numero();
    r.timeoutMs = 30000;
    r.maxDurationMs = 60000;
    QElapsedTimer tempo;
    tempo.start();
    const net::Reply reply = transfer.post(r);
    EXPECT_LT(tempo.elapsed(), 300 + 2000);
    EXPECT_EQ(reply.state, net::kStateNone);
    EXPECT_FALSE(transfer.stillExecuting());
    EXPECT_EQ(perPac ? pac.requests : proxy.connects, 1);
  }
}

// The system's lookup is made once for what it takes: the proxy settings and the address's scheme,
// host and port. A PAC host that holds its answer is asked once however many requests wait for it,
// each giving up at its own limit; the answer that comes later serves the requests that follow
// without asking again. (Without a PAC runner in libproxy, as here, the PAC setting is refused once
// the lookup answers.)
TEST_F(NetPost, TheProxyLookupIsMadeOnceForWhatItTakes) {
  FakePacHost pac(false);
  ASSERT_TRUE(pac.start());
  const test::ProxyEnvironment variabili(pac.setting());
  struct Passo { bool risponde; int timeoutMs; int code; QString text; };
  const QString attesa = "Ricerca del proxy non conclusa entro il tempo limite: " + pac.shown();
  const QString rifiutata = "Impostazione del proxy non utilizzabile: " + pac.shown();
  const Passo passi[] = {{false, 500, net::kErrTimeout, attesa},
                         {false, 500, net::kErrTimeout, attesa},
                         {true, 10000, net::kErrCannotConnect, rifiutata},
                         {true, 10000, net::kErrCannotConnect, rifiutata}};
  for (const Passo& p : passi) {
    if (p.risponde) pac.release();
    net::Request r = numero();
    r.timeoutMs = p.timeoutMs;
    const net::Reply reply = net::post(r);
    EXPECT_EQ(reply.responseCode, p.code);
    EXPECT_EQ(reply.responseInfo, p.text);
    EXPECT_EQ(pac.requests, 1);
  }
  EXPECT_TRUE(server.received.isEmpty());
}

// Every proxy setting is honoured with its own scheme: an HTTP proxy reached over TLS, its
// certificate verified against the server's roots; SOCKS4a and SOCKS5h handed the server's name;
// SOCKS4 its address.
TEST_F(NetPost, EveryProxySchemeIsHonoured) {
  struct Case {
    const char* what;
    FakeProxy::Auth auth;
    bool tls;
    QString scheme;  // in place of the proxy's own, "" for it
    QByteArray account, user, password;
    QByteArray host;  // what the proxy was asked to reach
  };
  const Case cases[] = {
      {"https", FakeProxy::Auth::None, true, "", "", "", "", "127.0.0.1"},
      {"https, with its account", FakeProxy::Auth::Basic, true, "", "utente:p@ss", "utente", "p@ss", "localhost"},
      {"socks4a", FakeProxy::Auth::Socks4a, false, "", "", "", "", "localhost"},
      {"socks4a, with a user id", FakeProxy::Auth::Socks4a, false, "", "utente", "utente", "", "localhost"},
      {"socks4", FakeProxy::Auth::Socks4a, false, "socks4", "", "", "", "127.0.0.1"},
      {"socks5h", FakeProxy::Auth::Socks5, false, "socks5h", "utente:p@ss", "utente", "p@ss", "localhost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProxy proxy(c.auth, c.account);
    ASSERT_TRUE(proxy.start(c.tls));
    QString indirizzo = proxy.url(c.user, c.password);
    if (!c.scheme.isEmpty()) indirizzo.replace(0, indirizzo.indexOf(QLatin1String("://")), c.scheme);
    const test::ProxyEnvironment ambiente(indirizzo);
    server.received.clear();
    net::Request r = numero();
    // Through a proxy that resolves names, the name reaches the server; its certificate names
    // 127.0.0.1 only, so the exchange fails there, on the server's certificate.
    if (c.host == "localhost") r.address.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    const net::Reply reply = net::post(r);
    EXPECT_EQ(proxy.hosts, QByteArrayList{c.host});
    if (c.host == "localhost") {
      EXPECT_EQ(reply.responseCode, net::kErrCertificate) << reply.responseInfo.toStdString();
    } else {
      EXPECT_EQ(reply.state, net::kStateCompleted) << reply.responseInfo.toStdString();
      ASSERT_EQ(server.received.size(), 1);
      EXPECT_EQ(server.received[0].body, "gruppo=A&codice=123");
    }
    if (!c.account.isEmpty()) {
      ASSERT_FALSE(proxy.authorizations.isEmpty());
      EXPECT_EQ(proxy.authorizations.last(), c.tls ? "Basic " + c.account.toBase64() : c.account);
    }
  }

  // A proxy over TLS whose certificate is not trusted: the failure names the proxy, and nothing
  // goes on to the server.
  FakeProxy sicuro;
  ASSERT_TRUE(sicuro.start(true));
  const test::ProxyEnvironment ambiente(sicuro.url());
  net::Request r = numero();
  r.caFile = home.file("assente.der");
  server.received.clear();
  const net::Reply reply = net::post(r);
  EXPECT_EQ(reply.responseCode, net::kErrCertificate);
  EXPECT_EQ(reply.responseInfo, QStringLiteral("Autorità di certificazione non valida o non corretta per il proxy 127.0.0.1:%1")
                                    .arg(sicuro.port()));
  EXPECT_EQ(sicuro.connects, 0);
  EXPECT_TRUE(server.received.isEmpty());
}

// A setting that does not read or cannot be used is refused naming it, without its account, and
// the request goes neither to the proxy nor direct.
TEST_F(NetPost, AProxySettingThatCannotBeUsedIsRefusedByName) {
  FakeProxy proxy;
  ASSERT_TRUE(proxy.start());
  const QString p = QString::number(proxy.port());
  struct Case { QString setting, shown; };
  const Case cases[] = {
      {"htp://127.0.0.1:" + p, "htp://127.0.0.1:" + p},
      {"http://utente:p@ss@127.0.0.1:" + p, "http://127.0.0.1:" + p},
      {"127.0.0.1:" + p, "127.0.0.1:" + p},
      {"http://utente:segreta@127.0.0.1:99999", "http://127.0.0.1:99999"},
      {"http://127.0.0.1:" + p + "/percorso", "http://127.0.0.1:" + p},
      {"socks4a://utente:segreta@127.0.0.1:" + p, "socks4a://127.0.0.1:" + p},
      {"ftp://127.0.0.1:" + p, "ftp://127.0.0.1:" + p},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.toStdString());
    const test::ProxyEnvironment ambiente(c.setting);
    server.received.clear();
    const net::Reply reply = net::post(numero());
    EXPECT_EQ(reply.state, net::kStateError);
    EXPECT_EQ(reply.responseCode, net::kErrCannotConnect);
    EXPECT_EQ(reply.responseInfo, "Impostazione del proxy non utilizzabile: " + c.shown);
    EXPECT_FALSE(reply.responseInfo.contains(QLatin1String("utente")) || reply.responseInfo.contains(QLatin1String("segreta")));
    EXPECT_TRUE(server.received.isEmpty());
  }
  EXPECT_EQ(proxy.connects, 0);
}

// A proxy that cannot be reached, that refuses the account (401 or 407 to the tunnel) or that
// cannot reach the server is named in the failure (host and port, never the account); the code
// is the proxy's status where it gave one.
TEST_F(NetPost, AProxysFailureNamesTheProxy) {
  const PortaChiusa chiuso;
  ASSERT_NE(chiuso.porta(), 0);
  const quint16 portaChiusa = chiuso.porta();
  struct Case {
    const char* what;
    FakeProxy::Auth auth;
    bool listening, serverThere;
    int code;
    QString text;  // after "Il proxy 127.0.0.1:<port> ", or the whole text with %1 for the proxy
  };
  const Case cases[] = {
      {"not listening", FakeProxy::Auth::None, false, true, net::kErrCannotConnect,
       "Impossibile stabilire una connessione con il proxy %1"},
      {"401 to the tunnel", FakeProxy::Auth::Unauthorized, true, true, 401,
       "Il proxy %1 non ha accettato l'account (Unauthorized)"},
      {"407 to the tunnel", FakeProxy::Auth::Basic, true, true, 407,
       "Il proxy %1 non ha accettato l'account (Proxy Authentication Required)"},
      {"HTTP, the server not there", FakeProxy::Auth::None, true, false, 502,
       "Il proxy %1 non è riuscito a raggiungere il server (Bad Gateway)"},
      {"SOCKS5, the server not there", FakeProxy::Auth::Socks5, true, false, net::kErrCannotConnect,
       "Il proxy %1 non è riuscito a raggiungere il server"},
      {"SOCKS4a, the server not there", FakeProxy::Auth::Socks4a, true, false, net::kErrCannotConnect,
       "Il proxy %1 non è riuscito a raggiungere il server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProxy proxy(c.auth, c.auth == FakeProxy::Auth::Basic ? QByteArray("utente:giusta") : QByteArray());
    ASSERT_TRUE(proxy.start());
    QString indirizzo = proxy.url(QStringLiteral("utente"), c.auth == FakeProxy::Auth::Socks4a ? QString() : "segreta");
    const QString nome = QStringLiteral("127.0.0.1:%1").arg(c.listening ? proxy.port() : portaChiusa);
    if (!c.listening) indirizzo.replace(QString::number(proxy.port()), QString::number(portaChiusa));
    const test::ProxyEnvironment ambiente(indirizzo);
    net::Request r = numero();
    if (!c.serverThere) r.address.replace(QString::number(server.port()), QString::number(portaChiusa));
    server.received.clear();
    const net::Reply reply = net::post(r);
    EXPECT_EQ(reply.state, net::kStateError);
    EXPECT_EQ(reply.responseCode, c.code);
    EXPECT_EQ(reply.responseInfo, c.text.arg(nome));
    EXPECT_TRUE(server.received.isEmpty());
  }
}

// The system's roots are looked up by their subject's hash in the system's folder, as a chain
// needs them: a certificate that a root there signed (here a root itself) verifies, through a
// folder holding it under its hash or through a bundle where there is no folder; a folder without
// it verifies nothing. The system's own folder answers for its own roots.
TEST(NetRoots, TheSystemsRootsAreLookedUpByHash) {
  test::TempHome home;
  FakeRegionServer server;
  ASSERT_TRUE(server.start());
  const QByteArray der = server.certificateDer();
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  X509* certificato = d2i_X509(nullptr, &p, long(der.size()));
  ASSERT_NE(certificato, nullptr);
  const QByteArray pem = QSslCertificate(der, QSsl::Der).toPem();
  const QString conHash = home.file("radici");
  const QString vuota = home.file("vuota");
  ASSERT_TRUE(QDir().mkpath(conHash) && QDir().mkpath(vuota));
  const QString nomeHash = QString::asprintf("%08lx.0", X509_subject_name_hash(certificato));
  home.write("radici/" + nomeHash, pem);
  home.write("fascio.pem", pem);
  const auto verifica = [](X509_STORE* store, X509* c) {
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    X509_STORE_CTX_init(ctx, store, c, nullptr);
    const bool ok = X509_verify_cert(ctx) == 1;
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    return ok;
  };
  EXPECT_TRUE(verifica(net::makeRootStore(conHash.toUtf8(), "", ""), certificato));
  EXPECT_TRUE(verifica(net::makeRootStore("", home.file("fascio.pem").toUtf8(), ""), certificato));
  EXPECT_TRUE(verifica(net::makeRootStore(vuota.toUtf8(), "", der), certificato));
  EXPECT_FALSE(verifica(net::makeRootStore(vuota.toUtf8(), home.file("fascio.pem").toUtf8(), ""), certificato));
  X509_free(certificato);

  const QDir sistema(QStringLiteral("/etc/ssl/certs"));
  const QStringList radici = sistema.entryList({QStringLiteral("*.0")}, QDir::Files);
  if (radici.isEmpty()) GTEST_SKIP() << "no hashed certificate folder on this system";
  QFile f(sistema.filePath(radici.first()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray testo = f.readAll();
  BIO* bio = BIO_new_mem_buf(testo.constData(), int(testo.size()));
  X509* radice = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  ASSERT_NE(radice, nullptr);
  EXPECT_TRUE(verifica(net::makeRootStore("/etc/ssl/certs", "", ""), radice));
  X509_free(radice);
}

// A setting's text read as the transfer uses it: its scheme's type, the host (IPv6 in brackets),
// the port (0 for the type's usual one) and the account decoded; what does not read is refused,
// shown without its account.
TEST(NetProxySetting, EachSchemeReadOrRefused) {
  using Kind = net::ProxySetting::Kind;
  struct Case { const char* text; Kind kind; long type; const char* host; int port; const char* user, *password, *shown; };
  const Case cases[] = {
      {"http://proxy.ditta.it:8080", Kind::Proxy, CURLPROXY_HTTP, "proxy.ditta.it", 8080, "", "", ""},
      {" HTTPS://u%40d:p%3Aw%2F%C3%A8@10.0.0.1:3129/ ", Kind::Proxy, CURLPROXY_HTTPS, "10.0.0.1", 3129, "u@d", "p:w/\xe8", ""},
      {"socks5h://[::1]:1080", Kind::Proxy, CURLPROXY_SOCKS5_HOSTNAME, "[::1]", 1080, "", "", ""},
      {"socks://u:p@host", Kind::Proxy, CURLPROXY_SOCKS5_HOSTNAME, "host", 0, "u", "p", ""},
      {"socks4a://persona@host:1080", Kind::Proxy, CURLPROXY_SOCKS4A, "host", 1080, "persona", "", ""},
      {"socks4://host:1080", Kind::Proxy, CURLPROXY_SOCKS4, "host", 1080, "", "", ""},
      {"direct://", Kind::Direct, 0, "", 0, "", "", ""},
      {"socks4://persona:segreta@host:1080", Kind::Refused, 0, "", 0, "", "", "socks4://host:1080"},
      {"http://u:p@ss@host:8080", Kind::Refused, 0, "", 0, "", "", "http://host:8080"},
      {"http://host:0", Kind::Refused, 0, "", 0, "", "", "http://host:0"},
      {"http://host:80a", Kind::Refused, 0, "", 0, "", "", "http://host:80a"},
      {"http://ho st:80", Kind::Refused, 0, "", 0, "", "", "http://ho st:80"},
      {"http://[::1:80", Kind::Refused, 0, "", 0, "", "", "http://[::1:80"},
      {"http://:8080", Kind::Refused, 0, "", 0, "", "", "http://:8080"},
      {"pac+http://wpad/wpad.dat", Kind::Refused, 0, "", 0, "", "", "pac+http://wpad"},
      {"u:p@host:8080", Kind::Refused, 0, "", 0, "", "", "host:8080"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const net::ProxySetting s = net::readProxySetting(c.text);
    EXPECT_EQ(s.kind, c.kind);
    if (c.kind == Kind::Refused) {
      EXPECT_EQ(s.shown, c.shown);
      continue;
    }
    EXPECT_EQ(s.curlType, c.type);
    EXPECT_EQ(s.host, c.host);
    EXPECT_EQ(s.port, c.port);
    EXPECT_EQ(s.user, c.user);
    EXPECT_EQ(s.password, c.password);
  }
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
