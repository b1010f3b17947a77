#pragma once
// Rows written to one table by a load: each value converted to its column's type as the recordset
// converts it, each statement prepared once per set of columns, and no row kept, so that a load
// runs at the database's own speed and in the same memory whatever its size.
//
// One row is current at a time: a new row (addNew) or a stored row found by seek. update() inserts
// the new row, or writes into the stored row the columns whose value changed; the written row stays
// current (a new row with only the values written). A row sought by its whole primary key is read
// cell by cell as the cells are wanted, its statement holding the read until the next seek, addNew,
// update or the writer's end. Such a seek first tries the row stored after the last one found: a
// load reading its file in the order the rows were stored finds each row without a search. Errors
// are the recordset's: NoSuchField, NoCurrentRow, DataConversion, DuplicateKey, Other.
#include "platform/db/catalog.h"
#include "platform/db/error.h"
#include "platform/db/field_names.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Connection;

class TableWriter {
 public:
  // Other (the database's "no such table") when the table does not exist.
  TableWriter(Connection& connection, const QString& table);
  ~TableWriter();
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  const QString& table() const { return table_; }
  int fieldCount() const { return int(columns_.size()); }
  const ColumnInfo& column(int index) const;
  int fieldIndex(QStringView name) const { return names_.find(name); }
  // The same, NoSuchField when the table has no such column: a load finds its columns once and
  // then writes by position.
  int resolve(QStringView name) const;

  // A new row without values becomes current.
  void addNew();
  // The first stored row (in the table's order) whose columns equal the values becomes current;
  // text columns compare without regard to case. Without one, there is no current row and false.
  bool seek(const QStringList& columns, const QVariantList& values);
  // No current row (after a seek that found none).
  bool eof() const { return mode_ == Mode::None; }

  QVariant value(int index) const;
  QVariant value(QStringView name) const;
  // Whether the cell is Null or its text is empty; a cell not read yet is judged where it lies.
  bool isNullOrEmpty(int index) const;
  void setValue(int index, const QVariant& value);
  // The same, taking the value over (the caller's variable is left with the cell's old value).
  void setValue(int index, QVariant&& value);
  void setValue(QStringView name, const QVariant& value);
  void update();

 private:
  struct Statements;
  enum class Mode { None, Adding, Editing };
  void requireCurrent() const;
  // The prepared insert or update of the changed columns.
  sqlite3_stmt* statementFor(bool adding);
  // The prepared seek by the columns.
  sqlite3_stmt* seekStatement(const QStringList& columns);
  // A cell of the current row, read from the sought row when first wanted.
  QVariant& cell(size_t column) const;
  // Whether the value is the one the cell holds, as stored (type and value).
  bool sameAsStored(size_t column, const QVariant& value) const;
  // Lets the sought row's statement go.
  void release();
  // A seek on the whole key answered by the row stored after the last one found, when its key is
  // the one sought; false when it is not (or it is not tried), with no current row.
  bool followingRow(sqlite3_stmt* seek, const QVariantList& values);
  // The row the statement stands on becomes current, its cells read as they are wanted.
  void holdFoundRow(sqlite3_stmt* s);
  // Whether the sought columns make the whole primary key, so that at most one row matches.
  bool uniqueSeek(const std::vector<int>& indexes) const;

  Connection& conn_;
  QString table_;
  std::vector<ColumnInfo> columns_;
  FieldNames names_;
  std::unique_ptr<Statements> statements_;
  Mode mode_ = Mode::None;
  qint64 rowid_ = 0;
  // The current row; after a seek on the whole key its cells are read as they are wanted, from the
  // statement that found it, which stays on it until the next seek, addNew or update.
  mutable std::vector<QVariant> values_;
  mutable std::vector<quint8> loaded_;
  sqlite3_stmt* live_ = nullptr;
  // The rowid of the last row found by a seek on the whole key; how far trying the row after it
  // is still trusted, and the seeks since it was given up.
  qint64 followFrom_ = 0;
  int followCredit_ = 16;
  int followSkipped_ = 0;
  std::vector<quint8> changed_;
};

}  // namespace db
