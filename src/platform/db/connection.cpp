#include "platform/db/connection.h"

#include "platform/db/engine_opens.h"
#include "platform/db/file_lock.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_util.h"
#include "platform/text/safe_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using detail::StmtReset;

namespace {

// The database file itself (never through a link, detail::lookAt): nothing or a folder at its name
// is a file not found; a link, a file of more than one link or another kind of file is refused
// naming the path. A database made before its files were kept from other users loses their read
// rights; where the file is not ours to change (a share), it stays as it is.
void checkDatabaseFile(const QString& path) {
  struct stat st;
  const int fd = detail::lookAt(QFile::encodeName(path).constData(), st);
  if (fd < 0 && errno == ELOOP) throw Error(ErrorKind::PermissionDenied, path);
  if (fd < 0 || S_ISDIR(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    throw Error(ErrorKind::FileNotFound, QFileInfo(path).fileName());
  }
  const bool refused = !S_ISREG(st.st_mode) || st.st_nlink != 1;
  if (!refused && (st.st_mode & S_IRWXO) != 0) detail::changeRights(fd, st.st_mode & 07770);
  ::close(fd);
  if (refused) throw Error(ErrorKind::PermissionDenied, path);
}

// The journal the engine keeps beside the database is the database's too: a link or a file of
// more than one link there is neither rolled back from nor written through.
void refuseForeignJournal(const QString& path) {
  const QString journal = path + QStringLiteral("-journal");
  struct stat st;
  const int fd = detail::lookAt(QFile::encodeName(journal).constData(), st);
  if (fd < 0 && errno != ELOOP) return;
  if (fd >= 0) ::close(fd);
  if (fd < 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) throw Error(ErrorKind::PermissionDenied, journal);
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
  close();
  dropKept();
  for (Recordset* rs : recordsets_) rs->conn_ = nullptr;
}

void Connection::create(const QString& path, const QString& key) {
  detail::guardEngineOpens();
  if (QFileInfo::exists(path) || txt::isSymLink(path))
    throw Error(ErrorKind::Other, QStringLiteral("Il file '%1' esiste già.").arg(QFileInfo(path).fileName()), 0);
  // The empty file is made here, never through a link and with the database's own mode; SQLite
  // then takes it as a new database (its journal takes the same mode).
  const int fd = txt::openForWriting(path, true, false, txt::FileMode::GroupOnly);
  if (fd < 0)
    throw Error(ErrorKind::Other, QStringLiteral("Impossibile creare il file '%1'.").arg(QFileInfo(path).fileName()), 0);
  ::close(fd);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto done = [&](int code) {
    Error e = detail::sqliteError(db, code);
    sqlite3_close_v2(db);
    txt::removeFile(path);
    throw e;
  };
  if (rc != SQLITE_OK) done(rc);
  const QByteArray k = key.toUtf8();
  if ((rc = sqlite3_key(db, k.constData(), k.size())) != SQLITE_OK) done(rc);
  rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE vestramil_init(x); DROP TABLE vestramil_init;",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) done(rc);
  sqlite3_close_v2(db);
}

Connection::FileId Connection::fileId(const QString& path) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {quint64(st.st_dev), quint64(st.st_ino)};
}

void Connection::dropKept() {
  if (kept_) sqlite3_close_v2(kept_);
  kept_ = nullptr;
  keptPath_.clear();
  keptKeyHash_.clear();
}

// The kept handle when it was opened on this very file with this key and still reads it; else
// nullptr (and the kept handle is closed).
sqlite3* Connection::takeBack(const QString& path, const QByteArray& keyHash) {
  if (!kept_ || keptPath_ != path || keptKeyHash_ != keyHash || !(keptFile_ == fileId(path))) {
    dropKept();
    return nullptr;
  }
  sqlite3* db = std::exchange(kept_, nullptr);
  dropKept();
  // Its page cache goes: every page is read from the file again, as by a new handle, so damage done
  // to the file meanwhile is seen.
  sqlite3_db_release_memory(db);
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr) ==
      SQLITE_OK)
    return db;
  sqlite3_close_v2(db);
  return nullptr;
}

