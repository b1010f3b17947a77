/*
 * Steps one owned statement through its result and decodes a cell only when asked. The constructor
 * binds and describes, next() moves the cursor and notes in row_ whether a row is there, and the
 * accessors check that flag and the index before touching the statement.
 */
#include "platform/db/row_reader.h"

#include "platform/db/connection.h"
#include "platform/db/sqlite_util.h"

namespace db {

RowReader::RowReader(Connection& connection, const QString& sql, const QVariantList& params)
    : conn_(connection), stmt_(connection.prepareOwned(sql)) {
  try {
    Connection::bind(stmt_, params);
    fields_ = describeFields(conn_, stmt_);
  } catch (...) {
    // The destructor doesn't run for an object whose constructor throws, so the statement is
    // finalized here.
    sqlite3_finalize(stmt_);
    throw;
  }
  for (const FieldInfo& f : fields_) names_.add(f.name);
}

RowReader::~RowReader() { sqlite3_finalize(stmt_); }

bool RowReader::next() {
  const int rc = sqlite3_step(stmt_);
  // Set before a failure is reported, so after a failed step the accessors throw NoCurrentRow.
  row_ = rc == SQLITE_ROW;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) conn_.fail(rc);
  return row_;
}

const FieldInfo& RowReader::field(int index) const {
  if (index < 0 || index >= fieldCount()) throw Error(ErrorKind::NoSuchField, QString::number(index));
  return fields_[size_t(index)];
}

int RowReader::resolve(QStringView name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw Error(ErrorKind::NoSuchField, name.toString());
  return i;
}

void RowReader::requireRow(int index) const {
  if (!row_) throw Error(ErrorKind::NoCurrentRow);
  field(index);
}

QVariant RowReader::value(int index) const {
  requireRow(index);
  return detail::columnValue(stmt_, index, fields_[size_t(index)].type.type);
}

RowReader::Storage RowReader::storage(int index) const {
  requireRow(index);
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_NULL: return Storage::Null;
    case SQLITE_INTEGER: return Storage::Integer;
    case SQLITE_FLOAT: return Storage::Real;
    case SQLITE_BLOB: return Storage::Blob;
    default: return Storage::Text;
  }
}

qint64 RowReader::integer(int index) const {
  requireRow(index);
  return sqlite3_column_int64(stmt_, index);
}

double RowReader::real(int index) const {
  requireRow(index);
  return sqlite3_column_double(stmt_, index);
}

QByteArrayView RowReader::utf8(int index) const {
  requireRow(index);
  // The text is fetched before its length: fetching may convert a number to UTF-8, and the byte
  // count is then that of the converted form. NULL gives an empty view.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  return QByteArrayView(p, sqlite3_column_bytes(stmt_, index));
}

}  // namespace db
