// Opening rules, bad input, transactions, catalog and the shared / exclusive lock across processes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "platform/db/connection.h"
#include "platform/db/file_lock.h"
#include "support/file_fuori.h"
#include "support/guasti.h"
#include "support/installazione.h"
#include "support/temp_home.h"

namespace {

const QString kKey = QString::fromLatin1(test::kTestKey);

class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = home.file("VESTRAMIL.mdb");
    test::makeDatabase(path, QStringLiteral(
        "CREATE TABLE T(Cod INTEGER NOT NULL, Sotto CHAR(2) NOT NULL, Testo VARCHAR(40), Nota TEXT, "
        "PRIMARY KEY(Sotto, Cod));"
        "CREATE VIEW V AS SELECT Cod, Testo FROM T;"));
  }
  db::ErrorKind kindOfOpen(const QString& file, const QString& key, db::OpenMode mode = db::OpenMode::Shared) {
    db::Connection c;
    try {
      c.open(file, key, mode);
    } catch (const db::Error& e) {
      return e.kind();
    }
    return db::ErrorKind::Other;  // opened: not what the callers expect here
  }
  test::TempHome home;
  QString path;
};

TEST_F(ConnectionTest, BadInputGetsItsOwnKind) {
  EXPECT_EQ(kindOfOpen(home.file("Manca.mdb"), kKey), db::ErrorKind::FileNotFound);
  EXPECT_FALSE(QFile::exists(home.file("Manca.mdb")));  // never created by an opening
  EXPECT_EQ(kindOfOpen(path, QStringLiteral("sbagliata")), db::ErrorKind::WrongPassword);
  home.write("finto.mdb", QByteArray(4096, 'x'));
  EXPECT_EQ(kindOfOpen(home.file("finto.mdb"), kKey), db::ErrorKind::WrongPassword);
  EXPECT_EQ(db::errorNumber(db::ErrorKind::WrongPassword), db::kErrWrongPassword);
  EXPECT_THROW(db::Connection::create(path, kKey), db::Error);  // create never overwrites
}

TEST_F(ConnectionTest, FileIsEncryptedAndJournalIsDelete) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
  db::Connection c;
  c.open(path, kKey);
  EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}

TEST_F(ConnectionTest, DatabaseIsKeptFromOtherUsersAndNeverMadeThroughALink) {
  // Made for the owner and the installation's group only, whatever the umask.
  const mode_t old = ::umask(077);
  db::Connection::create(home.file("Nuovo.mdb"), kKey);
  ::umask(old);
  EXPECT_EQ(home.mode("Nuovo.mdb"), 0660);
  // Its lock file is made with the database's mode, so every workstation that opens it can lock it.
  {
    db::Connection c;
    c.open(home.file("Nuovo.mdb"), kKey);
  }
  EXPECT_EQ(home.mode("Nuovo.mdb.lck"), 0660);

  // A database made before keeps its group rights but loses the others' at the first opening.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  {
    db::Connection c;
    c.open(path, kKey);
  }
  EXPECT_EQ(home.mode("VESTRAMIL.mdb"), 0640);

  // A dangling link is no place for a new database.
  ASSERT_TRUE(home.link(home.file("altrove.mdb"), "Link.mdb"));
  EXPECT_THROW(db::Connection::create(home.file("Link.mdb"), kKey), db::Error);
  EXPECT_FALSE(QFile::exists(home.file("altrove.mdb")));
  // Nor is the lock file made through one.
  QFile::remove(path + ".lck");
  ASSERT_TRUE(home.link(home.file("altrove.lck"), "VESTRAMIL.mdb.lck"));
  db::Connection c;
  EXPECT_THROW(c.open(path, kKey), db::Error);
  EXPECT_FALSE(QFile::exists(home.file("altrove.lck")));
}

// What another account of the folder's group may put at a name of the database's folder: a
// symbolic link or a second link to a file of this account's outside it.
enum class Collegamento { Simbolico, Fisico };

bool Collega(Collegamento c, const QString& fuori, const QString& nome) {
  const QByteArray da = QFile::encodeName(fuori), a = QFile::encodeName(nome);
  return (c == Collegamento::Simbolico ? ::symlink(da.constData(), a.constData()) : ::link(da.constData(), a.constData())) == 0;
}

