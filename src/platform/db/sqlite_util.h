#pragma once
// Inside the layer only: the SQLCipher header with its codec, and value helpers.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "platform/db/catalog.h"
#include "platform/db/error.h"

#include <QVariant>

namespace db::detail {

// A stored value as read: Null, qlonglong, double, QString or QByteArray; with a declared type,
// Boolean becomes bool and Date becomes QDate (or QDateTime when it has a time).
QVariant columnValue(sqlite3_stmt* stmt, int i, DataType type = DataType::Empty);
// The error of a failed call, with the kind the result code says.
Error sqliteError(sqlite3* db, int rc);

// Resets a statement when the scope ends, so no read stays open.
struct StmtReset {
  sqlite3_stmt* s;
  ~StmtReset() {
    if (s) sqlite3_reset(s);
  }
};

}  // namespace db::detail
