// The safety copy of the database file and its restore.
#include <QFile>

#include "shared/chiavi_installazione.h"
#include "shared/db_backup.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "support/installazione.h"
#include "support/other_user.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two applications in the database, open on CorsiDB.
class BackupTest : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    db().riga("Installazione", {{"NumDoma", 1}, {"GrupOpe", "A"}}).riga("Installazione", {{"NumDoma", 2}, {"GrupOpe", "C"}});
    apri();
  }
  QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  int righe() { return CorsiDB.scalar(QStringLiteral("SELECT count(*) FROM Installazione")).toInt(); }
  QString bak() const { return gPathDB + QStringLiteral("_BAK"); }
  QList<bool> riaperture;
  // Each reopening, and how.
  const RiaperturaDB riapri = [this](bool esclusivo) {
    riaperture << esclusivo;
    CorsiDB.open(gPathDB, PasswordDB(), esclusivo ? db::OpenMode::Exclusive : db::OpenMode::Shared);
    RicollegaComandiDE();
  };
};

TEST_F(BackupTest, CopyIsWholeEncryptedAndReplacesAnOlderOne) {
  home.write("VESTRAMIL.mdb_BAK", "vecchia copia");
  ASSERT_TRUE(Crea_DB_Backup(gPathDB, false, riapri));
  EXPECT_EQ(riaperture, QList<bool>{false});
  EXPECT_TRUE(CorsiDB.isOpen());
  CorsiDB.close();
  EXPECT_EQ(bytes(bak()), bytes(gPathDB));
  EXPECT_FALSE(bytes(bak()).startsWith("SQLite format 3"));
  EXPECT_FALSE(QFile::exists(bak() + QStringLiteral(".tmp")));
}

TEST_F(BackupTest, CopyNeverWritesThroughALinkAndIsNotReadableByOthers) {
  home.write("altrove.txt", "fuori");
  // A link at the temporary name is put aside; the copy is made all the same.
  ASSERT_TRUE(home.link(home.file("altrove.txt"), "VESTRAMIL.mdb_BAK.tmp"));
  ASSERT_TRUE(Crea_DB_Backup(gPathDB));
  EXPECT_EQ(home.read("altrove.txt"), QByteArray("fuori"));
  EXPECT_EQ(home.mode("VESTRAMIL.mdb_BAK"), 0660);
  EXPECT_FALSE(QFile::exists(bak() + QStringLiteral(".tmp")));

  // The copy is replaced whole by a rename: a link at its own name is replaced as itself.
  QFile::remove(bak());
  ASSERT_TRUE(home.link(home.file("altrove.txt"), "VESTRAMIL.mdb_BAK"));
  ASSERT_TRUE(Crea_DB_Backup(gPathDB));
  EXPECT_EQ(home.read("altrove.txt"), QByteArray("fuori"));
  EXPECT_FALSE(QFileInfo(bak()).isSymLink());
  EXPECT_EQ(home.mode("VESTRAMIL.mdb_BAK"), 0660);
  EXPECT_TRUE(CorsiDB.isOpen());
}

TEST_F(BackupTest, RestorePutsTheCopyBackAndReopensAsAsked) {
  ASSERT_TRUE(Crea_DB_Backup(gPathDB, false, riapri));
  CorsiDB.execute(QStringLiteral("DELETE FROM Installazione"));
  ASSERT_TRUE(Ripristina_DB_Backup(gPathDB, true, riapri));
  EXPECT_EQ(riaperture, (QList<bool>{false, true}));
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Exclusive);
  EXPECT_EQ(righe(), 2);
  EXPECT_FALSE(QFile::exists(bak()));
  EXPECT_EQ(home.mode("VESTRAMIL.mdb"), 0660);
  DE.rs(u"Installazione").open();
  EXPECT_EQ(DE.rs(u"Installazione").recordCount(), 2);
}

