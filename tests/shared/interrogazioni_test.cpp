/*
 * Checks the queries that sum hours, find a province, test for rows and write the priority list,
 * all against one small set of rows. The results depend on the current application and operator
 * held in globals as well as on the arguments, so the rows include near misses that must stay out.
 */
#include "shared/interrogazioni.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/runtime_error.h"
#include "shared/contesto.h"
#include "support/installazione.h"

namespace {

// Component 999 leads through A00101 to province AZ, and occasional site 1000 through B00201 to
// BM. Site 999 also exists with the other town, so a lookup in the wrong table would show.
class Interrogazioni : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    apri();
    for (const char* sql : {
             "INSERT INTO Province (PROV, DesProv, SigProv) VALUES ('001','ARDENZA','AZ'), ('002','BELMONTE','BM')",
             "INSERT INTO Comuni (CodComune, Prov) VALUES ('A00101','001'), ('B00201','002')",
             "INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, Domanda) VALUES (7,'A',42,'001',1)",
             "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, CodComune) VALUES ('A',42,999,'A00101')",
             "INSERT INTO CorsiSediOcc (SedeOcc, CodComune) VALUES (1000,'B00201'), (999,'B00201')",
             "INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES ('A',42,999,1000)",
             "INSERT INTO CorsiCompoOre (GrupOpe, Operatore, NumDoma, Componente, CodDiret, OreDiurne, OreSerali) "
             "VALUES ('A',42,7,1,1,4,1), ('A',42,7,1,2,6,0), ('A',42,8,1,1,100,0), ('A',43,7,1,1,100,0)"})
      CorsiDB.execute(QString::fromUtf8(sql));
    // The application number is set before SalvaVarINI is called, and the seeded Installazione row
    // has the same number.
    gNumDoma = 7;
    SalvaVarINI();
  }
};

TEST_F(Interrogazioni, SommaOreComponente) {
  // The rows of 4 and 6 hours add up to 10. The two rows of 100 belong to application 8 and
  // operator 43 and must not be counted.
  EXPECT_EQ(SommaOreComponente("1", "OreDiurne"), 10);
  // The column name is matched without regard to case.
  EXPECT_EQ(SommaOreComponente("1", "oreserali"), 1);
  // No matching row gives 0.
  EXPECT_EQ(SommaOreComponente("2", "OreDiurne"), 0);
  // Only a column of the table enters the query.
  EXPECT_THROW(SommaOreComponente("1", "OreDiurne) FROM Comuni --"), db::Error);
}

TEST_F(Interrogazioni, RecuperaCompoProvTellsComponentsFromOccasionalSites) {
  EXPECT_EQ(RecuperaCompoProv("A", 42, 999), "AZ");
  // Number 1000 is no component, so the answer comes from the occasional site.
  EXPECT_EQ(RecuperaCompoProv("A", 42, 1000), "BM");
  EXPECT_EQ(RecuperaCompoProv("A", 42, 1001), "");
  // An unknown number or another group gives an empty text, and no message is shown.
  EXPECT_EQ(RecuperaCompoProv("B", 42, 999), "");
  EXPECT_TRUE(ui->calls().empty());
}

TEST_F(Interrogazioni, EsistonoRecord) {
  EXPECT_TRUE(EsistonoRecord("CorsiCompoOre", gFiltroOpe && db::eq("Componente", 1)));
  // The 2 in the seeded rows is a CodDiret, not a component, so nothing matches.
  EXPECT_FALSE(EsistonoRecord("CorsiCompoOre", gFiltroOpe && db::eq("Componente", 2)));
  EXPECT_TRUE(ui->calls().empty());
  // A failing query is reported in a message box and then answered with false, so a caller cannot
  // tell it from an empty result by the return value alone.
  ui->expectMessage(ui::vbOK, "EsistonoRecord - ");
  EXPECT_FALSE(EsistonoRecord("TabellaCheNonEsiste", db::Filter()));
  EXPECT_EQ(ui->calls().back().title, "Errore");
}

TEST_F(Interrogazioni, PriorityListFile) {
  // A list from an earlier run, which must be replaced and not added to.
  home.write("ElencoPrioritaDomanda7.txt", "vecchio");
  // The rows go in with priority 2 before priority 1, while the file lists 1 first. The row of
  // application 8 must not appear, and the NULL qualification prints as nothing.
  CorsiDB.execute("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Priorita, "
                  "DesQualif) VALUES (7,'A',42,999,'0002','00',2,'LAUREA IN INFORMATICA'), "
                  "(7,'A',42,1000,'0001','01',1,NULL), (8,'A',42,999,'0009','00',1,'ALTRA')");
  const QString percorso = StampaElencoPriorita();
  EXPECT_EQ(percorso, gPathApp + "ElencoPrioritaDomanda7.txt");
  // The comparison is by bytes: lines end in CR LF and the accented letter is the single byte E0,
  // not its UTF-8 pair.
  EXPECT_EQ(home.read("ElencoPrioritaDomanda7.txt"),
            QByteArray("Corso - accorpamento - (priorit\xE0) - Sede - denominazione\r\n"
                       "\r\n"
                       "0001 01  (P. 1 )  - 1000 - \r\n"
                       "0002 00  (P. 2 )  - 999 - LAUREA IN INFORMATICA\r\n"));
  EXPECT_EQ(ui->callsOf("textfile"), QStringList{percorso});
}

// A list the file system refuses names its path.
TEST_F(Interrogazioni, APriorityListThatCannotBeWrittenNamesItsPath) {
  // A folder with the file's name makes the writing fail whatever rights the account running the
  // tests has.
  ASSERT_TRUE(QDir(gPathApp).mkdir("ElencoPrioritaDomanda7.txt"));
  try {
    StampaElencoPriorita();
    ADD_FAILURE() << "written";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.description().toStdString(),
              ("Errore di accesso al percorso/file: " + gPathApp + "ElencoPrioritaDomanda7.txt").toStdString());
  }
  // The list is not shown to the user when it could not be written.
  EXPECT_TRUE(ui->callsOf("textfile").isEmpty());
}

}  // namespace
