// Writing a recordset's edits back to the base tables of its columns.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_util.h"

#include <algorithm>

namespace db {

namespace {

QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace('"', QLatin1String("\"\""));
  return '"' + q + '"';
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const char* const kKeyMissing =
    "Informazioni sulla colonna chiave insufficienti o non corrette. Impossibile individuare la riga "
    "della tabella '%1'.";

}  // namespace

struct Recordset::Writer {
  Recordset& rs;
  int row;

  Connection& conn() const { return *rs.conn_; }

  // Base tables of the changed fields, in field order.
  QStringList changedTables() const {
    QStringList tables;
    for (int i = 0; i < rs.fieldCount(); ++i)
      if (rs.changed_[i] && !tables.contains(rs.fields_[i].baseTable, Qt::CaseInsensitive))
        tables << rs.fields_[i].baseTable;
    return tables;
  }

  // Fields that come from a table, one per base column.
  std::vector<int> fieldsOf(const QString& table) const {
    std::vector<int> out;
    QStringList cols;
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const FieldInfo& f = rs.fields_[i];
      if (same(f.baseTable, table) && !cols.contains(f.baseColumn, Qt::CaseInsensitive)) {
        cols << f.baseColumn;
        out.push_back(i);
      }
    }
    return out;
  }

  int fieldFor(const QString& table, const QString& column) const {
    for (int i = 0; i < rs.fieldCount(); ++i)
      if (same(rs.fields_[i].baseTable, table) && same(rs.fields_[i].baseColumn, column)) return i;
    return -1;
  }

  const QVariant& originalOf(int field) const {
    return rs.edit_ == EditMode::Editing ? rs.original_[field] : rs.cell(row, field);
  }

  // WHERE clause locating the row of `table` as it was read, by its key and the criteria.
  QString where(const QString& table, QVariantList& params) const {
    const QStringList key = conn().catalog().primaryKey(table);
    QStringList terms;
    std::vector<int> used;
    for (const QString& k : key) {
      const int f = fieldFor(table, k);
      if (f < 0) throw Error(ErrorKind::Other, QString::fromUtf8(kKeyMissing).arg(table), 0);
      terms << quoteIdent(k) + QStringLiteral(" IS ?");
      params << originalOf(f);
      used.push_back(f);
    }
    const bool noKey = key.isEmpty();
    for (int f : fieldsOf(table)) {
      if (std::find(used.begin(), used.end(), f) != used.end()) continue;
      const bool take = noKey || rs.criteria_ == UpdateCriteria::AllColumns ||
                        (rs.criteria_ == UpdateCriteria::ChangedColumns && rs.edit_ == EditMode::Editing &&
                         rs.changed_[f]);
      if (!take) continue;
      terms << quoteIdent(rs.fields_[f].baseColumn) + QStringLiteral(" IS ?");
      params << originalOf(f);
    }
    QString w = terms.isEmpty() ? QStringLiteral("1") : terms.join(QLatin1String(" AND "));
    if (noKey)  // without a key, one row of equal values
      w = QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(quoteIdent(table), w);
    return w;
  }

  void updateRow() {
    for (const QString& table : changedTables()) {
      QStringList sets;
      QVariantList params;
      for (int f : fieldsOf(table)) {
        if (!rs.changed_[f]) continue;
        sets << quoteIdent(rs.fields_[f].baseColumn) + QStringLiteral(" = ?");
        params << rs.cell(row, f);
      }
      const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(quoteIdent(table), sets.join(QLatin1String(", ")), where(table, params));
      if (conn().execute(sql, params) == 0) throw Error(ErrorKind::RowChanged);
    }
  }

  void insertRow() {
    QStringList tables = changedTables();
    if (tables.isEmpty()) {
      for (const FieldInfo& f : rs.fields_)
        if (!f.baseTable.isEmpty()) {
          tables << f.baseTable;
          break;
        }
      if (tables.isEmpty()) throw Error(ErrorKind::Other, QStringLiteral("La sorgente non è aggiornabile."), 0);
    }
    for (const QString& table : tables) {
      QStringList cols, marks;
      QVariantList params;
      const std::vector<int> fields = fieldsOf(table);
      for (int f : fields) {
        if (!rs.changed_[f]) continue;
        cols << quoteIdent(rs.fields_[f].baseColumn);
        marks << QStringLiteral("?");
        params << rs.cell(row, f);
      }
      const QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
                                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(quoteIdent(table), cols.join(QLatin1String(", ")),
                                                    marks.join(QLatin1String(", ")));
      conn().execute(sql, params);
      if (needsReadBack(table, fields)) readBack(table, fields, conn().lastInsertRowId());
    }
  }

