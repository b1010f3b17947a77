/*
 * Reads table, view and column details from SQLite's schema and turns declared type names into the
 * data types the rest of the layer tests. The lists and lookups query sqlite_master, while column
 * details come from the connection's cached columnsOf(), which calls parseDeclaredType() as it
 * fills that cache. A Catalog keeps just a reference, so the Connection must outlive it.
 */
#include "platform/db/catalog.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

bool ColumnType::isText() const {
  return type == DataType::Char || type == DataType::VarWChar || type == DataType::LongVarWChar;
}

// Boolean and Date fall to the default: neither counts as numeric, though booleans are stored as 1
// and 0.
bool ColumnType::isNumeric() const {
  switch (type) {
    case DataType::SmallInt: case DataType::Integer: case DataType::Single: case DataType::Double:
    case DataType::Currency: case DataType::UnsignedTinyInt: case DataType::BigInt: case DataType::Decimal:
      return true;
    default:
      return false;
  }
}

ColumnType parseDeclaredType(const QString& declared) {
  // The second number of a pair is matched but not captured: "DECIMAL(10,2)" gives the name
  // DECIMAL and size 10. A name with a digit or underscore does not match and stays Empty.
  static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?\s*$)"));
  const auto m = re.match(declared);
  ColumnType t;
  if (!m.hasMatch()) return t;
  const QString name = m.captured(1).toUpper();
  // No size in the declaration gives an empty capture, which toInt() turns into 0.
  const int size = m.captured(2).toInt();
  if (name == u"CHAR" || name == u"CHARACTER" || name == u"NCHAR") {
    // CHAR without a size means one character, whereas VARCHAR without one keeps 0, no limit.
    t = {DataType::Char, size > 0 ? size : 1};
  } else if (name == u"VARCHAR" || name == u"NVARCHAR" || name == u"CHARACTER VARYING" ||
             (name == u"TEXT" && size > 0)) {
    t = {DataType::VarWChar, size};
  } else if (name == u"TEXT" || name == u"MEMO" || name == u"CLOB" || name == u"LONGTEXT") {
    // TEXT gets here without a size; TEXT(20) was taken above as VarWChar of 20.
    t = {DataType::LongVarWChar, 0};
  } else if (name == u"INTEGER" || name == u"INT" || name == u"LONG" || name == u"COUNTER" ||
             name == u"AUTOINCREMENT") {
    t.type = DataType::Integer;
  } else if (name == u"SMALLINT" || name == u"SHORT") {
    t.type = DataType::SmallInt;
  } else if (name == u"BYTE" || name == u"TINYINT") {
    t.type = DataType::UnsignedTinyInt;
  } else if (name == u"BIGINT") {
    t.type = DataType::BigInt;
  } else if (name == u"REAL" || name == u"DOUBLE" || name == u"FLOAT" || name == u"DOUBLE PRECISION") {
    t.type = DataType::Double;
  } else if (name == u"SINGLE") {
    t.type = DataType::Single;
  } else if (name == u"CURRENCY" || name == u"MONEY") {
    t.type = DataType::Currency;
  } else if (name == u"DECIMAL" || name == u"NUMERIC") {
    // The parsed size is dropped for non-text types, so DECIMAL(10,2) leaves size at 0.
    t.type = DataType::Decimal;
  } else if (name == u"BOOLEAN" || name == u"BIT" || name == u"YESNO" || name == u"LOGICAL") {
    t.type = DataType::Boolean;
  } else if (name == u"DATE" || name == u"DATETIME" || name == u"TIMESTAMP") {
    t.type = DataType::Date;
  } else if (name == u"BLOB" || name == u"BINARY" || name == u"LONGBINARY") {
    t.type = DataType::LongVarBinary;
  }
  return t;
}

namespace {
QStringList names(Connection& c, const char* type) {
  Recordset rs(&c);
  // The underscore is a LIKE wildcard, hence the escape: sqlite_sequence is left out, but a table
  // named sqlitex is listed.
  rs.open(QStringLiteral("SELECT name FROM sqlite_master WHERE type=? AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                         "ORDER BY name COLLATE NOCASE"),
          {QString::fromLatin1(type)});
  QStringList out;
  for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
  return out;
}
}  // namespace

QStringList Catalog::tables() const { return names(c_, "table"); }
QStringList Catalog::views() const { return names(c_, "view"); }

bool Catalog::exists(const QString& name) const {
  // A match yields 1 and no row yields Null, so isNull() alone tells them apart.
  return !c_.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name=? COLLATE NOCASE"),
                    {name}).isNull();
}

bool Catalog::isView(const QString& name) const {
  return !c_.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='view' AND name=? COLLATE NOCASE"), {name})
              .isNull();
}

QList<ColumnInfo> Catalog::columns(const QString& name) const { return c_.columnsOf(name); }

QStringList Catalog::primaryKey(const QString& table) const {
  // A copy, so the erase and sort below leave the connection's cached list in physical order.
  QList<ColumnInfo> cols = c_.columnsOf(table);
  cols.erase(std::remove_if(cols.begin(), cols.end(), [](const ColumnInfo& c) { return c.keyOrder == 0; }), cols.end());
  // For PRIMARY KEY (b, a) on columns a, b the key orders are 2 and 1, and the result is b, a.
  std::sort(cols.begin(), cols.end(), [](const ColumnInfo& a, const ColumnInfo& b) { return a.keyOrder < b.keyOrder; });
  QStringList out;
  for (const auto& c : cols) out << c.name;
  return out;
}

}  // namespace db
