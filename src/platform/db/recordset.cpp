/*
 * Reads the rows of a table, view or SQL query into memory and gives access to them by position,
 * field and bookmark. load() fills cells_ with one storage row per result row, and deleted_ marks
 * rows by the same index. view_ lists the visible storage rows in order, and pos_ is an index into
 * view_, not a storage row. Filter and sort hold field indexes, so open() and requery() compile
 * them again between load() and rebuildView(). Moves store a pending edit first, then take a
 * deleted current row out of view_, and only then set the position.
 */
#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/convert.h"
#include "platform/db/sqlite_util.h"
#include "platform/db/value_compare.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

using detail::quoteIdent;

namespace {

// A source that passes is read as a table or view name, and one that fails as SQL text: "Orders_2"
// passes, "SELECT a FROM t" does not because of its spaces.
bool isIdentifier(const QString& s) {
  static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*$)"));
  return re.match(s).hasMatch();
}

}  // namespace

Recordset::Recordset(Connection* connection) { setActiveConnection(connection); }

Recordset::~Recordset() {
  if (conn_) conn_->detach(this);
}

void Recordset::setActiveConnection(Connection* connection) {
  if (conn_ == connection) return;
  dropWritePlan();  // its statements belong to the old connection
  if (conn_) conn_->detach(this);
  conn_ = connection;
  if (conn_) conn_->attach(this);
}

void Recordset::detachFromConnection() {
  // close() runs while conn_ is still set, since it drops the write plan made on that connection.
  if (open_) close();
  conn_ = nullptr;
}

void Recordset::setSource(const QString& source, const QVariantList& params) {
  if (open_) throw Error(ErrorKind::AlreadyOpen);
  // The comparison is exact, so the same source with new parameters keeps its filter and sort.
  if (source != source_) {
    // Another source has other fields: its filter and sort start empty.
    filter_ = Filter();
    sort_.clear();
  }
  source_ = source;
  params_ = params;
}

void Recordset::open(const QString& source, const QVariantList& params) {
  if (open_) throw Error(ErrorKind::AlreadyOpen);
  setSource(source, params);
  open();
}

void Recordset::open() {
  if (open_) throw Error(ErrorKind::AlreadyOpen);
  if (!conn_ || !conn_->isOpen()) throw Error(ErrorKind::ConnectionUnusable);
  load();
  // Names are resolved against the fields that load() has just read. A filter or sort that names
  // an absent field throws, and the rows are dropped so that the recordset stays closed and empty.
  try {
    compileFilter();
    compileSort();
  } catch (...) {
    cells_.reset(0);
    deleted_.clear();
    throw;
  }
  open_ = true;
  rebuildView(false);
  notify(Change::Rows);
}

void Recordset::openWhere(const Filter& condition) {
  if (open_) throw Error(ErrorKind::AlreadyOpen);
  if (!isIdentifier(source_))
    throw Error(ErrorKind::Other, QStringLiteral("Condizione di lettura su una sorgente che non è una tabella."), 0);
  // Set before open() because load() turns it into the WHERE clause, and cleared on failure so
  // that a later plain open() reads the whole source.
  reading_ = condition;
  try {
    open();
  } catch (...) {
    reading_ = Filter();
    throw;
  }
}

void Recordset::close() {
  reading_ = Filter();
  dropWritePlan();
  edit_ = EditMode::None;
  open_ = false;
  cells_.reset(0);
  deleted_.clear();
  view_.clear();
  pos_ = -1;
  notify(Change::Rows);
}

void Recordset::load() {
  QString sql = isIdentifier(source_) ? QStringLiteral("SELECT * FROM ") + quoteIdent(source_) : source_;
  QVariantList params = params_;
  if (!reading_.isEmpty()) sql += QStringLiteral(" WHERE ") + reading_.toSql(params);
  sqlite3_stmt* s = conn_->prepare(sql);
  detail::StmtReset guard{s};
  Connection::bind(s, params);
  std::vector<FieldInfo> fields = describeFields(*conn_, s);
  const int n = static_cast<int>(fields.size());
  std::vector<DataType> types(n);
  for (int i = 0; i < n; ++i) types[i] = fields[i].type.type;
  // The rows gather in a local store and the members change only after the last step, so an
  // exception during the read leaves the earlier rows and fields in place.
  detail::CellStore cells;
  cells.reset(n);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    QVariant* row = cells.reserveRow();
    for (int i = 0; i < n; ++i) new (row + i) QVariant(detail::columnValue(s, i, types[i]));
    cells.commitRow();
  }
  if (rc != SQLITE_DONE) conn_->fail(rc);
  const int rows = cells.rows();

  dropWritePlan();
  fields_ = std::move(fields);
  names_.clear();
  for (const FieldInfo& f : fields_) names_.add(f.name);
  cells_.swap(cells);
  deleted_.assign(rows, 0);
  // Bookmarks made before this load now carry an older number, so setBookmark() stops using their
  // storage row directly and looks for their key first.
  ++generation_;
  edit_ = EditMode::None;

  // The key that identifies a row across a requery: the whole primary key of the first table
  // whose key columns all stand among the fields.
  keyFields_.clear();
  QStringList seen;
  for (const FieldInfo& f : fields_) {
    if (f.baseTable.isEmpty() || seen.contains(f.baseTable, Qt::CaseInsensitive)) continue;
    seen << f.baseTable;
    std::vector<int> key;
    QList<ColumnInfo> cols = conn_->columnsOf(f.baseTable);
    std::sort(cols.begin(), cols.end(), [](const auto& a, const auto& b) { return a.keyOrder < b.keyOrder; });
    // Turns true at the first key column and false again when a key column is missing among the
    // fields. With the key (a, b) and only a selected, the table is passed over and the next one
    // is tried; a table without a key is passed over too.
    bool whole = false;
    for (const ColumnInfo& c : cols) {
      if (c.keyOrder == 0) continue;
      whole = true;
      int found = -1;
      for (int i = 0; i < n && found < 0; ++i)
        if (fields_[i].baseTable.compare(f.baseTable, Qt::CaseInsensitive) == 0 &&
            fields_[i].baseColumn.compare(c.name, Qt::CaseInsensitive) == 0)
          found = i;
      if (found < 0) {
        whole = false;
        break;
      }
      key.push_back(found);
    }
    if (whole) {
      keyFields_ = key;
      break;
    }
  }
}