// A link at the database, its journal or its lock file is refused naming it, before anything is
// read, written or given rights through it: the file outside (a database with the same key, which
// others may read) keeps its bytes, its rights and its group.
TEST_F(ConnectionTest, ALinkAtTheDatabaseItsJournalOrItsLockIsRefusedNamingIt) {
  const QString fuori = home.file("altrove/privato.mdb");
  ASSERT_TRUE(QDir().mkpath(home.file("altrove")));
  ASSERT_TRUE(QFile::copy(path, fuori));
  ASSERT_EQ(::chmod(QFile::encodeName(fuori).constData(), 0644), 0);
  for (const char* nome : {"Link.mdb", "Link.mdb-journal", "Link.mdb.lck"}) {
    for (const Collegamento c : {Collegamento::Simbolico, Collegamento::Fisico}) {
      SCOPED_TRACE(std::string(nome) + (c == Collegamento::Simbolico ? ", symbolic" : ", second link"));
      const QString database = home.file("Link.mdb");
      for (const QString& f : {database, database + "-journal", database + ".lck"}) QFile::remove(f);
      if (QString(nome) != "Link.mdb") {
        ASSERT_TRUE(QFile::copy(path, database));
      }
      const test::FileFuori prima = test::FileFuoriDi(fuori);
      ASSERT_TRUE(Collega(c, fuori, home.file(nome)));
      db::Connection conn;
      try {
        conn.open(database, kKey);
        ADD_FAILURE() << "opened";
      } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::PermissionDenied);
        EXPECT_EQ(e.number(), 70);
        EXPECT_EQ(e.description(), "Autorizzazione negata: " + home.file(nome));
      }
      EXPECT_TRUE(test::FileFuoriDi(fuori) == prima) << test::Descrivi(test::FileFuoriDi(fuori));
    }
  }
}

// A link put at the journal's name while the database is open: the engine neither writes its
// journal through it nor rolls it back; the transaction fails and the file outside stays as it was.
TEST_F(ConnectionTest, TheEngineWritesNoJournalThroughALinkPutThereMeanwhile) {
  home.write("fuori.txt", "di un altro");
  for (const Collegamento c : {Collegamento::Simbolico, Collegamento::Fisico}) {
    SCOPED_TRACE(c == Collegamento::Simbolico ? "symbolic" : "second link");
    db::Connection conn;
    conn.open(path, kKey);
    const test::FileFuori prima = test::FileFuoriDi(home.file("fuori.txt"));
    ASSERT_TRUE(Collega(c, home.file("fuori.txt"), path + "-journal"));
    EXPECT_THROW(conn.execute(QStringLiteral("INSERT INTO T VALUES(1, 'AA', NULL, NULL)")), db::Error);
    EXPECT_TRUE(test::FileFuoriDi(home.file("fuori.txt")) == prima);
    ASSERT_TRUE(QFile::remove(path + "-journal"));
    conn.execute(QStringLiteral("INSERT INTO T VALUES(?, 'AA', NULL, NULL)"), {int(c) + 1});
  }
  EXPECT_EQ(test::FileFuoriDi(home.file("fuori.txt")).byte, "di un altro");
}

// A disk that takes no more is error 61 with its text, and the transaction leaves nothing behind.
TEST_F(ConnectionTest, AFullDiskIsError61) {
  db::Connection c;
  c.open(path, kKey);
  try {
    test::DiscoPieno disco(rlim_t(QFileInfo(path).size()));
    db::Transaction t(c);
    for (int i = 0; i < 400; ++i)
      c.execute(QStringLiteral("INSERT INTO T VALUES(?, 'AA', NULL, ?)"), {i, QString(500, 'x')});
    t.commit();
    ADD_FAILURE() << "a full disk reported as success";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::DiskFull);
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.description(), QStringLiteral("Disco pieno"));
  }
  EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
}

