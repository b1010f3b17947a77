/*
 * Checks readKey and writeKey on real files in a temporary home, made anew for each test or loop
 * round. Reads match section and key in either letter case; writes are mostly compared byte for
 * byte, so a change to an untouched line shows. After a refused write the tests read the existing
 * file back to see that it kept its bytes.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>
#include <QFileInfo>

#include "platform/ini/profile.h"
#include "support/temp_home.h"

using namespace ini;

namespace {
// Holds one sample of each form the reader must take: spaces around "=", an empty value, a quoted
// value and an accented letter as the single byte E0, which is not valid UTF-8 here.
const QByteArray kFile =
    "; impostazioni\r\n"
    "[Installazione]\r\n"
    "Tipo = StandAlone \r\n"
    "Versione=\r\n"
    "\r\n"
    "[BaseDati]\r\n"
    "Database=\"/dati/citt\xE0.mdb\"\r\n"
    "NumDoma=12\r\n";
}

TEST(IniProfile, ReadsKeysWithoutRegardToCase) {
  test::TempHome home;
  home.write("v.ini", kFile);
  const QString path = home.file("v.ini");
  // An empty value counts as found, so only the result tells it from a missing key. "Tipo" stands
  // in another section than BaseDati, so the search must stop at the section's end.
  struct Case { const char* section; const char* key; bool found; QString value; } cases[] = {
      {"installazione", "TIPO", true, "StandAlone"},
      {"Installazione", "Versione", true, ""},
      {"BASEDATI", "numdoma", true, "12"},
      {"BaseDati", "Database", true, QString::fromUtf8("/dati/città.mdb")},
      {"BaseDati", "Tipo", false, ""},
      {"Manca", "Tipo", false, ""},
  };
  for (const Case& c : cases) {
    QString v;
    EXPECT_EQ(readKey(path, c.section, c.key, v), c.found) << c.section << c.key;
    if (c.found) { EXPECT_EQ(v, c.value) << c.key; }
  }
  QString v;
  EXPECT_FALSE(readKey(home.file("missing.ini"), "BaseDati", "NumDoma", v));
}

TEST(IniProfile, WriteChangesOneLineAndKeepsTheRest) {
  test::TempHome home;
  home.write("v.ini", kFile);
  const QString path = home.file("v.ini");
  // An existing key keeps the file's spelling: NUMDOMA changes the value, and the line reads
  // "NumDoma=7".
  ASSERT_TRUE(writeKey(path, "basedati", "NUMDOMA", "7"));
  // A new key goes after the section's last key, before the blank line that parts it from the next
  // section; "ò" is stored as the byte F2.
  ASSERT_TRUE(writeKey(path, "Installazione", "PROVIDER", QString::fromUtf8("però")));
  ASSERT_TRUE(writeKey(path, "Help", "FILEHELP", "aiuto.html"));
  EXPECT_EQ(home.read("v.ini"),
            QByteArray("; impostazioni\r\n"
                       "[Installazione]\r\n"
                       "Tipo = StandAlone \r\n"
                       "Versione=\r\n"
                       "PROVIDER=per\xF2\r\n"
                       "\r\n"
                       "[BaseDati]\r\n"
                       "Database=\"/dati/citt\xE0.mdb\"\r\n"
                       "NumDoma=7\r\n"
                       "\r\n"
                       "[Help]\r\n"
                       "FILEHELP=aiuto.html\r\n"));
}

TEST(IniProfile, WriteCreatesTheFileButNoFolder) {
  test::TempHome home;
  ASSERT_TRUE(writeKey(home.file("nuovo.ini"), "S", "K", "v"));
  EXPECT_EQ(home.read("nuovo.ini"), QByteArray("[S]\r\nK=v\r\n"));
  EXPECT_FALSE(writeKey(home.file("manca/nuovo.ini"), "S", "K", "v"));
  // A line break in a value would add a second key, "Tipo=x", so the whole write is refused.
  EXPECT_FALSE(writeKey(home.file("nuovo.ini"), "S", "K", "a\r\nTipo=x"));
  EXPECT_EQ(home.read("nuovo.ini"), QByteArray("[S]\r\nK=v\r\n"));
}

TEST(IniProfile, NamesThatCouldNotBeReadBackAreRefused) {
  test::TempHome home;
  home.write("v.ini", QByteArray("[S]\r\nK=v\r\n"));
  // Written out, key "a=b" with value 1 could not be told from key "a" with value "b=1", "[T]"
  // would look like a section, and " " leaves no name once trimmed.
  struct Case { const char* section; const char* key; } refused[] = {
      {"S", "[T]"}, {"S", " [T"}, {"S", "a=b"}, {"S", "="}, {"S", " "}, {"S]x", "K"}, {"S\n", "K"},
  };
  for (const Case& c : refused) EXPECT_FALSE(writeKey(home.file("v.ini"), c.section, c.key, "1")) << c.section << c.key;
  EXPECT_EQ(home.read("v.ini"), QByteArray("[S]\r\nK=v\r\n"));
  // A key with a "[" inside, not first, reads back.
  ASSERT_TRUE(writeKey(home.file("v.ini"), "S", "a[1]", "2"));
  QString v;
  EXPECT_TRUE(readKey(home.file("v.ini"), "S", "a[1]", v));
  EXPECT_EQ(v, "2");
}

TEST(IniProfile, WriteReplacesTheFileAndNeverFollowsALink) {
  test::TempHome home;
  home.write("altrove.txt", "riservato\r\n");
  ASSERT_TRUE(QFile::link(home.file("altrove.txt"), home.file("v.ini")));
  EXPECT_FALSE(writeKey(home.file("v.ini"), "S", "K", "v"));
  EXPECT_EQ(home.read("altrove.txt"), QByteArray("riservato\r\n"));

  // A stale temporary name that is a link is put aside, not written through.
  home.write("w.ini", "[S]\r\nK=1\r\n");
  ASSERT_TRUE(QFile::link(home.file("altrove.txt"), home.file("w.ini.tmp")));
  // Starting from 0600 lets the check for 0660 below show that the write adds the group's bits and
  // nothing for the others.
  QFile::setPermissions(home.file("w.ini"), QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(writeKey(home.file("w.ini"), "S", "K", "2"));
  EXPECT_EQ(home.read("w.ini"), QByteArray("[S]\r\nK=2\r\n"));
  EXPECT_EQ(home.read("altrove.txt"), QByteArray("riservato\r\n"));
  // QFileInfo::exists follows links, and altrove.txt is still there, so a link left at this name
  // would be seen.
  EXPECT_FALSE(QFileInfo::exists(home.file("w.ini.tmp")));
  // The replaced file's permissions, and the group's read and write.
  EXPECT_EQ(home.mode("w.ini"), 0660);
}

// Settings reached through a link or a second link at the name are neither read nor written back
// into the folder with a key added: the file outside keeps itself, and nothing of it is copied.
TEST(IniProfile, ALinkOrASecondLinkAtTheNameIsNeitherReadNorWrittenBack) {
  for (const bool simbolico : {true, false}) {
    SCOPED_TRACE(simbolico ? "symbolic" : "second link");
    test::TempHome home;
    home.write("altrove/riservato.ini", "[S]\r\nK=riservato\r\n");
    const QByteArray da = QFile::encodeName(home.file("altrove/riservato.ini")), a = QFile::encodeName(home.file("v.ini"));
    ASSERT_EQ(simbolico ? ::symlink(da.constData(), a.constData()) : ::link(da.constData(), a.constData()), 0);
    // Taken before the refused write, so that a change of mode made through the link would show at
    // the end.
    const int modo = home.mode("altrove/riservato.ini");
    QString v;
    EXPECT_FALSE(readKey(home.file("v.ini"), "S", "K", v));
    EXPECT_EQ(v, "");
    EXPECT_FALSE(writeKey(home.file("v.ini"), "S", "Altra", "1"));
    EXPECT_EQ(home.read("altrove/riservato.ini"), QByteArray("[S]\r\nK=riservato\r\n"));
    EXPECT_EQ(home.mode("altrove/riservato.ini"), modo);
  }
}

TEST(IniProfile, LastLineWithoutEndAndBinaryContentDoNotBreakIt) {
  test::TempHome home;
  // The last line has no line end: the writer must add one first, or the new key would run on as
  // "A=1B=2".
  home.write("v.ini", QByteArray("[S]\r\nA=1"));
  ASSERT_TRUE(writeKey(home.file("v.ini"), "s", "B", "2"));
  EXPECT_EQ(home.read("v.ini"), QByteArray("[S]\r\nA=1\r\nB=2\r\n"));

  // The UTF-8 mark must be skipped, or the first line would not begin with "[" and the section
  // would be lost.
  home.write("bom.ini", "\xEF\xBB\xBF[S]\r\nA=1\r\n");
  QString bom;
  EXPECT_TRUE(readKey(home.file("bom.ini"), "S", "A", bom));
  EXPECT_EQ(bom, "1");

  // The length is given because the text starts with a zero byte, where a plain C string would
  // end; 12 counts the eleven bytes written and the literal's closing zero.
  home.write("bin.ini", QByteArray("\x00\xFF\xFE[S\x00]\nA=\x01", 12));
  QString v;
  EXPECT_FALSE(readKey(home.file("bin.ini"), "S", "A", v));
  EXPECT_TRUE(writeKey(home.file("bin.ini"), "T", "A", "1"));
}
