/*
 * Checks saving the database into a zip archive, restoring it, and how the archive's name is
 * derived. The fixture leaves a closed database with two saved rows; a test archives it, changes
 * the rows with cambia, restores, and reads the result with salvate. The failure tests compare the
 * database byte by byte with its earlier content and use avanzi to see that nothing was left
 * beside it. The helpers that open the database close it again, because a backup or restore works
 * on the file itself.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/runtime_error.h"
#include "platform/zip/archive.h"
#include "shared/chiavi_installazione.h"
#include "shared/db_backup.h"
#include "shared/de.h"
#include "shell/backup_dati.h"
#include "support/guasti.h"
#include "support/installazione.h"
#include "support/zip_fixture.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so two absent files
// would compare equal.
QByteArray contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Backup : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    apri();
    CorsiDB.execute(QStringLiteral("CREATE TABLE Prova (Nome VARCHAR(20))"));
    CorsiDB.execute(QStringLiteral("INSERT INTO Prova VALUES ('salvato uno'), ('salvato due')"));
    CorsiDB.close();
  }
  // Sorted by name, so "salvato due" comes before "salvato uno" whatever the order of insertion.
  QStringList salvate() {
    CorsiDB.open(gPathDB, PasswordDB());
    QStringList r = righe(QStringLiteral("SELECT Nome FROM Prova ORDER BY Nome"));
    CorsiDB.close();
    return r;
  }
  // Makes the database differ from an archive taken earlier: afterwards "cambiato" means untouched
  // by a restore, and the two "salvato" rows mean restored.
  void cambia() {
    CorsiDB.open(gPathDB, PasswordDB());
    CorsiDB.execute(QStringLiteral("DELETE FROM Prova"));
    CorsiDB.execute(QStringLiteral("INSERT INTO Prova VALUES ('cambiato')"));
    CorsiDB.close();
  }
  // Files left beside the database, other than the database and its lock.
  QStringList avanzi() {
    // Lists one level only and takes out what belongs there. Anything left inside "archivi" does
    // not show, so tests that care about it list that folder themselves.
    QStringList tutti = QDir(home.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    tutti.removeAll(QStringLiteral("VESTRAMIL.mdb"));
    tutti.removeAll(QStringLiteral("VESTRAMIL.mdb.lck"));
    tutti.removeAll(QStringLiteral("VESTRAMIL.key"));
    tutti.removeAll(QStringLiteral("config"));
    tutti.removeAll(QStringLiteral("archivi"));
    return tutti;
  }
  // Creates the folder on each call, which does no harm if it exists, so the returned path can be
  // written to at once.
  QString archivi(const QString& nome) {
    QDir().mkpath(home.file(QStringLiteral("archivi")));
    return home.file(QStringLiteral("archivi/") + nome);
  }
};

}  // namespace

TEST_F(Backup, RestoreBringsBackTheSavedRowsAndKeepsACopyWhenAsked) {
  QString motivo;
  // The chosen name's extension gives way to .zip; nothing is written under the chosen name.
  ASSERT_TRUE(EseguiBackup(gPathDB, PasswordDB(), archivi("dati.bak"), &motivo)) << motivo.toStdString();
  EXPECT_TRUE(QFile::exists(archivi("dati.zip")));
  EXPECT_FALSE(QFile::exists(archivi("dati.bak")));
  QStringList voci;
  ASSERT_TRUE(arc::listEntries(archivi("dati.zip"), &voci));
  EXPECT_EQ(voci, QStringList{"VESTRAMIL.mdb"});

  cambia();
  // Taken after the change and before the restore: these are the bytes that the copy in BackupDB
  // must hold.
  const QByteArray cambiato = contenuto(gPathDB);
  const QString copie = home.file(QStringLiteral("BackupDB"));
  ASSERT_EQ(EseguiRecupero(archivi("dati.zip"), gPathDB, PasswordDB(), copie, &motivo), EsitoRecupero::Riuscito)
      << motivo.toStdString();
  EXPECT_EQ(salvate(), QStringList({"salvato due", "salvato uno"}));
  EXPECT_EQ(contenuto(copie + QStringLiteral("/VESTRAMIL.mdb")), cambiato);
  // The copy folder is the one thing left, so the temporary extraction folder is gone as well.
  EXPECT_EQ(avanzi(), QStringList{"BackupDB"});
  // The owner's and the group's alone: the archive, the restored database, the copy of the old one.
  EXPECT_EQ(home.mode("archivi/dati.zip"), 0660);
  EXPECT_EQ(home.mode("VESTRAMIL.mdb"), 0660);
  EXPECT_EQ(home.mode("BackupDB/VESTRAMIL.mdb"), 0660);

  // Without a copy folder nothing else is written.
  cambia();
  // Removed first, so that a copy made without being asked for would show up in avanzi.
  QDir(copie).removeRecursively();
  ASSERT_EQ(EseguiRecupero(archivi("dati.zip"), gPathDB, PasswordDB(), QString()), EsitoRecupero::Riuscito);
  EXPECT_EQ(salvate(), QStringList({"salvato due", "salvato uno"}));
  EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(',').toStdString();
}

// Builds one archive for each reason to refuse, then tries them all against the same changed
// database. The rows in the good archive differ from the current ones, so a restore wrongly
// carried out would be noticed.
TEST_F(Backup, BadArchivesAreRefusedWithTheDatabaseUntouched) {
  ASSERT_TRUE(EseguiBackup(gPathDB, PasswordDB(), archivi("buono.zip")));
  QByteArray bytesDB;
  {
    QuaZip buono(archivi("buono.zip"));
    ASSERT_TRUE(buono.open(QuaZip::mdUnzip));
    // QuaZipFile opens the archive's current entry, so one must be selected first. The block
    // closes both objects before the archives below are written.
    buono.goToFirstFile();
    QuaZipFile f(&buono);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bytesDB = f.readAll();
  }
  // A database made with another key.
  const QString altra = archivi("altra.mdb");
  test::makeDatabase(altra, QStringLiteral("CREATE TABLE Prova (Nome VARCHAR(20));"), QStringLiteral("ALTRACHIAVE"));

  ASSERT_TRUE(test::writeZip(archivi("danneggiato.zip"), {{"VESTRAMIL.mdb", bytesDB}}));
  ASSERT_TRUE(test::damageFirstEntry(archivi("danneggiato.zip")));
  // Neither name counts: the entry must be called VESTRAMIL.mdb and stand at the top of the
  // archive, not in a folder.
  ASSERT_TRUE(test::writeZip(archivi("senzadb.zip"), {{"altro.mdb", bytesDB}, {"sub/VESTRAMIL.mdb", bytesDB}}));
  ASSERT_TRUE(test::writeZip(archivi("fuori.zip"), {{"../VESTRAMIL.mdb", bytesDB}}));
  // The first entry alone would do for a restore. The second climbs out of the folder, and that is
  // enough to refuse the whole archive.
  ASSERT_TRUE(test::writeZip(archivi("misto.zip"), {{"VESTRAMIL.mdb", bytesDB}, {"../../fuori.txt", "x"}}));
  ASSERT_TRUE(test::writeZip(archivi("chiave.zip"), {{"VESTRAMIL.mdb", contenuto(altra)}}));
  ASSERT_TRUE(test::writeZip(archivi("nondb.zip"), {{"VESTRAMIL.mdb", "solo testo"}}));
  // An empty entry opens as an empty database; a sound database of the right key without the
  // installation's tables is no installation's database either.
  ASSERT_TRUE(test::writeZip(archivi("vuoto.zip"), {{"VESTRAMIL.mdb", QByteArray()}}));
  const QString senzaTabelle = archivi("senzatabelle.mdb");
  test::makeDatabase(senzaTabelle, QStringLiteral("CREATE TABLE Prova (Nome VARCHAR(20));"), PasswordDB());
  ASSERT_TRUE(test::writeZip(archivi("senzatabelle.zip"), {{"VESTRAMIL.mdb", contenuto(senzaTabelle)}}));
  QFile rotto(archivi("rotto.zip"));
  ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
  // Begins with the signature of a zip entry, so a check of the first bytes alone would accept it.
  rotto.write("PK\x03\x04 non e' un archivio");
  rotto.close();

  cambia();
  const QByteArray prima = contenuto(gPathDB);
  // "manca.zip" is not created above: an archive that does not exist is refused like a bad one.
  for (const char* nome : {"rotto.zip", "danneggiato.zip", "senzadb.zip", "fuori.zip", "misto.zip", "chiave.zip",
                           "nondb.zip", "manca.zip", "vuoto.zip", "senzatabelle.zip"}) {
    QString motivo;
    // A copy folder is given on purpose. The empty avanzi below then shows that a refused archive
    // does not even cause BackupDB to be made.
    EXPECT_EQ(EseguiRecupero(archivi(nome), gPathDB, PasswordDB(), home.file("BackupDB"), &motivo),
              EsitoRecupero::Rifiutato)
        << nome;
    EXPECT_FALSE(motivo.isEmpty()) << nome;
    EXPECT_EQ(contenuto(gPathDB), prima) << nome;
    EXPECT_TRUE(avanzi().isEmpty()) << nome << ": " << avanzi().join(',').toStdString();
  }
  EXPECT_FALSE(QFile::exists(home.file("fuori.txt")));
  EXPECT_FALSE(QFile::exists(QDir(home.path()).absoluteFilePath("../VESTRAMIL.mdb")));
  EXPECT_EQ(salvate(), QStringList{"cambiato"});
}

TEST_F(Backup, AnotherWorkstationWithTheDatabaseOpenStopsBoth) {
  ASSERT_TRUE(EseguiBackup(gPathDB, PasswordDB(), archivi("VESTRAMIL.zip")));
  const QByteArray archivio = contenuto(archivi("VESTRAMIL.zip"));
  cambia();
  const QByteArray prima = contenuto(gPathDB);
  // A shared connection in another process is enough to stop both operations; it need not be
  // exclusive.
  test::ConnectionInOtherProcess altra(gPathDB, db::OpenMode::Shared);
  ASSERT_TRUE(altra.opened());

  QString motivo;
  EXPECT_FALSE(EseguiBackup(gPathDB, PasswordDB(), archivi("VESTRAMIL.zip"), &motivo));
  EXPECT_EQ(motivo, "La base dati e' aperta da un'altra postazione");
  // The refused backup was aimed at an existing archive, which has to keep its content.
  EXPECT_EQ(contenuto(archivi("VESTRAMIL.zip")), archivio);
  // Emptied so that the text compared next can come only from the restore.
  motivo.clear();
  EXPECT_EQ(EseguiRecupero(archivi("VESTRAMIL.zip"), gPathDB, PasswordDB(), QString(), &motivo),
            EsitoRecupero::Rifiutato);
  EXPECT_EQ(motivo, "La base dati e' aperta da un'altra postazione");
  EXPECT_EQ(contenuto(gPathDB), prima);
  EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(',').toStdString();
}

// An entry larger than a database can be is refused on the size its archive states, before any of
// it is written; a sound archive on a full disk is error 61, not a damaged archive. The database
// stays as it was and nothing is left beside it. A backup on a full disk says so too.
TEST_F(Backup, AnOversizedEntryIsRefusedAndAFullDiskSaysSo) {
  ASSERT_TRUE(EseguiBackup(gPathDB, PasswordDB(), archivi("VESTRAMIL.zip")));
  const QByteArray archivio = contenuto(archivi("VESTRAMIL.zip"));
  {
    QString motivo;
    // The limit holds while this object lives. The block ends it before the archive is compared
    // and the next one is written.
    test::DiscoPieno disco(8 * 1024);
    EXPECT_FALSE(EseguiBackup(gPathDB, PasswordDB(), archivi("VESTRAMIL.zip"), &motivo));
    EXPECT_TRUE(motivo.startsWith("Disco pieno: ")) << motivo.toStdString();
  }
  EXPECT_EQ(contenuto(archivi("VESTRAMIL.zip")), archivio);
  // A temporary archive would lie in this folder, where avanzi does not look.
  EXPECT_EQ(QDir(QFileInfo(archivi("VESTRAMIL.zip")).absolutePath()).entryList(QDir::Files),
            QStringList{"VESTRAMIL.zip"});
  // One byte is stored but 3000000000 are stated, above the limit of 2147483648, so the refusal
  // can rest only on the stated size.
  ASSERT_TRUE(test::writeZipStating(archivi("enorme.zip"), "VESTRAMIL.mdb", "x", 3000000000ULL));
  cambia();
  const QByteArray prima = contenuto(gPathDB);
  // The database must be well above the 8 KiB limit, or the restore could finish without filling
  // the disk.
  ASSERT_GT(prima.size(), 16 * 1024);

  QString motivo;
  EXPECT_EQ(EseguiRecupero(archivi("enorme.zip"), gPathDB, PasswordDB(), QString(), &motivo), EsitoRecupero::Rifiutato);
  EXPECT_EQ(motivo, "VESTRAMIL.mdb nell'archivio è troppo grande: più di 2147483648 byte");
  try {
    test::DiscoPieno disco(8 * 1024);
    EseguiRecupero(archivi("VESTRAMIL.zip"), gPathDB, PasswordDB(), home.file("BackupDB"));
    // Reached only if the restore does not throw. A full disk is reported by an exception, not by
    // EsitoRecupero.
    ADD_FAILURE() << "a restore on a full disk reported as done";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_TRUE(e.description().startsWith("Disco pieno")) << e.description().toStdString();
  }
  EXPECT_EQ(contenuto(gPathDB), prima);
  EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(',').toStdString();
  EXPECT_EQ(salvate(), QStringList{"cambiato"});
}

TEST_F(Backup, LinksAtTheArchiveOrTheCopyAreNeverWrittenThrough) {
  home.write("fuori.txt", "intatto");
  const QString archivio = archivi("dati.zip");
  // The call to archivi above has already created the folder that this link goes into.
  ASSERT_TRUE(home.link(home.file("fuori.txt"), "archivi/dati.zip"));
  QString motivo;
  EXPECT_FALSE(EseguiBackup(gPathDB, PasswordDB(), archivio, &motivo));
  // Removes the link, not the file it points to, so the same path can then take a real archive.
  QFile::remove(archivio);
  ASSERT_TRUE(EseguiBackup(gPathDB, PasswordDB(), archivio, &motivo)) << motivo.toStdString();

  // The copy of the replaced database is replaced whole by a rename: a link at its temporary name
  // is put aside, one at its name replaced as itself.
  QDir().mkpath(home.file("BackupDB"));
  ASSERT_TRUE(home.link(home.file("fuori.txt"), "BackupDB/VESTRAMIL.mdb.tmp"));
  cambia();
  ASSERT_EQ(EseguiRecupero(archivio, gPathDB, PasswordDB(), home.file("BackupDB")), EsitoRecupero::Riuscito);
  EXPECT_EQ(home.mode("BackupDB/VESTRAMIL.mdb"), 0660);
  QFile::remove(home.file("BackupDB/VESTRAMIL.mdb"));
  ASSERT_TRUE(home.link(home.file("fuori.txt"), "BackupDB/VESTRAMIL.mdb"));
  cambia();
  ASSERT_EQ(EseguiRecupero(archivio, gPathDB, PasswordDB(), home.file("BackupDB")), EsitoRecupero::Riuscito);
  // A copy written through the link would leave the link in place; a rename puts an ordinary file
  // there instead.
  EXPECT_FALSE(QFileInfo(home.file("BackupDB/VESTRAMIL.mdb")).isSymLink());
  EXPECT_EQ(home.mode("BackupDB/VESTRAMIL.mdb"), 0660);
  // One check for all three links: at the archive, at the temporary copy and at the copy itself.
  EXPECT_EQ(home.read("fuori.txt"), "intatto");
}

TEST_F(Backup, AnUnsoundDatabaseIsNotArchived) {
  // Enough rows that the last pages hold nothing the opening reads.
  CorsiDB.open(gPathDB, PasswordDB());
  {
    db::Transaction t(CorsiDB);
    // The rows make the table spread over more pages, so that the damaged last page goes unnoticed
    // on opening and must be found by a check of the whole database. A single transaction avoids a
    // commit for each row.
    for (int i = 0; i < 300; ++i) CorsiDB.execute(QStringLiteral("INSERT INTO Prova VALUES ('riga di prova')"));
    t.commit();
  }
  CorsiDB.close();
  ASSERT_TRUE(test::DanneggiaUltimaPagina(gPathDB));
  QString motivo;
  EXPECT_FALSE(EseguiBackup(gPathDB, PasswordDB(), archivi("danneggiato.zip"), &motivo));
  EXPECT_TRUE(motivo.startsWith("Base dati danneggiata")) << motivo.toStdString();
  EXPECT_FALSE(QFile::exists(archivi("danneggiato.zip")));

  // An empty file would open as an empty database without an error, so it needs a check and a
  // message of its own.
  ASSERT_TRUE(QFile::resize(gPathDB, 0));
  EXPECT_FALSE(EseguiBackup(gPathDB, PasswordDB(), archivi("vuoto.zip"), &motivo));
  EXPECT_EQ(motivo, "Base dati danneggiata: file vuoto");
  EXPECT_FALSE(QFile::exists(archivi("vuoto.zip")));
  EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(',').toStdString();
}

// A backup and a restore killed while they write leave a temporary archive and an extraction
// folder, never a changed database; the next start's clean-up removes both.
TEST_F(Backup, WhatAKilledBackupOrRestoreLeftGoesAtTheNextStart) {
  ASSERT_TRUE(EseguiBackup(gPathDB, PasswordDB(), archivi("VESTRAMIL.zip")));
  cambia();
  const QByteArray prima = contenuto(gPathDB);
  ASSERT_GT(prima.size(), 16 * 1024);
  // Runs in a child process, because the limit kills whoever writes past 8 KiB. The test itself
  // goes on and looks at what remains on disk.
  test::FineFiglio fine = test::EseguiInFiglio([&] {
    test::UccidiOltre(8 * 1024);
    EseguiBackup(gPathDB, PasswordDB(), archivi("nuovo.zip"));
  });
  ASSERT_TRUE(fine.ucciso) << fine.codice;
  fine = test::EseguiInFiglio([&] {
    test::UccidiOltre(8 * 1024);
    EseguiRecupero(archivi("VESTRAMIL.zip"), gPathDB, PasswordDB(), QString());
  });
  ASSERT_TRUE(fine.ucciso) << fine.codice;
  EXPECT_EQ(contenuto(gPathDB), prima);
  const QDir cartellaArchivi(QFileInfo(archivi("VESTRAMIL.zip")).absolutePath());
  // The two leftovers lie in different places: the extraction folder beside the database, the
  // temporary archive beside the archive being made. The clean-up is therefore given both the
  // database's path and the archives' folder.
  ASSERT_EQ(avanzi().filter("DBUnzip-").size(), 1) << avanzi().join(',').toStdString();
  ASSERT_EQ(cartellaArchivi.entryList({"nuovo.zip.*.tmp"}, QDir::Files).size(), 1);

  ASSERT_TRUE(RimuoviResiduiInterrotti(gPathDB, {}, {cartellaArchivi.path()}));
  EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(',').toStdString();
  // The finished archive must survive: only the temporary one goes.
  EXPECT_EQ(cartellaArchivi.entryList(QDir::Files), QStringList{"VESTRAMIL.zip"});
  EXPECT_EQ(salvate(), QStringList{"cambiato"});
}

// Only the last extension of the file name is replaced: "a.b.c" becomes "a.b.zip". A dot in a
// folder's name does not count, so "/home/u.x/senzaestensione" has no extension to replace and
// raises error 5.
TEST(BackupNome, ArchiveNameFromTheChosenPath) {
  EXPECT_EQ(ArchivioDiBackup("/home/u/dati.bak"), "/home/u/dati.zip");
  EXPECT_EQ(ArchivioDiBackup("/home/u/VESTRAMIL.zip"), "/home/u/VESTRAMIL.zip");
  EXPECT_EQ(ArchivioDiBackup("/home/u.x/a.b.c"), "/home/u.x/a.b.zip");
  try {
    ArchivioDiBackup("/home/u.x/senzaestensione");
    ADD_FAILURE();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 5);
  }
}
