// The rotating exit copy: backup.001 to backup.003 and the one marker naming the last.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shared/globals.h"
#include "shell/copia_riserva.h"
#include "support/guasti.h"
#include "support/installazione.h"
#include "support/other_user.h"

namespace {

// Runs CopiaRiservaDB on a test installation whose database is a few plain bytes, then checks what
// is left in the folder: the copy, the .lst marker and the messages shown. The marker on disk
// carries the rotation from one run to the next, so a test seeds one to choose the slot: with
// 001.lst present the next copy is backup.002. The failure tests check that a run that cannot
// finish leaves the earlier marker in place.
class CopiaRiservaTest : public test::InstallazioneTest {
 protected:
  void SetUp() override { home.write("VESTRAMIL.mdb", "prima"); }
  // Lists markers in either case, sorted by name; comparing the whole list also proves that no
  // older marker was left behind.
  QStringList marcatori() { return QDir(home.path()).entryList({"*.lst", "*.LST"}, QDir::Files, QDir::Name); }
};

TEST_F(CopiaRiservaTest, RotatesOverThreeCopiesWithOneMarker) {
  // The fourth run wraps: after 003 the next slot is 001 again. Each run saves different bytes, so
  // a stale copy cannot pass for a new one.
  const char* attesi[] = {"001", "002", "003", "001"};
  int uscita = 0;
  for (const char* n : attesi) {
    const QByteArray contenuto = "uscita " + QByteArray::number(++uscita);
    home.write("VESTRAMIL.mdb", contenuto);
    CopiaRiservaDB();
    EXPECT_EQ(home.read(QString("backup.") + n), contenuto) << n;
    EXPECT_EQ(marcatori(), QStringList{QString(n) + ".lst"});
    EXPECT_EQ(home.read(QString(n) + ".lst"), QByteArray("\"ultimo backup\"\r\n"));
  }
  // The wrap replaced backup.001 alone, with "uscita 4"; the second run's copy is still there.
  EXPECT_EQ(home.read("backup.002"), "uscita 2");
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(CopiaRiservaTest, MarkerCaseAndForeignNames) {
  // An upper-case marker counts as the last one, so the next slot is 003, and it must go once
  // 003.lst is written.
  home.write("002.LST", "\"ultimo backup\"\r\n");
  CopiaRiservaDB();
  EXPECT_EQ(marcatori(), QStringList{"003.lst"});
  EXPECT_EQ(home.read("backup.003"), "prima");

  QFile::remove(home.file("003.lst"));
  // Three characters and .lst, but not a slot number: the rotation starts again from 001 and the
  // file stays as it was.
  home.write("00a.lst", "altro");
  CopiaRiservaDB();
  EXPECT_EQ(marcatori(), (QStringList{"001.lst", "00a.lst"}));
  EXPECT_EQ(home.read("00a.lst"), "altro");
}

TEST_F(CopiaRiservaTest, FailedCopyKeepsThePreviousMarker) {
  home.write("001.lst", "\"ultimo backup\"\r\n");
  home.write("backup.001", "copia buona");
  // A folder in the way of backup.002 (with a file inside, so not even root can replace it).
  home.write("backup.002/occupato", "x");
  CopiaRiservaDB();
  EXPECT_TRUE(ui->messages().isEmpty());  // permission denied is silent
  // The marker must not move on to 002 when that copy failed, since it would then name a copy that
  // does not exist.
  EXPECT_EQ(marcatori(), QStringList{"001.lst"});
  EXPECT_EQ(home.read("backup.001"), "copia buona");
  EXPECT_FALSE(QFile::exists(home.file("backup.002.tmp")));
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(CopiaRiservaTest, AFolderThatCannotBeWrittenIsSaidSo) {
  // Where the ordinary user reaches the database and the folder, whatever TMPDIR is.
  const test::CartellaPerAltri comune;
  ASSERT_TRUE(comune.isValid()) << test::RadicePerAltri().toStdString();
  const QString cartella = comune.filePath("sola_lettura");
  QDir().mkpath(cartella);
  gPathDB = comune.filePath("VESTRAMIL.mdb");
  {
    QFile db(gPathDB);
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.write("prima");
  }
  const auto tutti = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                     QFile::ExeOther;
  QFile::setPermissions(cartella, tutti);
  // The database stays readable by everyone and lies outside the read-only folder, so the error
  // can come from writing the copy alone.
  QFile::setPermissions(gPathDB, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  gPathApp = cartella + '/';
  const QByteArray detto = test::runAsOrdinaryUser([this] {
    ui->expectMessage(ui::vbOK, "Errore 75\n");
    CopiaRiservaDB();
    return ui->messages().join('|').toUtf8();
  });
  EXPECT_EQ(detto, "Errore 75\nErrore di accesso al percorso/file: impossibile scrivere nella cartella " + cartella.toUtf8());
}

// The copies are replaced whole by a rename: a link at the temporary name is put aside, and one at
// the copy's name, symbolic or a second link, is replaced as itself, the file it reaches untouched.
TEST_F(CopiaRiservaTest, CopiesAreKeptFromOthersAndLinksAreNeverWrittenThrough) {
  home.write("fuori.txt", "intatto");
  // Mode 0604 differs from the 0660 expected of the copies, so a mode change made through a link
  // would show in the last checks.
  ASSERT_EQ(::chmod(QFile::encodeName(home.file("fuori.txt")).constData(), 0604), 0);
  ASSERT_TRUE(home.link(home.file("fuori.txt"), "backup.001.tmp"));
  CopiaRiservaDB();
  EXPECT_EQ(home.read("backup.001"), "prima");
  EXPECT_EQ(home.mode("backup.001"), 0660);
  ASSERT_TRUE(home.link(home.file("fuori.txt"), "backup.002"));
  CopiaRiservaDB();
  // A hard link is not reported by isSymLink; writing through it would show as "prima" in
  // fuori.txt.
  ASSERT_EQ(::link(QFile::encodeName(home.file("fuori.txt")).constData(), QFile::encodeName(home.file("backup.003")).constData()), 0);
  CopiaRiservaDB();
  for (const char* copia : {"backup.002", "backup.003"}) {
    EXPECT_FALSE(QFileInfo(home.file(copia)).isSymLink()) << copia;
    EXPECT_EQ(home.read(copia), "prima") << copia;
    EXPECT_EQ(home.mode(copia), 0660) << copia;
  }
  EXPECT_EQ(home.read("fuori.txt"), "intatto");
  EXPECT_EQ(home.mode("fuori.txt"), 0604);
  EXPECT_EQ(marcatori(), QStringList{"003.lst"});
}

TEST_F(CopiaRiservaTest, AFullDiskIsSaidSoAndKeepsThePreviousCopy) {
  home.write("001.lst", "\"ultimo backup\"\r\n");
  ui->expectMessage(ui::vbOK, "Errore 61\nDisco pieno");
  {
    // The inner scope ends the full-disk condition before the folder is examined.
    test::DiscoPieno disco(2);
    CopiaRiservaDB();
  }
  EXPECT_EQ(ui->calls().back().title, "Errore durante la copia di riserva");
  EXPECT_EQ(marcatori(), QStringList{"001.lst"});
  EXPECT_FALSE(QFile::exists(home.file("backup.002")));
  EXPECT_FALSE(QFile::exists(home.file("backup.002.tmp")));
}

TEST_F(CopiaRiservaTest, MissingDatabaseIsReported) {
  QFile::remove(gPathDB);
  ui->expectMessage(ui::vbOK, "Errore 53\n");
  CopiaRiservaDB();
  EXPECT_EQ(ui->calls().back().title, "Errore durante la copia di riserva");
  // A failed first run writes no marker at all.
  EXPECT_TRUE(marcatori().isEmpty());
}

}  // namespace
