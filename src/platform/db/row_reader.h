#pragma once
// The rows of a query read once, from first to last, through one prepared statement: no row is
// kept and a value is read where the database holds it, so that a writer going once through a
// selection (the transmission file) copies nothing it does not write. Fields are described and
// found by name as a recordset finds them, and value() is what a recordset would hold.
#include "platform/db/error.h"
#include "platform/db/field_names.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Connection;

class RowReader {
 public:
  // How the current row holds a value.
  enum class Storage { Null, Integer, Real, Text, Blob };

  // Prepares the query and binds its values; no row is current yet. Closed on a closed
  // connection, Other for an error of the query.
  RowReader(Connection& connection, const QString& sql, const QVariantList& params = {});
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // The next row becomes current (the first at the first call); false after the last.
  bool next();

  int fieldCount() const { return static_cast<int>(fields_.size()); }
  // NoSuchField out of range.
  const FieldInfo& field(int index) const;
  // As Recordset::fieldIndex: -1 when absent.
  int fieldIndex(QStringView name) const { return findField(fields_, names_, name); }
  // The same, NoSuchField when absent: a reader finds its columns once, then reads by position.
  int resolve(QStringView name) const;

  // Of the current row; NoCurrentRow before the first row and after the last, NoSuchField for an
  // index out of range.
  QVariant value(int index) const;
  QVariant value(QStringView name) const { return value(resolve(name)); }
  Storage storage(int index) const;
  qint64 integer(int index) const;
  double real(int index) const;
  // The text as the database stores it (UTF-8), valid until the next move.
  QByteArrayView utf8(int index) const;

 private:
  void requireRow(int index) const;

  Connection& conn_;
  sqlite3_stmt* stmt_;
  std::vector<FieldInfo> fields_;
  FieldNames names_;
  bool row_ = false;
};

}  // namespace db