void Recordset::requery(bool keepPosition) {
  requireOpen();
  if (edit_ != EditMode::None) cancelUpdate();
  std::optional<Bookmark> mark;
  // The mark has to be taken before load(), which raises generation_ and replaces the rows that
  // bookmark() reads the key from.
  if (keepPosition && !bof() && !eof() && !currentDeleted()) mark = bookmark();
  load();
  compileFilter();
  compileSort();
  rebuildView(false);
  if (mark) {
    try {
      setBookmark(*mark);
    } catch (const Error&) {
      setPos(0);
    }
  }
  notify(Change::Rows);
}

// --- fields ---

int Recordset::fieldCount() const { return static_cast<int>(fields_.size()); }

const FieldInfo& Recordset::field(int index) const {
  if (index < 0 || index >= fieldCount()) throw Error(ErrorKind::NoSuchField, QString::number(index));
  return fields_[index];
}

int Recordset::fieldIndex(QStringView name) const { return findField(fields_, names_, name); }

int Recordset::resolve(QStringView name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw Error(ErrorKind::NoSuchField, name.toString());
  return i;
}

QVariant Recordset::value(int index) const {
  const int row = requireCurrent();
  if (index < 0 || index >= fieldCount()) throw Error(ErrorKind::NoSuchField, QString::number(index));
  return cell(row, index);
}

QVariant Recordset::value(QStringView name) const {
  const int row = requireCurrent();
  return cell(row, resolve(name));
}

QString Recordset::text(QStringView name) const { return detail::valueText(value(name)); }

void Recordset::setValue(QStringView name, const QVariant& v) {
  requireOpen();
  setValue(resolve(name), v);
}

void Recordset::setValue(int index, const QVariant& v) {
  const int row = requireCurrent();
  if (index < 0 || index >= fieldCount()) throw Error(ErrorKind::NoSuchField, QString::number(index));
  const FieldInfo& f = fields_[index];
  if (f.baseTable.isEmpty())
    throw Error(ErrorKind::Other, QStringLiteral("Il campo '%1' non è aggiornabile.").arg(f.name), 0);
  // Converted before the edit starts, so a value that does not fit throws with the cell and the
  // edit mode unchanged.
  QVariant converted = convertForColumn(v, f.type, f.name);
  // The row is copied at the first change only; later changes in the same edit must not overwrite
  // the values as read.
  if (edit_ == EditMode::None) {
    const QVariant* values = cells_.row(row);
    original_.assign(values, values + fieldCount());
    changed_.assign(fieldCount(), 0);
    edit_ = EditMode::Editing;
  }
  cell(row, index) = std::move(converted);
  changed_[index] = 1;
}

// --- position ---

bool Recordset::currentDeleted() const {
  return pos_ >= 0 && pos_ < int(view_.size()) && deleted_[view_[pos_]];
}

bool Recordset::bof() const {
  requireOpen();
  return view_.empty() || pos_ < 0 || (recordCount() == 0);
}

bool Recordset::eof() const {
  requireOpen();
  return view_.empty() || pos_ >= int(view_.size()) || (recordCount() == 0);
}

// A deleted current row keeps its place in view_ until the next move but is not counted.
int Recordset::recordCount() const {
  requireOpen();
  return int(view_.size()) - (currentDeleted() ? 1 : 0);
}

int Recordset::absolutePosition() const {
  requireOpen();
  if (recordCount() == 0) return -1;
  if (pos_ < 0) return -2;
  if (pos_ >= int(view_.size())) return -3;
  return pos_ + 1;
}

