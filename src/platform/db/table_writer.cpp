#include "platform/db/table_writer.h"

#include "platform/db/connection.h"
#include "platform/db/convert.h"
#include "platform/db/sqlite_util.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace db {

using detail::quoteIdent;

namespace {

// The same value, as stored: an unchanged column is not written again.
bool identical(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a.typeId() == b.typeId() && a == b;
}

char asciiLower(unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

bool integerType(DataType t) {
  return t == DataType::Integer || t == DataType::SmallInt || t == DataType::BigInt || t == DataType::UnsignedTinyInt;
}

// Whether the stored cell surely equals the sought value as the seek compares them (text without
// regard to case, as NOCASE does: ASCII letters only). False when unsure: the seek then decides.
bool sameKey(sqlite3_stmt* s, int col, const ColumnType& type, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString: {
      if (!type.isText() || sqlite3_column_type(s, col) != SQLITE_TEXT) return false;
      const QString& text = *static_cast<const QString*>(v.constData());
      const auto* stored = sqlite3_column_text(s, col);
      if (sqlite3_column_bytes(s, col) != text.size()) return false;
      for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch >= 0x80 || asciiLower(static_cast<unsigned char>(ch)) != asciiLower(stored[i]))
          return false;
      }
      return true;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
      return integerType(type.type) && sqlite3_column_type(s, col) == SQLITE_INTEGER &&
             sqlite3_column_int64(s, col) == v.toLongLong();
    default: return false;
  }
}

}  // namespace

struct TableWriter::Statements {
  // Keyed by the written columns ('I'nsert, 'U'pdate) or the sought ones ('S'eek).
  std::unordered_map<std::string, detail::Statement> byKey;
  // Seeks whose columns hold the whole primary key, compared as the key compares them: at most one
  // row can match. Their columns, for the row that follows the last one found.
  std::unordered_map<sqlite3_stmt*, bool> unique;
  std::unordered_map<sqlite3_stmt*, std::vector<int>> sought;
  // The rows in stored order, from a rowid on.
  sqlite3_stmt* next = nullptr;
  std::string key;  // scratch
  detail::BoundTexts texts;
  // The last insert or update and the columns it wrote: a load writes the same ones row after row.
  sqlite3_stmt* last = nullptr;
  bool lastAdding = false;
  std::vector<quint8> lastChanged;
  // The last seek and the columns it compares.
  sqlite3_stmt* lastSeek = nullptr;
  QStringList lastSeekColumns;
};

TableWriter::TableWriter(Connection& connection, const QString& table)
    : conn_(connection), table_(table), statements_(std::make_unique<Statements>()) {
  // A table that does not exist fails here with the database's own error, as opening it would.
  sqlite3_stmt* probe = conn_.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdent(table_)));
  sqlite3_reset(probe);
  for (const ColumnInfo& c : conn_.columnsOf(table_)) {
    names_.add(c.name);
    columns_.push_back(c);
  }
}

TableWriter::~TableWriter() { release(); }

void TableWriter::release() {
  if (!live_) return;
  sqlite3_reset(live_);
  sqlite3_clear_bindings(live_);
  live_ = nullptr;
}

QVariant& TableWriter::cell(size_t c) const {
  if (live_ && !loaded_[c]) {
    values_[c] = detail::columnValue(live_, int(c) + 1, columns_[c].type.type);
    loaded_[c] = 1;
  }
  return values_[c];
}

bool TableWriter::uniqueSeek(const std::vector<int>& indexes) const {
  int keyColumns = 0, sought = 0;
  for (size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].keyOrder == 0) continue;
    ++keyColumns;
    if (std::find(indexes.begin(), indexes.end(), int(c)) == indexes.end()) continue;
    // A text column is sought without regard to case: unique only where the key compares so too.
    if (columns_[c].type.isText()) {
      const char* collation = nullptr;
      if (sqlite3_table_column_metadata(conn_.handle(), nullptr, table_.toUtf8().constData(),
                                        columns_[c].name.toUtf8().constData(), nullptr, &collation, nullptr,
                                        nullptr, nullptr) != SQLITE_OK ||
          !collation || qstricmp(collation, "NOCASE") != 0)
        return false;
    }
    ++sought;
  }
  return keyColumns > 0 && sought == keyColumns;
}

const ColumnInfo& TableWriter::column(int index) const {
  if (index < 0 || index >= fieldCount()) throw Error(ErrorKind::NoSuchField, QString::number(index));
  return columns_[size_t(index)];
}

int TableWriter::resolve(QStringView name) const {
  const int i = names_.find(name);
  if (i < 0) throw Error(ErrorKind::NoSuchField, name.toString());
  return i;
}

void TableWriter::requireCurrent() const {
  if (mode_ == Mode::None) throw Error(ErrorKind::NoCurrentRow);
}

