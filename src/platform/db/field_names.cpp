/*
 * Resolves field names to positions and describes the columns of a prepared statement. FieldNames
 * keeps the names in order beside a multimap from case-folded hash to position. findField asks
 * that index first and falls back to scans of the descriptions only on a miss.
 */
#include "platform/db/field_names.h"

#include "platform/db/connection.h"
#include "platform/db/sqlite_util.h"

namespace db {

void FieldNames::clear() {
  names_.clear();
  index_.clear();
}

// FNV-1a over case-folded UTF-16 units, with a shortcut for ASCII. The folding has to agree with
// the comparison in find: names that differ only in case must share a hash, or the lookup misses
// them.
size_t FieldNames::hash(QStringView name) {
  size_t h = 14695981039346656037ull;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    const char16_t folded = u < 0x80 ? char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode();
    h = (h ^ folded) * 1099511628211ull;
  }
  return h;
}

void FieldNames::add(const QString& name) {
  index_.emplace(hash(name), int(names_.size()));
  names_.push_back(name);
}

// Equal hashes come in no useful order, so the lowest position is kept: with "Id" at 0 and "ID" at
// 3, both spellings give 0. The names are still compared, since different ones may collide.
int FieldNames::find(QStringView name) const {
  int found = -1;
  const auto [begin, end] = index_.equal_range(hash(name));
  for (auto it = begin; it != end; ++it) {
    if (found >= 0 && it->second > found) continue;
    // Callers mostly spell the name as declared: the exact test spares the case folding.
    const QString& candidate = names_[size_t(it->second)];
    if (name == candidate || name.compare(candidate, Qt::CaseInsensitive) == 0) found = it->second;
  }
  return found;
}

std::vector<FieldInfo> describeFields(Connection& connection, sqlite3_stmt* s) {
  const int n = sqlite3_column_count(s);
  std::vector<FieldInfo> fields(n);
  for (int i = 0; i < n; ++i) {
    FieldInfo& f = fields[i];
    f.name = QString::fromUtf8(sqlite3_column_name(s, i));
    // Null for a computed column, which then keeps an empty base table and key false.
    if (const char* t = sqlite3_column_table_name(s, i)) {
      f.baseTable = QString::fromUtf8(t);
      f.baseColumn = QString::fromUtf8(sqlite3_column_origin_name(s, i));
      for (const ColumnInfo& c : connection.columnsOf(f.baseTable)) {
        if (c.name.compare(f.baseColumn, Qt::CaseInsensitive) == 0) {
          f.type = c.type;
          f.key = c.keyOrder > 0;
          break;
        }
      }
    } else if (const char* d = sqlite3_column_decltype(s, i)) {
      f.type = parseDeclaredType(QString::fromUtf8(d));
    }
  }
  return fields;
}

int findField(const std::vector<FieldInfo>& fields, const FieldNames& names, QStringView name) {
  const int exact = names.find(name);
  if (exact >= 0) return exact;
  const int n = static_cast<int>(fields.size());
  for (int i = 0; i < n; ++i)
    if (name.compare(fields[i].name, Qt::CaseInsensitive) == 0) return i;
  const qsizetype dot = name.indexOf('.');
  if (dot > 0) {
    const QStringView table = name.left(dot), column = name.mid(dot + 1);
    for (int i = 0; i < n; ++i)
      if (table.compare(fields[i].baseTable, Qt::CaseInsensitive) == 0 &&
          column.compare(fields[i].baseColumn, Qt::CaseInsensitive) == 0)
        return i;
    // The qualifier matched no base table, so it is dropped: "X.Id" can still find a field named
    // "Id".
    for (int i = 0; i < n; ++i)
      if (column.compare(fields[i].name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // A bare name is tried against the part after the last dot. "Denominazione" finds
  // "CorsiCompo.Denominazione", but a second field ending the same way makes the answer -1 rather
  // than the first match.
  int found = -1;
  for (int i = 0; i < n; ++i) {
    const QString& f = fields[i].name;
    const qsizetype d = f.lastIndexOf('.');
    if (d > 0 && name.compare(QStringView(f).mid(d + 1), Qt::CaseInsensitive) == 0) {
      if (found >= 0) return -1;  // ambiguous
      found = i;
    }
  }
  return found;
}

}  // namespace db