void Connection::open(const QString& path, const QString& key, OpenMode mode) {
  if (isOpen()) throw Error(ErrorKind::AlreadyOpen);
  detail::guardEngineOpens();
  checkDatabaseFile(path);  // first: a lock file made now takes the database's mode
  refuseForeignJournal(path);
  auto lock = std::make_unique<FileLock>(path, mode == OpenMode::Exclusive);
  const QByteArray k = key.toUtf8();
  const QByteArray keyHash = QCryptographicHash::hash(k, QCryptographicHash::Sha256);
  sqlite3* db = takeBack(path, keyHash);
  if (!db) {
    // Never SQLITE_OPEN_CREATE: a missing file is an error, not a new empty database.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    auto fail = [&](int code) {
      Error e = detail::sqliteError(db, code);
      sqlite3_close_v2(db);
      throw e;
    };
    if (rc != SQLITE_OK) fail(rc);
    if ((rc = sqlite3_key(db, k.constData(), k.size())) != SQLITE_OK) fail(rc);
    // The key is only checked when the first page is read.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    sqlite3_busy_timeout(db, 3000);
    sqlite3_extended_result_codes(db, 1);
  }

  db_ = db;
  path_ = path;
  mode_ = mode;
  file_ = fileId(path);
  keyHash_ = keyHash;
  lock_ = std::move(lock);
}

void Connection::close() {
  for (Recordset* rs : recordsets_)
    if (rs->isOpen()) rs->close();
  for (auto* s : std::as_const(statements_)) sqlite3_finalize(s);
  for (auto* s : retired_) sqlite3_finalize(s);
  statements_.clear();
  retired_.clear();
  columns_.clear();
  if (db_) {
    // Kept only when nothing of it is pending: no transaction, no statement left unfinalized.
    if (sqlite3_get_autocommit(db_) && !sqlite3_next_stmt(db_, nullptr) && !(file_ == FileId())) {
      dropKept();
      kept_ = db_;
      keptPath_ = path_;
      keptFile_ = file_;
      keptKeyHash_ = keyHash_;
    } else {
      sqlite3_close_v2(db_);
    }
  }
  db_ = nullptr;
  keyHash_.clear();
  lock_.reset();
}

void Connection::requireOpen() const {
  if (!db_) throw Error(ErrorKind::Closed);
}

void Connection::fail(int rc) const { throw detail::sqliteError(db_, rc); }

sqlite3_stmt* Connection::prepare(const QString& sql) {
  requireOpen();
  sqlite3_stmt* cached = statements_.value(sql);
  if (cached && !sqlite3_stmt_busy(cached)) {
    sqlite3_reset(cached);
    sqlite3_clear_bindings(cached);
    return cached;
  }
  sqlite3_stmt* s = nullptr;
  const QByteArray text = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(db_, text.constData(), text.size(), &s, nullptr);
  if (rc != SQLITE_OK) fail(rc);
  if (cached) {
    // The cached one is being stepped further up: keep it alive until the connection closes.
    retired_.push_back(cached);
  } else if (statements_.size() >= 256) {
    for (auto* old : std::as_const(statements_)) {
      if (sqlite3_stmt_busy(old))
        retired_.push_back(old);
      else
        sqlite3_finalize(old);
    }
    statements_.clear();
  }
  statements_.insert(sql, s);
  return s;
}

void Connection::bind(sqlite3_stmt* s, const QVariantList& params) {
  if (sqlite3_bind_parameter_count(s) != params.size())
    throw Error(ErrorKind::Other,
                QStringLiteral("Numero di parametri errato: %1 invece di %2.")
                    .arg(params.size())
                    .arg(sqlite3_bind_parameter_count(s)),
                SQLITE_RANGE);
  for (int i = 0; i < params.size(); ++i) detail::bindValue(s, i + 1, params[i]);
}

