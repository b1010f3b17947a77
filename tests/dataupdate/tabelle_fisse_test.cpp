/*
 * Runs the fixed-table load on a test database and program folder, with the message boxes scripted
 * beforehand. The load works only when installa.tab is in the folder, and the flag is gone
 * afterwards whether the load completes or ends the program.
 */
#include <gtest/gtest.h>

#include "dataupdate/caricamento_tabelle.h"
#include "platform/ui/program_end.h"
#include "prova_tabelle.h"
#include "support/scripted_scope.h"

namespace {

TEST(CaricaTabelleFisse, LoadsTheFixedListOnly) {
  test::DatabaseProva db;
  test::ScriptedScope ui;
  test::AvanzamentoRegistrato av;
  test::CopiaCampioni(db.home());
  CaricaTabelleFisse(av);
  EXPECT_EQ(db.conta("Comuni"), 8);
  EXPECT_EQ(db.conta("AmbitiTerr"), 3);
  EXPECT_EQ(db.conta("MassimaliPar"), 6);
  EXPECT_EQ(db.conta("IntervalloOreStage"), 5);
  // Tables outside the list keep their files in the program folder.
  EXPECT_EQ(db.conta("Metadati"), 0);
  EXPECT_TRUE(QFile::exists(db.home().file("Metadati.txt")));
  EXPECT_TRUE(QFile::exists(db.home().file("Car/MassimaliPar.txt")));
  EXPECT_FALSE(QFile::exists(db.home().file("installa.tab")));
  EXPECT_EQ(ui->waitCursorDepth(), 0);
  EXPECT_EQ(av.etichette["lblTitolo"], "INSTALLAZIONE TABELLE");
}

TEST(CaricaTabelleFisse, TableWithoutNamedCommandEndsTheProgram) {
  test::DatabaseProva db;
  test::ScriptedScope ui;
  test::AvanzamentoRegistrato av;
  // Without the flag the load would return at once, as in the last test, and never reach the
  // failing row.
  db.home().write("installa.tab", "");
  test::ScriviTabella(db.home(), "CentroCosto.txt", "#INSTALLAZIONE#", {"#1#,#CENTRO#"});
  ui->expectMessage(ui::vbOK, "durante l'aggiornamento della tabella CentroCosto, record 1.");
  ui->expectMessage(ui::vbOK);
  EXPECT_THROW(CaricaTabelleFisse(av), ui::ProgramEnd);
  // The flag goes even after a failure, so a second call would do nothing instead of retrying the
  // load.
  EXPECT_FALSE(QFile::exists(db.home().file("installa.tab")));
}

TEST(CaricaTabelleFisse, WithoutFlagDoesNothing) {
  test::DatabaseProva db;
  test::ScriptedScope ui;
  test::AvanzamentoRegistrato av;
  CaricaTabelleFisse(av);
  EXPECT_TRUE(ui->calls().empty());
  EXPECT_FALSE(av.mostrata);
}

}  // namespace
