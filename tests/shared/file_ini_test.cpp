/*
 * Checks how cFileINI completes a file name, reads a value with a default and writes one back. The
 * file name and section are state of the object, set before Leggi or Scrivi and kept until
 * changed.
 */
#include <gtest/gtest.h>

#include "shared/file_ini.h"
#include "shared/globals.h"
#include "support/installazione.h"

namespace {

using FileIni = test::InstallazioneTest;

}  // namespace

// A bare name gets the program folder, and a name without an extension gets ".ini". A name with a
// folder, even a relative one, keeps that folder.
TEST_F(FileIni, NameIsCompleted) {
  struct Case { QString given; QString expected; } cases[] = {
      {"VESTRAMIL", gPathApp + "VESTRAMIL.ini"},
      {"altro.cfg", gPathApp + "altro.cfg"},
      {"/opt/x/VESTRAMIL.INI", "/opt/x/VESTRAMIL.INI"},
      {"cartella/nome", "cartella/nome.ini"},
  };
  cFileINI f;
  for (const Case& c : cases) {
    f.setNomeFile(c.given);
    EXPECT_EQ(f.NomeFile(), c.expected) << c.given.toStdString();
  }
}

TEST_F(FileIni, ReadsDefaultsEmptyValuesAndCutsAt254) {
  home.write("VESTRAMIL.INI", "[BaseDati]\r\nVuoto=\r\nLungo=" + QByteArray(300, 'x') + "\r\n");
  cFileINI& f = gIni();
  f.setNomeFile("VESTRAMIL.ini");  // finds the shipped upper-case file
  f.setSezione("basedati");
  EXPECT_EQ(f.Leggi("NumDoma", "0"), "0");
  // A key present with no value gives an empty text; the default is for a missing key or section.
  EXPECT_EQ(f.Leggi("vuoto", "d"), "");
  EXPECT_EQ(f.Leggi("Lungo", ""), QString(254, 'x'));
  f.setSezione("Manca");
  EXPECT_EQ(f.Leggi("Vuoto", "d"), "d");
}

TEST_F(FileIni, WritesIntoTheExistingCaseVariant) {
  home.write("VESTRAMIL.INI", "[BaseDati]\r\nNumDoma=1\r\n");
  cFileINI f;
  f.setNomeFile("VESTRAMIL");
  f.setSezione("BaseDati");
  EXPECT_NE(f.Scrivi("NumDoma", "42"), 0);
  EXPECT_EQ(f.Leggi("numDoma", "0"), "42");
  // The write went to the existing upper-case file, so no lower-case twin appeared beside it.
  EXPECT_FALSE(QFile::exists(home.file("VESTRAMIL.ini")));
  EXPECT_EQ(home.read("VESTRAMIL.INI"), QByteArray("[BaseDati]\r\nNumDoma=42\r\n"));
}

TEST_F(FileIni, MissingFileGivesDefaultAndMissingFolderRefusesTheWrite) {
  cFileINI f;
  f.setNomeFile(home.file("nessuno/impostazioni.ini"));
  f.setSezione("S");
  EXPECT_EQ(f.Leggi("K", "def"), "def");
  // Scrivi returns 0 on failure and does not create the missing folder.
  EXPECT_EQ(f.Scrivi("K", "v"), 0);
  EXPECT_FALSE(QFile::exists(home.file("nessuno")));

  // Only the file changes; section "S" set above still applies.
  f.setNomeFile(home.file("nuovo.ini"));
  EXPECT_NE(f.Scrivi("K", "v"), 0);
  EXPECT_EQ(f.Leggi("k", "def"), "v");
}
