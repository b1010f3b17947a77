#pragma once
// One connection to an encrypted database file. Opening never creates a missing file (create()
// does that, explicitly). Every open connection holds a shared flock(2) on "<database>.lck";
// the exclusive opening holds it exclusively and fails at once while any other connection, in
// this or another process, has the file open.
#include "platform/db/catalog.h"
#include "platform/db/error.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Recordset;
class FileLock;

enum class OpenMode { Shared, Exclusive };

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Makes a new empty encrypted database; fails (FileNotFound kind is not used: Other) when the
  // file exists. Journal mode DELETE.
  static void create(const QString& path, const QString& key);

  // Throws Error: FileNotFound (no such file), Locked (lock refused), WrongPassword (wrong key or
  // not a database), AlreadyOpen (this connection is open), Other.
  void open(const QString& path, const QString& key, OpenMode mode = OpenMode::Shared);
  // Closes every recordset bound to this connection and unbinds it (it must be bound again), and
  // gives up the file's lock. Harmless on a closed connection. Without a transaction open, the
  // database handle is kept aside, holding no lock: opening the same file again with the same key
  // takes it back, so the key is not derived anew (a slow step by design), and reads every page from
  // the file again. A file replaced in the meantime is opened afresh.
  void close();
  bool isOpen() const { return db_ != nullptr; }
  OpenMode mode() const { return mode_; }
  QString path() const { return path_; }

  // Runs one statement with bound parameters; returns the rows it changed. Throws Closed when
  // the connection is closed.
  int execute(const QString& sql, const QVariantList& params = {});
  // Runs several statements without parameters (schema scripts).
  void executeScript(const QString& sql);
  // First column of the first row, or a Null QVariant when there is no row.
  QVariant scalar(const QString& sql, const QVariantList& params = {});
  qint64 lastInsertRowId() const;
  bool inTransaction() const;

  Catalog catalog() { return Catalog(*this); }
  // Columns of a table or view (cached until the schema changes through execute/executeScript).
  const QList<ColumnInfo>& columnsOf(const QString& tableOrView);
  void clearSchemaCache();

  // For the layer itself and the benchmark: the raw handle and a cached prepared statement
  // (reset, bindings cleared). Throws on SQL errors.
  sqlite3* handle() const { return db_; }
  sqlite3_stmt* prepare(const QString& sql);
  // A new prepared statement that the caller finalizes (before the connection closes).
  sqlite3_stmt* prepareOwned(const QString& sql);
  static void bind(sqlite3_stmt* stmt, const QVariantList& params);
  // Error of the last failed call on this connection, as a db::Error.
  [[noreturn]] void fail(int rc) const;

 private:
  friend class Recordset;
  void attach(Recordset* rs);
  void detach(Recordset* rs);
  void requireOpen() const;
  sqlite3* takeBack(const QString& path, const QByteArray& key);
  void dropKept();

  // The file a handle was opened on, to know it again.
  struct FileId {
    quint64 device = 0, inode = 0;
    bool operator==(const FileId&) const = default;
  };
  static FileId fileId(const QString& path);

  sqlite3* db_ = nullptr;
  FileId file_;
  QByteArray keyHash_;
  // The handle kept by close() for the next opening of the same file.
  sqlite3* kept_ = nullptr;
  QString keptPath_;
  FileId keptFile_;
  QByteArray keptKeyHash_;
  OpenMode mode_ = OpenMode::Shared;
  QString path_;
  std::unique_ptr<FileLock> lock_;
  QHash<QString, sqlite3_stmt*> statements_;
  std::vector<sqlite3_stmt*> retired_;
  QHash<QString, QList<ColumnInfo>> columns_;  // key: lower-case name
  std::vector<Recordset*> recordsets_;
};

// A transaction for the life of the guard: commit() makes it stick, anything else rolls back.
// Nested guards use savepoints.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  void rollback();

 private:
  Connection& c_;
  QString savepoint_;  // empty for the outermost transaction
  bool done_ = false;
};

}  // namespace db