void TableWriter::addNew() {
  release();
  // Only the cells the last row filled hold anything to let go.
  values_.resize(columns_.size());
  for (QVariant& v : values_)
    if (v.isValid()) v.clear();
  loaded_.assign(columns_.size(), 1);
  changed_.assign(columns_.size(), 0);
  mode_ = Mode::Adding;
}

sqlite3_stmt* TableWriter::seekStatement(const QStringList& columns) {
  Statements& st = *statements_;
  // A load seeks by the same columns line after line.
  if (st.lastSeek && columns == st.lastSeekColumns) return st.lastSeek;
  std::string& key = st.key;
  key.assign(1, 'S');
  std::vector<int> indexes;
  for (const QString& c : columns) {
    const int i = resolve(c);
    indexes.push_back(i);
    key.append(reinterpret_cast<const char*>(&i), sizeof i);
  }
  auto it = st.byKey.find(key);
  if (it == st.byKey.end()) {
    QStringList terms;
    for (int i : indexes)
      terms << quoteIdent(columns_[size_t(i)].name) +
                   (columns_[size_t(i)].type.isText() ? QStringLiteral(" = ? COLLATE NOCASE") : QStringLiteral(" = ?"));
    const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE %2")
                            .arg(quoteIdent(table_), terms.join(QLatin1String(" AND ")));
    it = st.byKey.emplace(key, detail::Statement(conn_.prepareOwned(sql))).first;
    st.unique[it->second.get()] = uniqueSeek(indexes);
    st.sought[it->second.get()] = indexes;
  }
  st.lastSeek = it->second.get();
  st.lastSeekColumns = columns;
  return st.lastSeek;
}

bool TableWriter::followingRow(sqlite3_stmt* seek, const QVariantList& values) {
  // A load reads its file in the order the rows were stored: the row after the last one found is
  // tried first, and found without a seek. Tried less while it misses.
  if (followCredit_ <= 0) {
    if (++followSkipped_ < 256) return false;
    followSkipped_ = 0;
    followCredit_ = 1;
  }
  Statements& st = *statements_;
  if (!st.next) {
    const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid > ? ORDER BY rowid").arg(quoteIdent(table_));
    st.next = st.byKey.emplace("F", detail::Statement(conn_.prepareOwned(sql))).first->second.get();
  }
  sqlite3_stmt* s = st.next;
  // Still on the last row found (nothing was written since): one step on.
  if (live_ != s || rowid_ != followFrom_) {
    release();
    sqlite3_bind_int64(s, 1, followFrom_);
  }
  live_ = nullptr;
  bool found = sqlite3_step(s) == SQLITE_ROW;
  const std::vector<int>& sought = st.sought[seek];
  for (size_t i = 0; found && i < sought.size(); ++i)
    found = sameKey(s, sought[i] + 1, columns_[size_t(sought[i])].type, values[qsizetype(i)]);
  if (!found) {
    sqlite3_reset(s);
    followCredit_ = std::max(followCredit_ - 1, 0);
    return false;
  }
  followCredit_ = std::min(followCredit_ + 1, 16);
  holdFoundRow(s);
  return true;
}

void TableWriter::holdFoundRow(sqlite3_stmt* s) {
  rowid_ = followFrom_ = sqlite3_column_int64(s, 0);
  values_.resize(columns_.size());
  loaded_.assign(columns_.size(), 0);
  live_ = s;
  mode_ = Mode::Editing;
}

bool TableWriter::seek(const QStringList& columns, const QVariantList& values) {
  sqlite3_stmt* s = seekStatement(columns);
  changed_.assign(columns_.size(), 0);
  mode_ = Mode::None;
  if (statements_->unique[s] && values.size() == columns.size() && followingRow(s, values)) return true;
  release();
  loaded_.assign(columns_.size(), 1);
  if (statements_->unique[s]) {
    // The one row stays where the statement holds it: a cell is read when it is first wanted, so a
    // row that is only compared costs the cells compared.
    for (int i = 0; i < values.size(); ++i) detail::bindValue(s, i + 1, values[i], &statements_->texts);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      holdFoundRow(s);
      return true;
    }
    detail::StmtBinding guard{s};
    if (rc != SQLITE_DONE) conn_.fail(rc);
    return false;
  }
  detail::StmtBinding guard{s};
  for (int i = 0; i < values.size(); ++i) detail::bindValue(s, i + 1, values[i], &statements_->texts);
  int rc;
  // The first in the table's order, whatever way the database goes through the matches.
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const qint64 rowid = sqlite3_column_int64(s, 0);
    if (mode_ == Mode::Editing && rowid >= rowid_) continue;
    rowid_ = rowid;
    values_.resize(columns_.size());
    for (size_t c = 0; c < columns_.size(); ++c) values_[c] = detail::columnValue(s, int(c) + 1, columns_[c].type.type);
    mode_ = Mode::Editing;
  }
  if (rc != SQLITE_DONE) conn_.fail(rc);
  return mode_ == Mode::Editing;
}

QVariant TableWriter::value(int index) const {
  requireCurrent();
  column(index);  // NoSuchField out of range
  return cell(size_t(index));
}

