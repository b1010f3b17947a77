/*
 * Runs the maintenance procedures of the start-up on a small seeded database and checks the rows
 * they leave. The Sedi fixture opens an installation and fills it with two provinces and one
 * application whose courses sit at two kinds of site. Each test then calls one procedure and
 * compares the tables through SQL. Messages have to be queued on ui before the call that shows
 * them.
 */
#include <gtest/gtest.h>

#include "platform/ui/program_end.h"
#include "startup/allinea_caratt_prov.h"
#include "startup/manutenzione.h"
#include "support/installazione.h"

namespace {

class Sedi : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    apri();
    // The statements run in list order. Site 1 reaches province AZ through CorsiCompo, and site
    // 40000 reaches BM through CorsiSediOcc, so both ways of finding a site's province are
    // covered.
    for (const char* sql : {
             "INSERT INTO Province (PROV, DesProv, SigProv) VALUES ('001','ARDENZA','AZ'), ('002','BELMONTE','BM')",
             "INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES ('A00101','ARDENZA','001'), "
             "('B00201','BELMONTE','002')",
             "INSERT INTO Metadati (ID, Tipo) VALUES (1,'C'), (2,'C'), (3,'C'), (4,'T')",
             "INSERT INTO Legami (ID, PROV) VALUES (1,'AZ'), (2,'AZ'), (3,'AZ'), (4,'AZ'), (1,'BM')",
             "INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, Domanda) VALUES (7,'A',42,'001',1)",
             "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, CodComune) VALUES ('A',42,1,'A00101')",
             "INSERT INTO CorsiSediOcc (SedeOcc, CodComune) VALUES (40000,'B00201')",
             "INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES ('A',42,1,40000)",
             "INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp) VALUES "
             "(7,'A',42,1,'0001','00'), (7,'A',42,40000,'0002','00')",
             // The presence test ignores the province of the existing row.
             "INSERT INTO ValoriChk (GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Prov, ID, Valore) VALUES "
             "('A',42,1,'0001','00','XX',2,1)"})
      CorsiDB.execute(QString::fromUtf8(sql));
  }
};

TEST_F(Sedi, AllineaCarattProvAddsMissingItemsOnce) {
  AllineaCarattProv();
  const QString sql = "SELECT SedeInteressata, Corso, Prov, ID, Valore FROM ValoriChk ORDER BY 1, 2, 4";
  // AZ links items 1 to 4: item 2 is already there under XX and item 4 has type T, so only 1 and 3
  // are added. BM links item 1 alone. With the seeded row that makes four.
  EXPECT_EQ(righe(sql), (QStringList{"1|0001|AZ|1|false", "1|0001|XX|2|true", "1|0001|AZ|3|false", "40000|0002|BM|1|false"}));
  // A second run finds its own rows present and must not double them.
  AllineaCarattProv();
  EXPECT_EQ(conta("ValoriChk"), 4);
  EXPECT_TRUE(ui->calls().empty());
}

using AllineaSenzaCorsi = test::InstallazioneTest;

TEST_F(AllineaSenzaCorsi, WritesNothing) {
  apri();
  AllineaCarattProv();
  EXPECT_EQ(conta("ValoriChk"), 0);
  EXPECT_TRUE(ui->calls().empty());
}

TEST_F(Sedi, CorreggiCertificazioneLeavesOneEntry) {
  CorsiDB.execute("INSERT INTO Certif VALUES (1,'A'), (3,'B')");
  CorreggiCertificazione();
  EXPECT_EQ(righe("SELECT * FROM Certif"), QStringList{"2|Frequenza con profitto"});
  EXPECT_EQ(righe("SELECT DISTINCT CodCert FROM CorsiProp"), QStringList{"2"});
}

TEST_F(Sedi, DesQualifiCopiesDescriptionsAndGivesUpOnAMissingCode) {
  // The codes are text here, one with a leading zero, yet '02' has to match the course's code 2.
  CorsiDB.execute("INSERT INTO Qualifi (CodQualif, DesQualif) VALUES ('1','UNO'), ('02','DUE')");
  CorsiDB.execute("UPDATE CorsiProp SET CodQualif = 1, DesQualif = 'X' WHERE Corso = '0001'");
  CorsiDB.execute("UPDATE CorsiProp SET CodQualif = 2, DesQualif = 'X' WHERE Corso = '0002'");
  // A course without a code keeps the description it has.
  CorsiDB.execute("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif) "
                  "VALUES (7,'A',42,1,'0003','00','SENZA')");
  DesQualifi();
  EXPECT_EQ(righe("SELECT Corso, DesQualif FROM CorsiProp ORDER BY Corso"),
            (QStringList{"0001|UNO", "0002|DUE", "0003|SENZA"}));

  CorsiDB.execute("UPDATE CorsiProp SET CodQualif = 9 WHERE Corso = '0003'");
  // Code 9 has no row in Qualifi, so the message comes once per attempt and the call then returns
  // normally.
  for (int i = 0; i < kTentativiDesQualifi; ++i) ui->expectMessage(ui::vbOK, "Errore in DesQualifi - ");
  DesQualifi();
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(Sedi, RiapriEsclusivaEndsTheProgramWhileAnotherConnectionIsOpen) {
  RiapriEsclusiva();
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Exclusive);
  // Gives up the exclusive opening so that altra can open the same file.
  CorsiDB.close();
  CorsiDB.open(gPathDB, PasswordDB());
  db::Connection altra;
  altra.open(gPathDB, PasswordDB());
  ui->expectMessage(ui::vbOK, "Qualche client potrebbe ancora essere connesso alla base dati.");
  EXPECT_THROW(RiapriEsclusiva(), ui::ProgramEnd);
  // The failed reopening leaves the database closed, not back in shared mode.
  EXPECT_FALSE(CorsiDB.isOpen());
  EXPECT_EQ(ui->calls().back().title, "Aggiornamento base dati");
}

TEST(Manutenzione, EmptyProcedures) {
  Z_novita_della_versione();
  EXPECT_FALSE(AggiornaQryCorsiPropSpese());
}

}  // namespace
