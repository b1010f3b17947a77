#pragma once
// Inside the layer only: the SQLCipher header with its codec, and value helpers (sqlite_util.cpp).
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "platform/db/catalog.h"
#include "platform/db/error.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace db::detail {

// A name in double quotes, its own quotes doubled: identifiers come from the schema, never bound.
inline QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace('"', QLatin1String("\"\""));
  return '"' + q + '"';
}

// A stored value as read: Null, qlonglong, double, QString or QByteArray; with a declared type,
// Boolean becomes bool and Date becomes QDate (or QDateTime when it has a time).
QVariant columnValue(sqlite3_stmt* stmt, int i, DataType type = DataType::Empty);
// The error of a failed call, with the kind the result code says.
Error sqliteError(sqlite3* db, int rc);

// The UTF-8 texts bound to a statement without a copy, kept until its bindings are cleared.
using BoundTexts = std::vector<QByteArray>;

// Binds one value to parameter n (from 1): text as UTF-8, dates as yyyy-MM-dd[ HH:mm:ss]. With
// keep, a text is bound where it lies in keep (its bindings must be cleared before keep changes);
// without, SQLite copies it.
void bindValue(sqlite3_stmt* stmt, int n, const QVariant& value, BoundTexts* keep = nullptr);

// Resets a statement when the scope ends, so no read stays open.
struct StmtReset {
  sqlite3_stmt* s;
  ~StmtReset() {
    if (s) sqlite3_reset(s);
  }
};

// Resets a statement and clears its bindings when the scope ends: no read stays open, no bound
// text is referred to any longer.
struct StmtBinding {
  sqlite3_stmt* s;
  ~StmtBinding() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// A statement prepared once and owned by its holder (the connection's cache may drop its own).
class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* s) : s_(s) {}
  ~Statement() { sqlite3_finalize(s_); }
  Statement(Statement&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  Statement& operator=(Statement&& o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

}  // namespace db::detail
