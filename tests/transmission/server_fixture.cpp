/*
 * Points the program's global connection state at a fake region server for one test and puts it
 * back afterwards. SetUp starts the server and has its root written to the test folder, keeps the
 * folder path, account and settings in force, then installs its own. TearDown restores all three
 * and searches the recorded boxes for the account.
 */
#include "server_fixture.h"

#include <QFile>

#include "shared/globals.h"

namespace test {

void ServerFixture::SetUp() {
  ASSERT_TRUE(server.start()) << server.error().toStdString();
  ASSERT_TRUE(server.writeTrust(home.path()));
  pathApp_ = gPathApp;
  credenziali_ = gCredenzialiServer;
  gPathApp = home.path() + '/';
  gCredenzialiServer = QString::fromLatin1(FakeRegionServer::kAccount) + '@';
  auto c = std::make_unique<MappaConnessione>();
  using S = FakeRegionServer;
  c->valori = {{"VERSIONE", server.url(S::kVersione)},     {"NREG", server.url(S::kNumeroDomanda)},
               {"ASSISTENZA", server.url(S::kAssistenza)}, {"AZIENDE", server.url(S::kAziende)},
               {"AGGIORNADB", server.url(S::kAnagrafica)}, {"AGGIORNATABELLE", server.url(S::kTabelle)},
               {"UPLOAD", server.url(S::kUpload)},
               {"PWDUPLOAD", MappaConnessione::cifra(QString::fromLatin1(S::kAccountUpload) + '@')},
               {"CERTIFICATO", "https://certificati.example/ca"}};
  // Taken before the move empties c, so that a test can still change valori once the settings are
  // installed.
  connessione = c.get();
  precedenti_ = ImpostaConnessione(std::move(c));
}

void ServerFixture::TearDown() {
  ImpostaConnessione(std::move(precedenti_));
  gPathApp = pathApp_;
  gCredenzialiServer = credenziali_;
  // The account never reaches the user.
  for (const auto& call : ui->calls()) {
    EXPECT_FALSE(call.text.contains("Segreto")) << call.text.toStdString();
    EXPECT_FALSE(call.title.contains("Segreto"));
  }
}

void ServerFixture::nonFidato() { QFile::remove(home.file("CA_ROOT.DER")); }

}  // namespace test