TEST_F(ConnectionTest, TransactionsCommitOrRollBack) {
  db::Connection c;
  c.open(path, kKey);
  {
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO T VALUES(?, ?, ?, ?)"), {1, "AA", "it's", QVariant()});
    {
      db::Transaction inner(c);
      c.execute(QStringLiteral("INSERT INTO T VALUES(2, 'AA', NULL, NULL)"));
    }  // inner rolled back
    t.commit();
  }
  {
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO T VALUES(3, 'AA', NULL, NULL)"));
  }  // rolled back
  EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(Cod) FROM T")).toString(), QStringLiteral("1"));
  EXPECT_EQ(c.scalar(QStringLiteral("SELECT Testo FROM T WHERE Cod=?"), {1}).toString(), QStringLiteral("it's"));
  try {
    c.execute(QStringLiteral("INSERT INTO T VALUES(1, 'AA', NULL, NULL)"));
    ADD_FAILURE() << "duplicate accepted";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::DuplicateKey);
  }
  EXPECT_FALSE(c.inTransaction());
}

TEST_F(ConnectionTest, CatalogListsTablesColumnsAndKeyInOrder) {
  db::Connection c;
  c.open(path, kKey);
  db::Catalog cat = c.catalog();
  EXPECT_EQ(cat.tables(), QStringList{QStringLiteral("T")});
  EXPECT_EQ(cat.views(), QStringList{QStringLiteral("V")});
  EXPECT_TRUE(cat.exists(QStringLiteral("t")));
  EXPECT_TRUE(cat.isView(QStringLiteral("V")));
  EXPECT_EQ(cat.primaryKey(QStringLiteral("T")), (QStringList{QStringLiteral("Sotto"), QStringLiteral("Cod")}));
  const auto cols = cat.columns(QStringLiteral("T"));
  ASSERT_EQ(cols.size(), 4);
  EXPECT_EQ(cols[1].type.type, db::DataType::Char);
  EXPECT_EQ(int(cols[1].type.type), 129);
  EXPECT_EQ(cols[1].type.size, 2);
  EXPECT_EQ(cols[2].type.type, db::DataType::VarWChar);
  EXPECT_EQ(cols[2].type.size, 40);
  EXPECT_EQ(cols[3].type.type, db::DataType::LongVarWChar);
  EXPECT_EQ(cols[0].type.type, db::DataType::Integer);
}

TEST_F(ConnectionTest, ExclusiveOpeningFailsWhileAnotherProcessHasTheFileOpen) {
  {
    test::ConnectionInOtherProcess other(path, db::OpenMode::Shared);
    ASSERT_TRUE(other.opened());
    EXPECT_EQ(kindOfOpen(path, kKey, db::OpenMode::Exclusive), db::ErrorKind::Locked);
    EXPECT_THROW(db::FileLock(path, true), db::Error);  // nor can a copy take the lock
    db::Connection shared;
    EXPECT_NO_THROW(shared.open(path, kKey));  // sharing is fine
  }
  {
    test::ConnectionInOtherProcess other(path, db::OpenMode::Exclusive);
    ASSERT_TRUE(other.opened());
    EXPECT_EQ(kindOfOpen(path, kKey), db::ErrorKind::Locked);
  }
  db::Connection alone;  // the other process is gone: its lock went with it
  EXPECT_NO_THROW(alone.open(path, kKey, db::OpenMode::Exclusive));
  test::ConnectionInOtherProcess refused(path, db::OpenMode::Shared);
  EXPECT_FALSE(refused.opened());
  EXPECT_TRUE(QFile::exists(db::FileLock::lockPath(path)));
}

TEST_F(ConnectionTest, TwoConnectionsInOneProcessConflictLikeTwoProcesses) {
  db::Connection a, b;
  a.open(path, kKey);
  EXPECT_EQ(kindOfOpen(path, kKey, db::OpenMode::Exclusive), db::ErrorKind::Locked);
  b.open(path, kKey);
  a.close();
  EXPECT_EQ(kindOfOpen(path, kKey, db::OpenMode::Exclusive), db::ErrorKind::Locked);
  b.close();
  db::Connection x;
  x.open(path, kKey, db::OpenMode::Exclusive);
  EXPECT_EQ(kindOfOpen(path, kKey), db::ErrorKind::Locked);
}

