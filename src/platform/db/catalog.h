#pragma once
// Tables, views and columns of the open database, with declared type and size and the primary
// key in order. Types carry the platform's data type numbers the callers test (adChar 129 ...).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

class Connection;

enum class DataType : int {
  Empty = 0,            // no declared type: values kept as given
  SmallInt = 2,         // SMALLINT, SHORT
  Integer = 3,          // INTEGER, INT, LONG, COUNTER, AUTOINCREMENT
  Single = 4,           // SINGLE
  Double = 5,           // DOUBLE, REAL, FLOAT
  Currency = 6,         // CURRENCY, MONEY
  Date = 7,             // DATE, DATETIME (stored as text yyyy-MM-dd[ HH:mm:ss])
  Boolean = 11,         // BOOLEAN, BIT, YESNO (stored 1 / 0)
  UnsignedTinyInt = 17,  // BYTE, TINYINT
  BigInt = 20,          // BIGINT
  Char = 129,           // CHAR(n): fixed-size text
  Decimal = 131,        // DECIMAL, NUMERIC
  VarWChar = 202,       // VARCHAR(n), TEXT(n)
  LongVarWChar = 203,   // TEXT, MEMO, CLOB
  LongVarBinary = 205,  // BLOB
};

struct ColumnType {
  DataType type = DataType::Empty;
  int size = 0;  // characters for text types with a size; 0 = no limit
  bool isText() const;
  bool isNumeric() const;
};
// "VARCHAR(50)" -> {VarWChar, 50}; "CHAR(2)" -> {Char, 2}; unknown names -> Empty.
ColumnType parseDeclaredType(const QString& declared);

struct ColumnInfo {
  QString name;
  QString declaredType;  // as written in the schema
  ColumnType type;
  bool notNull = false;
  int keyOrder = 0;      // 1-based position in the primary key, 0 when not part of it
  QString defaultValue;  // SQL text of the default, "" when none
};

class Catalog {
 public:
  explicit Catalog(Connection& connection) : c_(connection) {}
  QStringList tables() const;  // user tables, by name
  QStringList views() const;
  bool exists(const QString& tableOrView) const;  // case-insensitive
  bool isView(const QString& name) const;
  // Columns in their physical order; empty when the table does not exist.
  QList<ColumnInfo> columns(const QString& tableOrView) const;
  // Primary-key column names in key order.
  QStringList primaryKey(const QString& table) const;

 private:
  Connection& c_;
};

}  // namespace db