  // Whether a column left unset gets a value of the table's own (a default or a generated key).
  bool needsReadBack(const QString& table, const std::vector<int>& fields) const {
    const QList<ColumnInfo>& cols = conn().columnsOf(table);
    int keyColumns = 0;
    for (const ColumnInfo& c : cols) keyColumns += c.keyOrder > 0 ? 1 : 0;
    for (int f : fields) {
      if (rs.changed_[f]) continue;
      for (const ColumnInfo& c : cols) {
        if (!same(c.name, rs.fields_[f].baseColumn)) continue;
        if (!c.defaultValue.isEmpty() || (keyColumns == 1 && c.keyOrder == 1 && c.type.type == DataType::Integer))
          return true;
      }
    }
    return false;
  }

  // Defaults and generated keys of the new row, as the table holds them.
  void readBack(const QString& table, const std::vector<int>& fields, qint64 rowid) {
    QStringList cols;
    for (int f : fields) cols << quoteIdent(rs.fields_[f].baseColumn);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1String(", ")), quoteIdent(table));
    sqlite3_stmt* s = nullptr;
    try {
      s = conn().prepare(sql);
    } catch (const Error&) {
      return;  // a table without rowid keeps the values as written
    }
    detail::StmtReset guard{s};
    Connection::bind(s, {rowid});
    if (sqlite3_step(s) != SQLITE_ROW) return;
    for (size_t i = 0; i < fields.size(); ++i)
      rs.cell(row, fields[i]) = detail::columnValue(s, int(i), rs.fields_[fields[i]].type.type);
  }

  // The table a delete removes the row from: the first whose whole key stands among the fields.
  QString mainTable() const {
    if (!rs.keyFields_.empty()) return rs.fields_[rs.keyFields_.front()].baseTable;
    for (const FieldInfo& f : rs.fields_)
      if (!f.baseTable.isEmpty()) return f.baseTable;
    throw Error(ErrorKind::Other, QStringLiteral("La sorgente non è aggiornabile."), 0);
  }

  void deleteRow() {
    const QString table = mainTable();
    QVariantList params;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdent(table), where(table, params));
    if (conn().execute(sql, params) == 0) throw Error(ErrorKind::RowChanged);
  }
};

void Recordset::addNew() {
  requireOpen();
  storePending();
  leaveDeleted();
  if (!conn_ || !conn_->isOpen()) throw Error(ErrorKind::ConnectionUnusable);
  posBeforeAdd_ = pos_;
  const int row = rowCount();
  cells_.resize(cells_.size() + fields_.size());
  deleted_.push_back(0);
  view_.push_back(row);
  pos_ = int(view_.size()) - 1;
  original_.assign(fields_.size(), QVariant());
  changed_.assign(fields_.size(), 0);
  edit_ = EditMode::Adding;
  notify(Change::Rows);
}

void Recordset::update() {
  requireOpen();
  if (edit_ == EditMode::None) return;
  if (!conn_ || !conn_->isOpen()) throw Error(ErrorKind::ConnectionUnusable);
  Writer w{*this, view_[pos_]};
  const bool several = w.changedTables().size() > 1;
  std::optional<Transaction> tx;
  if (several) tx.emplace(*conn_);
  if (edit_ == EditMode::Adding)
    w.insertRow();
  else
    w.updateRow();
  if (tx) tx->commit();
  edit_ = EditMode::None;
  original_.clear();
  changed_.clear();
  notify(Change::Values);
}

void Recordset::cancelUpdate() {
  requireOpen();
  if (edit_ == EditMode::Editing) {
    const int row = view_[pos_];
    for (int i = 0; i < fieldCount(); ++i) cell(row, i) = original_[i];
  } else if (edit_ == EditMode::Adding) {
    const int row = rowCount() - 1;
    cells_.resize(cells_.size() - fields_.size());
    deleted_.pop_back();
    view_.erase(std::remove(view_.begin(), view_.end(), row), view_.end());
    pos_ = std::clamp(posBeforeAdd_, -1, int(view_.size()));
  }
  edit_ = EditMode::None;
  original_.clear();
  changed_.clear();
  notify(Change::Rows);
}

void Recordset::deleteCurrent() {
  requireOpen();
  if (edit_ == EditMode::Adding) {
    cancelUpdate();
    return;
  }
  if (edit_ == EditMode::Editing) cancelUpdate();
  const int row = requireCurrent();
  if (!conn_ || !conn_->isOpen()) throw Error(ErrorKind::ConnectionUnusable);
  Writer w{*this, row};
  w.deleteRow();
  deleted_[row] = 1;
  notify(Change::Rows);
}

}  // namespace db