sqlite3_stmt* Connection::prepareOwned(const QString& sql) {
  requireOpen();
  sqlite3_stmt* s = nullptr;
  const QByteArray text = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(db_, text.constData(), text.size(), &s, nullptr);
  if (rc != SQLITE_OK) fail(rc);
  return s;
}

static bool changesSchema(const QString& sql) {
  const QString head = sql.trimmed().left(6).toUpper();
  return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP")) ||
         head.startsWith(QLatin1String("ALTER"));
}

int Connection::execute(const QString& sql, const QVariantList& params) {
  sqlite3_stmt* s = prepare(sql);
  StmtReset guard{s};
  bind(s, params);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(rc);
  if (changesSchema(sql)) {
    guard.s = nullptr;
    sqlite3_reset(s);
    clearSchemaCache();
  }
  return sqlite3_changes(db_);
}

void Connection::executeScript(const QString& sql) {
  requireOpen();
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
  clearSchemaCache();
  if (rc != SQLITE_OK) fail(rc);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
  sqlite3_stmt* s = prepare(sql);
  StmtReset guard{s};
  bind(s, params);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return detail::columnValue(s, 0);
  if (rc != SQLITE_DONE) fail(rc);
  return QVariant();
}

qint64 Connection::lastInsertRowId() const {
  requireOpen();
  return sqlite3_last_insert_rowid(db_);
}

bool Connection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

const QList<ColumnInfo>& Connection::columnsOf(const QString& name) {
  const QString key = name.toLower();
  auto it = columns_.find(key);
  if (it != columns_.end()) return *it;
  QList<ColumnInfo> cols;
  QString q = name;
  q.replace('"', QLatin1String("\"\""));
  sqlite3_stmt* s = prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(q));
  StmtReset guard{s};
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    ColumnInfo c;
    c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    c.declaredType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
    c.type = parseDeclaredType(c.declaredType);
    c.notNull = sqlite3_column_int(s, 3) != 0;
    if (sqlite3_column_type(s, 4) != SQLITE_NULL)
      c.defaultValue = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)));
    c.keyOrder = sqlite3_column_int(s, 5);
    cols << c;
  }
  if (rc != SQLITE_DONE) fail(rc);
  return *columns_.insert(key, cols);
}

void Connection::clearSchemaCache() { columns_.clear(); }

void Connection::attach(Recordset* rs) {
  if (std::find(recordsets_.begin(), recordsets_.end(), rs) == recordsets_.end()) recordsets_.push_back(rs);
}

void Connection::detach(Recordset* rs) {
  recordsets_.erase(std::remove(recordsets_.begin(), recordsets_.end(), rs), recordsets_.end());
}

// --- Transaction ---

Transaction::Transaction(Connection& c) : c_(c) {
  static int counter = 0;
  if (c_.inTransaction()) {
    savepoint_ = QStringLiteral("sp%1").arg(++counter);
    c_.execute(QStringLiteral("SAVEPOINT ") + savepoint_);
  } else {
    c_.execute(QStringLiteral("BEGIN IMMEDIATE"));
  }
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    rollback();
  } catch (...) {
  }
}

void Transaction::commit() {
  if (done_) return;
  c_.execute(savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
  done_ = true;
}

void Transaction::rollback() {
  if (done_) return;
  done_ = true;
  if (!c_.isOpen()) return;
  if (savepoint_.isEmpty()) {
    if (c_.inTransaction()) c_.execute(QStringLiteral("ROLLBACK"));
  } else {
    c_.execute(QStringLiteral("ROLLBACK TO ") + savepoint_);
    c_.execute(QStringLiteral("RELEASE ") + savepoint_);
  }
}

}  // namespace db