TEST_F(BackupTest, AFilterLeftOnASharedRecordsetDoesNotOutliveARestoreOrAReopening) {
  ASSERT_TRUE(Crea_DB_Backup(gPathDB, false, riapri));
  db::Recordset& rs = DE.rs(u"Installazione");
  // As the context leaves it after making an application current: open and filtered on it.
  const auto filtrata = [&] {
    if (!rs.isOpen()) rs.open();
    rs.setFilter(db::eq(QStringLiteral("NumDoma"), 2));
  };
  filtrata();
  ASSERT_TRUE(Ripristina_DB_Backup(gPathDB, false, riapri));
  rs.open();
  EXPECT_EQ(rs.recordCount(), 2);

  filtrata();
  ApriConnessione();
  rs.open();
  EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(BackupTest, RestoreWithoutCopyDeletesNothingAndKeepsTheDatabaseUsable) {
  ui->expectMessage(ui::vbOK, QStringLiteral("Ripristina_DB_Backup - 53 - "));
  EXPECT_FALSE(Ripristina_DB_Backup(gPathDB, false, riapri));
  EXPECT_EQ(ui->calls().back().title, QStringLiteral("Installazione/Aggiornamento Base Dati"));
  EXPECT_TRUE(CorsiDB.isOpen());  // opened again as it was
  EXPECT_EQ(righe(), 2);
  DE.rs(u"rsInstallazione").open();
}

TEST_F(BackupTest, CopyRefusedWhileAnotherWorkstationIsConnected) {
  test::ConnectionInOtherProcess other(gPathDB, db::OpenMode::Shared, PasswordDB());
  ASSERT_TRUE(other.opened());
  ui->expectMessage(ui::vbOK, QStringLiteral("Crea_DB_Backup - -2147467259 - "));
  EXPECT_FALSE(Crea_DB_Backup(gPathDB, false, riapri));
  EXPECT_FALSE(QFile::exists(bak()));
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(righe(), 2);
  EXPECT_TRUE(riaperture.isEmpty());
}

TEST_F(BackupTest, FailedReopeningIsReportedAndTheConnectionComesBack) {
  const RiaperturaDB fallita = [](bool) { throw plat::RuntimeError(plat::ErrorKind::FileNotFound); };
  ui->expectMessage(ui::vbOK, QStringLiteral("Crea_DB_Backup - 53 - Impossibile trovare il file"));
  EXPECT_FALSE(Crea_DB_Backup(gPathDB, false, fallita));
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_TRUE(QFile::exists(bak()));
}

// What a stopped restore left is removed without following a link or changing a right: a link
// another account put in an extraction folder, in a folder of its own that the remover may not
// empty, stays with the folder, and the file it points to keeps its rights (removing it through
// the link once gave that file its owner's write). As root, the remover an ordinary user.
TEST(RimozioneResidui, ALeftoverFolderIsRemovedWithoutChangingTheRightsOfWhatALinkInItReaches) {
  if (::geteuid() != 0) GTEST_SKIP() << "no ordinary user to remove as (not root)";
  const test::CartellaPerAltri comune;
  ASSERT_TRUE(comune.isValid()) << test::RadicePerAltri().toStdString();
  constexpr uid_t kNessuno = 65534;
  const QString cartella = comune.filePath("programma"), residuo = cartella + "/DBUnzip-a1B2c3";
  const QString fuori = comune.filePath("fuori.txt");
  ASSERT_TRUE(QDir().mkpath(residuo + "/altrui"));
  QFile(fuori).open(QIODevice::WriteOnly);
  QFile(cartella + "/VESTRAMIL.mdb").open(QIODevice::WriteOnly);
  for (const auto& [percorso, modo, proprietario] : std::vector<std::tuple<QString, mode_t, uid_t>>{
           {cartella, 0777, kNessuno}, {residuo, 0777, kNessuno}, {residuo + "/altrui", 0755, 0}, {fuori, 0444, kNessuno}})
    ASSERT_TRUE(::chown(QFile::encodeName(percorso).constData(), proprietario, proprietario) == 0 &&
                ::chmod(QFile::encodeName(percorso).constData(), modo) == 0);
  ASSERT_EQ(::symlink(QFile::encodeName(fuori).constData(), QFile::encodeName(residuo + "/altrui/l").constData()), 0);
  const QByteArray rimosso = test::runAsOrdinaryUser([&] {
    return RimuoviResiduiInterrotti(cartella + "/VESTRAMIL.mdb", {}, {}) ? QByteArray("rimosso") : QByteArray("no");
  });
  EXPECT_EQ(rimosso, "rimosso");
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(fuori).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_TRUE(QFileInfo(residuo + "/altrui/l").isSymLink());
}

}  // namespace
