/*
 * Gives a test its own program folder with a small password-protected database and the globals
 * that point at it. The connection stays closed, so a test chooses how to open it.
 */
#pragma once
// A program folder with a small VESTRAMIL.mdb for the tests of the connection CorsiDB.
#include "shared/chiavi_installazione.h"
#include "shared/db_backup.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "support/db_fixture.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace test {

class CorsiDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImpostaCartellaProgramma();
    gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
    gPathDB = gPathApp + QStringLiteral("VESTRAMIL.mdb");
    gTipoInstallazione = QStringLiteral("Multiutenza");
    makeDatabase(gPathDB,
                 QStringLiteral("CREATE TABLE Installazione(NumDoma SMALLINT PRIMARY KEY, GrupOpe CHAR(1));"
                                "INSERT INTO Installazione VALUES(1, 'A'), (2, 'C');"),
                 PasswordDB());
  }
  // Runs before home is destroyed, so CorsiDB no longer has the file open when the folder goes.
  void TearDown() override { CorsiDB.close(); }
  TempHome home;
  ScriptedScope ui;
};

}  // namespace test
