/*
 * Runs the arc functions on archives made in a temporary home, some written by arc::zipFiles and
 * others by the test support code, which can also build damaged ones, ones that state a false size
 * and ones whose entry names are paths. A failing call is judged by more than its false result:
 * the tests also look at what is on disk afterwards, as a refused extraction must leave no target
 * and a failed zip must leave the old archive. Targets need a fresh name for every successful
 * extraction, because an existing file is not overwritten.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/zip/archive.h"
#include "support/guasti.h"
#include "support/temp_home.h"
#include "support/zip_fixture.h"

namespace {

// Byte i is i * 7919 mod 251, so the data starts 0, 138, 25 and repeats after 251 bytes. The
// product is taken in 64 bits because at 300000 bytes it passes 2.3 billion, more than a 32-bit
// int holds.
QByteArray sample(int n) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b.append(char((qint64(i) * 7919) % 251));
  return b;
}

// A file that cannot be opened reads as empty, so this can only confirm content known not to be
// empty; absence is checked with QFile::exists.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Zip, FilesGoInUnderTheirNamesAndComeBackWhole) {
  test::TempHome home;
  home.write("dati/VESTRAMIL.mdb", sample(300000));
  home.write("altro/note.txt", "prova\r\n");
  const QString archive = home.file("VESTRAMIL.zip");
  QString error;
  ASSERT_TRUE(arc::zipFiles(archive, {home.file("dati/VESTRAMIL.mdb"), home.file("altro/note.txt")}, &error))
      << error.toStdString();

  QStringList names;
  ASSERT_TRUE(arc::listEntries(archive, &names));
  // The folders dati and altro are dropped, and the entries stand in the order in which the files
  // were passed.
  EXPECT_EQ(names, QStringList({"VESTRAMIL.mdb", "note.txt"}));

  // The name is matched without regard to case, as the database's name is.
  ASSERT_TRUE(arc::extractEntry(archive, "vestramil.MDB", home.file("out.mdb"), &error)) << error.toStdString();
  EXPECT_EQ(readAll(home.file("out.mdb")), sample(300000));
  ASSERT_TRUE(arc::extractEntry(archive, "note.txt", home.file("note.txt")));
  EXPECT_EQ(readAll(home.file("note.txt")), QByteArray("prova\r\n"));
  // Never over an existing file.
  EXPECT_FALSE(arc::extractEntry(archive, "note.txt", home.file("note.txt")));
  EXPECT_FALSE(arc::extractEntry(archive, "manca.mdb", home.file("manca.mdb")));
  EXPECT_FALSE(QFile::exists(home.file("manca.mdb")));
}

TEST(Zip, AFailedZipKeepsTheOldArchiveAndLeavesNoTemporaryFile) {
  test::TempHome home;
  home.write("a.mdb", "vecchio");
  // The archive has a folder to itself, apart from its source a.mdb, so the listings of b below
  // show whatever zipping leaves there.
  const QString archive = home.file("b/VESTRAMIL.zip");
  QDir().mkpath(home.file("b"));
  ASSERT_TRUE(arc::zipFiles(archive, {home.file("a.mdb")}));
  const QByteArray before = readAll(archive);

  QString error;
  // The first source is good and the second is missing, so one file of the list could already have
  // been packed when the run fails.
  EXPECT_FALSE(arc::zipFiles(archive, {home.file("a.mdb"), home.file("manca.mdb")}, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readAll(archive), before);
  EXPECT_EQ(QDir(home.file("b")).entryList(QDir::Files), QStringList({"VESTRAMIL.zip"}));

  // A good run replaces it.
  home.write("a.mdb", "nuovo");
  ASSERT_TRUE(arc::zipFiles(archive, {home.file("a.mdb")}));
  ASSERT_TRUE(arc::extractEntry(archive, "a.mdb", home.file("x")));
  EXPECT_EQ(readAll(home.file("x")), QByteArray("nuovo"));
  EXPECT_EQ(QDir(home.file("b")).entryList(QDir::Files), QStringList({"VESTRAMIL.zip"}));
}

TEST(Zip, BadArchivesAreRefusedAndLeaveNothingBehind) {
  test::TempHome home;
  home.write("rotto.zip", "questo non e' un archivio zip");
  EXPECT_FALSE(arc::listEntries(home.file("rotto.zip"), nullptr));
  EXPECT_FALSE(arc::extractEntry(home.file("rotto.zip"), "a.mdb", home.file("a.mdb")));
  EXPECT_FALSE(arc::listEntries(home.file("manca.zip"), nullptr));

  // Readable directory, damaged data: the checksum or the inflater catches it.
  ASSERT_TRUE(test::writeZip(home.file("danno.zip"), {{"a.mdb", sample(200000)}}));
  ASSERT_TRUE(test::damageFirstEntry(home.file("danno.zip")));
  EXPECT_FALSE(arc::extractEntry(home.file("danno.zip"), "a.mdb", home.file("a.mdb")));
  EXPECT_FALSE(QFile::exists(home.file("a.mdb")));

  // Cut short.
  ASSERT_TRUE(test::writeZip(home.file("corto.zip"), {{"a.mdb", sample(200000)}}));
  // A zip keeps its directory at the end, so the half that remains has lost it, unlike the damaged
  // archive above.
  QFile f(home.file("corto.zip"));
  ASSERT_TRUE(f.resize(f.size() / 2));
  EXPECT_FALSE(arc::extractEntry(home.file("corto.zip"), "a.mdb", home.file("a.mdb")));
  EXPECT_FALSE(QFile::exists(home.file("a.mdb")));
}

// An entry larger than allowed is refused on the size the archive states, before the target is
// made (a full disk, where nothing can be written, does not change the answer); a target that
// cannot be written is a write failure, not a bad archive.
TEST(Zip, ExtractionSaysWhyItFailed) {
  test::TempHome home;
  const QString archive = home.file("a.zip");
  ASSERT_TRUE(test::writeZip(archive, {{"a.mdb", sample(200000)}}));
  arc::ExtractError why = arc::ExtractError::None;
  QString error;
  {
    test::DiscoPieno disk(0);
    // The limit is one byte below the 200000 of the entry.
    EXPECT_FALSE(arc::extractEntry(archive, "a.mdb", home.file("grande.mdb"), &error, 199999, &why));
  }
  EXPECT_EQ(why, arc::ExtractError::TooLarge);
  EXPECT_TRUE(error.contains("troppo grande")) << error.toStdString();
  EXPECT_FALSE(QFile::exists(home.file("grande.mdb")));
  // Seven bytes of content that claim to be 3000000000. That figure does not fit a signed 32-bit
  // number, so a size narrowed to one would turn negative and slip under the limit.
  ASSERT_TRUE(test::writeZipStating(home.file("dichiara.zip"), "a.mdb", "piccolo", 3000000000ULL));
  EXPECT_FALSE(arc::extractEntry(home.file("dichiara.zip"), "a.mdb", home.file("grande.mdb"), nullptr, 199999, &why));
  EXPECT_EQ(why, arc::ExtractError::TooLarge);

  {
    // The limit now equals the size, so the entry passes that check and the disk is what fails.
    test::DiscoPieno disk(4096);
    EXPECT_FALSE(arc::extractEntry(archive, "a.mdb", home.file("pieno.mdb"), &error, 200000, &why));
  }
  EXPECT_EQ(why, arc::ExtractError::Write);
  EXPECT_FALSE(QFile::exists(home.file("pieno.mdb")));

  // The limit is inclusive: 200000 bytes are allowed by 200000. The reason still holds Write from
  // the call before, so None shows that a success resets it.
  ASSERT_TRUE(arc::extractEntry(archive, "a.mdb", home.file("giusto.mdb"), &error, 200000, &why));
  EXPECT_EQ(why, arc::ExtractError::None);
  EXPECT_EQ(readAll(home.file("giusto.mdb")), sample(200000));
  EXPECT_FALSE(arc::extractEntry(archive, "manca.mdb", home.file("manca.mdb"), &error, -1, &why));
  EXPECT_EQ(why, arc::ExtractError::Refused);
}

TEST(Zip, EntriesNamedByAPathAreNeverExtracted) {
  test::TempHome home;
  // Extraction aims at a subfolder, so that "../a.mdb", if followed, would land in the home
  // itself, where the last check of this part looks.
  QDir().mkpath(home.file("dentro"));
  const QString archive = home.file("trappola.zip");
  ASSERT_TRUE(test::writeZip(archive, {{"../a.mdb", "fuori"}, {"sub/a.mdb", "sotto"}, {"/tmp/a.mdb", "assoluto"},
                                       {"..\\a.mdb", "fuori"}, {"C:a.mdb", "unita"}}));
  // All five entries end in a.mdb, yet none may answer to the bare name; asking for the full
  // stored path does not help either.
  EXPECT_FALSE(arc::extractEntry(archive, "a.mdb", home.file("dentro/a.mdb")));
  EXPECT_FALSE(arc::extractEntry(archive, "../a.mdb", home.file("dentro/x")));
  EXPECT_FALSE(arc::extractEntry(archive, "sub/a.mdb", home.file("dentro/x")));
  EXPECT_TRUE(QDir(home.file("dentro")).isEmpty());
  EXPECT_FALSE(QFile::exists(home.file("a.mdb")));

  // The two answers are not opposites: "sub/a", "." and the empty name are not plain, but do not
  // escape either. Dots count only as a whole path part, so "a..b.mdb" is plain, while "a/../../b"
  // goes down one folder and up two, ending above the start.
  struct Case { const char* name; bool plain; bool escapes; } cases[] = {
      {"VESTRAMIL.mdb", true, false}, {"a..b.mdb", true, false}, {"", false, false},
      {"..", false, true},           {".", false, false},        {"../a", false, true},
      {"a/../../b", false, true},    {"sub/a", false, false},    {"sub\\a", false, false},
      {"/a", false, true},           {"\\a", false, true},       {"C:a", false, true},
      {"c:\\a", false, true},        {"..\\a", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arc::isPlainName(c.name), c.plain) << c.name;
    EXPECT_EQ(arc::escapesFolder(c.name), c.escapes) << c.name;
  }
}
