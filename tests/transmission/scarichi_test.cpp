#include <gtest/gtest.h>

#include <QFile>

#include "platform/net/form_body.h"
#include "support/installazione.h"
#include "shared/pacchetto_testo.h"
#include "transmission/canale_server.h"

using test::FakeRegionServer;

namespace {

class Scarichi : public test::InstallazioneTest {
 protected:
  void SetUp() override { server(); }
};

// The downloads end to end: the reply as received unpacked into the program folder.
TEST_F(Scarichi, PackagesOfTheServerUnpackIntoTheProgramFolder) {
  CanaleServer inet(StileErrore::Installazione);
  inet.RichiestaServer(Scambio::Anagrafica, "g=A&c=123");
  ASSERT_TRUE(inet.Risposto(Scambio::Anagrafica));
  EstraiPacchetto("$tmpDenOp.tx1", inet.PrendiRisposta(), NomeFilePacchettoAmmesso);
  EXPECT_EQ(home.read("oper.tx1"), "#A#,#123#,#ENTE DI PROVA#,##,#01234567890#\r\n");
  for (const char* f : {"compo.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1", "percmod.tx1"})
    EXPECT_TRUE(QFile::exists(home.file(f))) << f;

  inet.RichiestaServer(Scambio::Tabelle, "g=A&c=123");
  EstraiPacchetto("$tmpDenOp.txt", inet.PrendiRisposta(), NomeFilePacchettoAmmesso);
  EXPECT_EQ(home.read("Province.txt"), "#I#\r\n#001#,#TORINO#,#TO#\r\n");
  EXPECT_TRUE(QFile::exists(home.file("installa.tab")));

  // A package that tries to leave the folder writes nothing there.
  server().companyPackage = "../fuori.txt\r\n#x#\r\nEOF\r\nOperatori.txt\r\n#A#\r\n#A#,#123#\r\nEOF\r\n";
  CanaleServer main(StileErrore::FrmInet);
  main.RichiestaServer(Scambio::Aziende, "g=A&c=123");
  ASSERT_TRUE(main.Risposto(Scambio::Aziende));
  EstraiPacchetto("$tmpFiles.tx1", main.PrendiRisposta(), NomeFilePacchettoAmmesso);
  EXPECT_EQ(home.read("Operatori.txt"), "#A#\r\n#A#,#123#\r\n");
  EXPECT_FALSE(QFile::exists(home.path() + "/../fuori.txt"));
}

TEST_F(Scarichi, UploadPostsTheFileBodyWithTheUploadAccount) {
  home.write("VESTRAMIL_101.A123", "#A#,#Citt\xe0#\r\n#Z#,#EOF#\r\n");
  CanaleServer inet(StileErrore::FrmInet);
  inet.RichiestaServer(Scambio::Upload, net::toAnsi(LeggiFileTesto("VESTRAMIL_101.A123")));
  EXPECT_TRUE(inet.Risposto(Scambio::Upload));
  const auto& got = server().received.last();
  EXPECT_EQ(got.body, "VESTRAMIL_101.A123\n#A#,#Citt\xe0#\n#Z#,#EOF#\n");
  EXPECT_EQ(got.account, FakeRegionServer::kAccountUpload);
  EXPECT_FALSE(got.headers.contains("proxy-connection"));

  // The upload address turned to plain http: refused, nothing leaves the program.
  const int prima = server().received.size();
  impostaConnessione("UPLOAD", "http://127.0.0.1:" + QString::number(server().port()) + FakeRegionServer::kUpload);
  ui->expectMessage(ui::vbOK, "12006");
  inet.RichiestaServer(Scambio::Upload, "x");
  EXPECT_FALSE(inet.RispostaCompleta);
  EXPECT_EQ(server().received.size(), prima);
}

}  // namespace
