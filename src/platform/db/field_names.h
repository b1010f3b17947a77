#pragma once
// Field positions by name, without regard to case, found in constant time: built once when a
// recordset or a table writer opens, so that setting a value by name costs no search. With them,
// what each field of a query's result is, as every reader of results finds it.
#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

#include "platform/db/catalog.h"

struct sqlite3_stmt;

namespace db {

class Connection;

struct FieldInfo {
  QString name;        // as the source names it ("CorsiCompo.Denominazione" for a quoted view column)
  QString baseTable;   // table the value comes from, "" for a computed column
  QString baseColumn;  // its column there
  ColumnType type;     // declared type of the base column (or of the result)
  bool key = false;    // part of the base table's primary key
};

class FieldNames {
 public:
  void clear();
  // Adds the next field; its position is the number of names added before it.
  void add(const QString& name);
  // The first field of that name, -1 when there is none.
  int find(QStringView name) const;

 private:
  static size_t hash(QStringView name);
  std::vector<QString> names_;
  std::unordered_multimap<size_t, int> index_;
};

// The fields of a prepared statement's result, each with the table and column it comes from and
// that column's declared type and key part.
std::vector<FieldInfo> describeFields(Connection& connection, sqlite3_stmt* stmt);
// A field by name among the fields (names holds their names in order): the name itself, without
// regard to case; "T.C" also finds the column C of base table T, and "C" finds a single "T.C".
// -1 when there is none (or "C" names several).
int findField(const std::vector<FieldInfo>& fields, const FieldNames& names, QStringView name);

}  // namespace db