QVariant TableWriter::value(QStringView name) const { return value(resolve(name)); }

bool TableWriter::isNullOrEmpty(int index) const {
  requireCurrent();
  column(index);  // NoSuchField out of range
  const auto c = size_t(index);
  if (live_ && !loaded_[c]) {
    // A merge asks this of cells it then leaves alone: no copy of the text for them.
    switch (sqlite3_column_type(live_, index + 1)) {
      case SQLITE_NULL: return true;
      case SQLITE_INTEGER:
      case SQLITE_FLOAT: return false;
      case SQLITE_TEXT: return sqlite3_column_bytes(live_, index + 1) == 0;
      default: break;
    }
  }
  const QVariant& v = cell(c);
  return v.isNull() || v.toString().isEmpty();
}

void TableWriter::setValue(QStringView name, const QVariant& v) { setValue(resolve(name), v); }

void TableWriter::setValue(int index, const QVariant& v) {
  QVariant copy(v);
  setValue(index, std::move(copy));
}

void TableWriter::setValue(int index, QVariant&& v) {
  requireCurrent();
  const ColumnInfo& c = column(index);
  conformToColumn(v, c.type, c.name);
  if (mode_ == Mode::Editing && sameAsStored(size_t(index), v)) return;
  cell(size_t(index)).swap(v);
  changed_[size_t(index)] = 1;
}

bool TableWriter::sameAsStored(size_t c, const QVariant& v) const {
  if (live_ && !loaded_[c]) {
    // A cell not read yet is compared where it lies when that settles it: an unchanged value then
    // costs no copy.
    const DataType type = columns_[c].type.type;
    switch (sqlite3_column_type(live_, int(c) + 1)) {
      case SQLITE_NULL: return v.isNull();
      case SQLITE_INTEGER:
        if (type != DataType::Boolean && v.typeId() == QMetaType::LongLong)
          return sqlite3_column_int64(live_, int(c) + 1) == *static_cast<const qlonglong*>(v.constData());
        break;
      case SQLITE_TEXT:
        if (type != DataType::Date && v.typeId() == QMetaType::QString) {
          const QString& text = *static_cast<const QString*>(v.constData());
          if (std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; })) {
            // ASCII is its own UTF-8, and any other byte stored decodes to another character.
            const auto* stored = sqlite3_column_text(live_, int(c) + 1);
            const int n = sqlite3_column_bytes(live_, int(c) + 1);
            if (n != text.size()) return false;
            for (int i = 0; i < n; ++i)
              if (stored[i] != text[i].unicode()) return false;
            return true;
          }
        }
        break;
      default: break;
    }
  }
  return identical(cell(c), v);
}

sqlite3_stmt* TableWriter::statementFor(bool adding) {
  Statements& st = *statements_;
  if (st.last && st.lastAdding == adding && st.lastChanged == changed_) return st.last;
  std::string& key = st.key;
  key.assign(1, adding ? 'I' : 'U');
  for (quint8 c : changed_) key += char('0' + c);
  auto it = st.byKey.find(key);
  if (it == st.byKey.end()) {
    QStringList cols, marks;
    for (size_t c = 0; c < columns_.size(); ++c) {
      if (!changed_[c]) continue;
      cols << quoteIdent(columns_[c].name) + (adding ? QString() : QStringLiteral(" = ?"));
      marks << QStringLiteral("?");
    }
    QString sql;
    if (!adding)
      sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdent(table_), cols.join(QLatin1String(", ")));
    else if (cols.isEmpty())
      sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table_));
    else
      sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteIdent(table_), cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    it = st.byKey.emplace(key, detail::Statement(conn_.prepareOwned(sql))).first;
  }
  st.last = it->second.get();
  st.lastAdding = adding;
  st.lastChanged = changed_;
  return st.last;
}

void TableWriter::update() {
  requireCurrent();
  const bool adding = mode_ == Mode::Adding;
  // Nothing changed: nothing to write.
  if (!adding && std::find(changed_.begin(), changed_.end(), 1) == changed_.end()) return;
  // The row stays current once written: what it holds is read before its statement lets it go.
  if (live_) {
    for (size_t c = 0; c < columns_.size(); ++c) cell(c);
    release();
  }
  sqlite3_stmt* s = statementFor(adding);
  {
    detail::StmtBinding guard{s};
    int n = 0;
    for (size_t c = 0; c < columns_.size(); ++c)
      if (changed_[c]) detail::bindValue(s, ++n, values_[c], &statements_->texts);
    if (!adding) sqlite3_bind_int64(s, ++n, rowid_);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) conn_.fail(rc);
    if (!adding && sqlite3_changes(conn_.handle()) == 0) throw Error(ErrorKind::RowChanged);
  }
  if (adding) rowid_ = conn_.lastInsertRowId();
  mode_ = Mode::Editing;
  changed_.assign(columns_.size(), 0);
}

}  // namespace db