void Recordset::setAbsolutePosition(int position) {
  requireOpen();
  storePending();
  leaveDeleted();
  if (position < 1 || position > int(view_.size())) throw Error(ErrorKind::NoCurrentRow);
  setPos(position - 1);
}

// After the erase pos_ stands on the row that followed, or at EOF when the deleted row was the
// last. Callers that step forward must therefore ask currentDeleted() beforehand.
void Recordset::leaveDeleted() {
  if (currentDeleted()) view_.erase(view_.begin() + pos_);
}

void Recordset::setPos(int pos) {
  // A move past either end stops at BOF or EOF. In an empty view position 0 equals the size, which
  // is EOF.
  pos_ = std::clamp(pos, -1, int(view_.size()));
  notify(Change::Position);
}

void Recordset::moveFirst() {
  requireOpen();
  storePending();
  leaveDeleted();
  setPos(0);
}

void Recordset::moveLast() {
  requireOpen();
  storePending();
  leaveDeleted();
  setPos(view_.empty() ? 0 : int(view_.size()) - 1);
}

void Recordset::moveNext() {
  requireOpen();
  if (eof()) throw Error(ErrorKind::NoCurrentRow);
  storePending();
  const bool wasDeleted = currentDeleted();
  leaveDeleted();
  // With the deleted row at index 2, the erase has already brought the next row to index 2, so
  // adding 1 would skip it.
  setPos(wasDeleted ? pos_ : pos_ + 1);
}

void Recordset::movePrevious() {
  requireOpen();
  if (bof()) throw Error(ErrorKind::NoCurrentRow);
  storePending();
  leaveDeleted();
  setPos(pos_ - 1);
}

void Recordset::move(int count) {
  requireOpen();
  if (count == 0) return;
  if ((count > 0 && eof()) || (count < 0 && bof())) throw Error(ErrorKind::NoCurrentRow);
  storePending();
  const bool wasDeleted = currentDeleted();
  leaveDeleted();
  // With the deleted row at index 2, move(2) goes to 2 + 2 - 1 = 3, the row that stood at 4 before
  // the erase. Rows before the deleted one keep their index, so a backward move needs no
  // correction.
  setPos(pos_ + count - (wasDeleted && count > 0 ? 1 : 0));
}

QVariantList Recordset::keyOf(int row) const {
  QVariantList key;
  for (int f : keyFields_) key << cell(row, f);
  return key;
}

Bookmark Recordset::bookmark() const {
  const int row = requireCurrent();
  return Bookmark{generation_, row, keyOf(row)};
}

void Recordset::setBookmark(const Bookmark& b) {
  requireOpen();
  storePending();
  leaveDeleted();
  int row = -1;
  if (b.generation == generation_) {
    row = b.row;
  } else if (!keyFields_.empty() && b.key.size() == int(keyFields_.size())) {
    for (int r = 0; r < rowCount() && row < 0; ++r) {
      if (deleted_[r]) continue;
      bool same = true;
      for (size_t k = 0; k < keyFields_.size() && same; ++k)
        same = detail::sameValue(cell(r, keyFields_[k]), b.key[int(k)]);
      if (same) row = r;
    }
  } else if (b.row < rowCount()) {
    row = b.row;  // no key: the same ordinal position
  }
  const auto it = row < 0 ? view_.end() : std::find(view_.begin(), view_.end(), row);
  if (it == view_.end() || deleted_[row]) throw Error(ErrorKind::NoCurrentRow);
  setPos(int(it - view_.begin()));
}

// --- helpers ---

void Recordset::requireOpen() const {
  if (!open_) throw Error(ErrorKind::Closed);
}

int Recordset::requireCurrent() const {
  requireOpen();
  if (pos_ < 0 || pos_ >= int(view_.size()) || deleted_[view_[pos_]]) throw Error(ErrorKind::NoCurrentRow);
  return view_[pos_];
}

// A failing update() throws from here before the caller has moved, so the position stays on the
// row being edited.
void Recordset::storePending() {
  if (edit_ != EditMode::None) update();
}

// The loop walks observers_ itself, so an observer must not add or remove observers during its
// call.
void Recordset::notify(Change change) const {
  for (const auto& [id, observer] : observers_) observer(change);
}

int Recordset::addObserver(Observer observer) {
  observers_.emplace_back(nextObserver_, std::move(observer));
  return nextObserver_++;
}

void Recordset::removeObserver(int id) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                   observers_.end());
}

int Recordset::visibleToStorage(int visibleRow) const {
  // Skips the deleted current row so that the indexes agree with recordCount(): with that row at
  // index 2, visible rows 0 and 1 map to themselves and visible row 2 reads index 3.
  if (currentDeleted() && visibleRow >= pos_) ++visibleRow;
  if (visibleRow < 0 || visibleRow >= int(view_.size())) return -1;
  return view_[visibleRow];
}

QVariant Recordset::valueAt(int visibleRow, int column) const {
  if (!open_ || column < 0 || column >= fieldCount()) return QVariant();
  const int row = visibleToStorage(visibleRow);
  return row < 0 ? QVariant() : cell(row, column);
}

}  // namespace db