// A closed connection keeps its handle aside without any lock; opening again takes it back only
// for the same file and key, and always reads what the file holds now.
TEST_F(ConnectionTest, ReopeningTakesTheHandleBackOnlyForTheSameFileAndKey) {
  auto count = [](db::Connection& c) { return c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(); };
  db::Connection c;
  c.open(path, kKey);
  sqlite3* const first = c.handle();
  c.close();
  {
    // Nothing is held: another process can open it alone and write.
    test::ConnectionInOtherProcess other(path, db::OpenMode::Exclusive);
    ASSERT_TRUE(other.opened());
  }
  db::Connection writer;
  writer.open(path, kKey);
  writer.execute(QStringLiteral("INSERT INTO T VALUES(1, 'A', 'uno', NULL)"));
  writer.close();
  c.open(path, kKey, db::OpenMode::Exclusive);
  EXPECT_EQ(c.handle(), first);
  EXPECT_EQ(count(c), 1);
  EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
  // Damage done to the file while it was closed is seen: nothing is served from the old cache.
  c.execute(QStringLiteral("CREATE TABLE Pieno(Testo TEXT)"));
  for (int i = 0; i < 200; ++i) c.execute(QStringLiteral("INSERT INTO Pieno VALUES(?)"), {QString(60, 'p')});
  EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  c.close();
  ASSERT_TRUE(test::DanneggiaUltimaPagina(path));
  bool seen = false;
  try {
    c.open(path, kKey);
    seen = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QStringLiteral("ok");
  } catch (const db::Error&) {
    seen = true;
  }
  EXPECT_TRUE(seen);
  c.close();

  EXPECT_EQ(kindOfOpen(path, QStringLiteral("sbagliata")), db::ErrorKind::WrongPassword);
  EXPECT_THROW(c.open(path, QStringLiteral("sbagliata")), db::Error);
  c.open(path, kKey);
  c.close();

  // A file put in its place by a rename is another file: opened afresh, with its own rows.
  db::Connection::create(home.file("Altro.mdb"), kKey);
  {
    db::Connection other;
    other.open(home.file("Altro.mdb"), kKey);
    other.executeScript(QStringLiteral("CREATE TABLE T(Cod INTEGER);"));
  }
  ASSERT_EQ(::rename(QFile::encodeName(home.file("Altro.mdb")).constData(), QFile::encodeName(path).constData()), 0);
  c.open(path, kKey);
  EXPECT_EQ(count(c), 0);
  c.close();

  // Closed inside a transaction, nothing of it survives and the handle is not kept.
  c.open(path, kKey);
  c.execute(QStringLiteral("BEGIN"));
  c.execute(QStringLiteral("INSERT INTO T VALUES(2)"));
  c.close();
  c.open(path, kKey);
  EXPECT_EQ(count(c), 0);
  c.close();
  QFile::remove(path);
  EXPECT_EQ(kindOfOpen(path, kKey), db::ErrorKind::FileNotFound);
  EXPECT_THROW(c.open(path, kKey), db::Error);
}

TEST(DbErrorTable, EveryKindHasTheNumberCallersTest) {
  const struct {
    db::ErrorKind kind;
    int number;
  } cases[] = {
      {db::ErrorKind::NoCurrentRow, 3021},         {db::ErrorKind::Closed, 3704},
      {db::ErrorKind::AlreadyOpen, 3705},          {db::ErrorKind::ConnectionUnusable, 3709},
      {db::ErrorKind::NoSuchField, 3265},          {db::ErrorKind::RowChanged, int(0x80040E38)},
      {db::ErrorKind::DuplicateKey, int(0x80004005)}, {db::ErrorKind::WrongPassword, int(0x80040E4D)},
      {db::ErrorKind::Locked, int(0x80004005)},    {db::ErrorKind::DataConversion, int(0x80040E21)},
  };
  for (const auto& c : cases) {
    const db::Error e(c.kind, QStringLiteral("VESTRAMIL.mdb"));
    EXPECT_EQ(e.number(), c.number);
    EXPECT_FALSE(e.description().isEmpty());
    EXPECT_FALSE(e.description().contains(QLatin1String("%1")));
    const plat::RuntimeError& base = e;  // callers catch the platform's type
    EXPECT_EQ(base.number(), c.number);
  }
}

}  // namespace
