#include <gtest/gtest.h>

#include <QTcpServer>

#include "platform/net/https_post.h"
#include "support/fake_proxy.h"
#include "support/fake_region_server.h"
#include "support/temp_home.h"

using test::FakeProxy;
using test::FakeRegionServer;

namespace {

class NetProxy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    ASSERT_TRUE(server.writeTrust(home.path()));
  }
  net::Reply post() {
    net::Request r;
    r.address = server.url(FakeRegionServer::kNumeroDomanda, FakeRegionServer::kAccount);
    r.body = "gruppo=A&codice=123";
    r.caFile = home.file("CA_ROOT.DER");
    r.timeoutMs = 5000;
    return net::post(r);
  }
  test::TempHome home;
  FakeRegionServer server;
};

// Through the system's proxy (here https_proxy, as the desktop's settings or a PAC script would
// give it): the tunnel opened with the account the setting carries, the server's own account going
// to the server only; a refusal failing as its status (407) with the proxy's reason; a proxy that
// offers only NTLM asked once, never again and again; no proxy for an address the setting's
// exceptions name.
TEST_F(NetProxy, TheSystemsProxyCarriesTheRequestWithItsAccount) {
  const QByteArray account = "utente:p@ss/1";
  struct Case {
    const char* what;
    FakeProxy::Auth auth;
    QString user, password, noProxy;
    int code, connects;
  };
  const Case cases[] = {
      {"no account asked", FakeProxy::Auth::None, "", "", "", 0, 1},
      // The first request learns which methods the proxy takes.
      {"Basic, with its account", FakeProxy::Auth::Basic, "utente", "p@ss/1", "", 0, 2},
      {"Basic, without an account", FakeProxy::Auth::Basic, "", "", "", 407, 1},
      {"Basic, a wrong account", FakeProxy::Auth::Basic, "utente", "sbagliata", "", 407, 2},
      // NTLM's opening message, which this proxy never answers with its challenge, goes twice.
      {"NTLM only, with an account", FakeProxy::Auth::NtlmOnly, "utente", "p@ss/1", "", 407, 3},
      {"NTLM only, without an account", FakeProxy::Auth::NtlmOnly, "", "", "", 407, 1},
      {"the server among the exceptions", FakeProxy::Auth::NtlmOnly, "", "", "127.0.0.1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProxy proxy(c.auth, account);
    ASSERT_TRUE(proxy.start());
    const test::ProxyEnvironment ambiente(proxy.url(c.user, c.password), c.noProxy);
    server.received.clear();
    const net::Reply reply = post();
    EXPECT_EQ(reply.responseCode, c.code);
    EXPECT_EQ(proxy.connects, c.connects) << proxy.authorizations.join(" | ").toStdString();
    for (const QByteArray& riga : proxy.otherHeaders) EXPECT_FALSE(riga.toLower().startsWith("authorization")) << riga.data();
    if (c.code) {
      EXPECT_EQ(reply.state, net::kStateError);
      EXPECT_EQ(reply.responseInfo, "Proxy Authentication Required");
      EXPECT_TRUE(reply.body.isEmpty());
      EXPECT_TRUE(server.received.isEmpty());
      continue;
    }
    EXPECT_EQ(reply.state, net::kStateCompleted);
    EXPECT_EQ(reply.text().trimmed().toInt(), server.nextNumber - 1);
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received[0].account, FakeRegionServer::kAccount);
    EXPECT_EQ(server.received[0].body, "gruppo=A&codice=123");
    if (c.auth == FakeProxy::Auth::Basic) {
      EXPECT_EQ(proxy.authorizations.last(), "Basic " + account.toBase64());
    }
  }

  // A proxy that is not there: the connection cannot be made.
  QTcpServer chiuso;
  ASSERT_TRUE(chiuso.listen(QHostAddress::LocalHost));
  const QString indirizzo = QStringLiteral("http://127.0.0.1:%1").arg(chiuso.serverPort());
  chiuso.close();
  const test::ProxyEnvironment ambiente(indirizzo);
  server.received.clear();
  const net::Reply reply = post();
  EXPECT_EQ(reply.state, net::kStateError);
  EXPECT_EQ(reply.responseCode, net::kErrCannotConnect);
  EXPECT_TRUE(server.received.isEmpty());
}

}  // namespace
