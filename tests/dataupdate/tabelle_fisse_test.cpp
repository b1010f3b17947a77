#include <gtest/gtest.h>

#include "dataupdate/caricamento_tabelle.h"
#include "platform/ui/program_end.h"
#include "caricamenti.h"

namespace {

class TabelleFisse : public test::InstallazioneTest {
 protected:
  void SetUp() override { apri(); }
  test::EtichetteRegistrate av;
};

TEST_F(TabelleFisse, LoadsTheFixedListOnly) {
  test::CopiaCampioni(home);
  CaricaTabelleFisse(av);
  EXPECT_EQ(conta("Comuni"), 8);
  EXPECT_EQ(conta("AmbitiTerr"), 3);
  EXPECT_EQ(conta("MassimaliPar"), 6);
  EXPECT_EQ(conta("IntervalloOreStage"), 5);
  // Tables outside the list keep their files in the program folder.
  EXPECT_EQ(conta("Metadati"), 0);
  EXPECT_TRUE(QFile::exists(home.file("Metadati.txt")));
  EXPECT_TRUE(QFile::exists(home.file("Car/MassimaliPar.txt")));
  EXPECT_FALSE(QFile::exists(home.file("installa.tab")));
  EXPECT_EQ(ui->waitCursorDepth(), 0);
  EXPECT_EQ(av.valori["lblTitolo"], "INSTALLAZIONE TABELLE");
}

TEST_F(TabelleFisse, TableWithoutNamedCommandEndsTheProgram) {
  home.write("installa.tab", "");
  test::ScriviTabella(home, "CentroCosto.txt", "#INSTALLAZIONE#", {"#1#,#CENTRO#"});
  ui->expectMessage(ui::vbOK, "durante l'aggiornamento della tabella CentroCosto, record 1.");
  ui->expectMessage(ui::vbOK);
  EXPECT_THROW(CaricaTabelleFisse(av), ui::ProgramEnd);
  EXPECT_FALSE(QFile::exists(home.file("installa.tab")));
}

TEST_F(TabelleFisse, WithoutFlagDoesNothing) {
  CaricaTabelleFisse(av);
  EXPECT_TRUE(ui->calls().empty());
  EXPECT_FALSE(av.mostrata);
}

}  // namespace
