// Writing a recordset's edits back to the base tables of its columns. What a write needs of the
// fields (their tables, keys, columns that fill themselves) is worked out once per opening, and
// each statement is prepared once per table and set of written columns: a row costs its bindings
// and one step.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_util.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace db {

using detail::quoteIdent;

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const char* const kKeyMissing =
    "Informazioni sulla colonna chiave insufficienti o non corrette. Impossibile individuare la riga "
    "della tabella '%1'.";

Error notUpdatable() { return Error(ErrorKind::Other, QStringLiteral("La sorgente non è aggiornabile."), 0); }

}  // namespace

struct Recordset::WritePlan {
  struct Table {
    QString name;
    std::vector<int> fields;        // one per base column, in field order
    QStringList key;                // primary-key columns in key order
    std::vector<int> keyFields;     // their fields, -1 where a key column is not among the fields
    std::vector<quint8> fillsItself;  // per entry of fields: a default or a generated key fills it when unset
  };
  struct Bind {
    int field;
    bool original;  // the value as read, not as edited
  };
  struct Statement {
    detail::Statement stmt;
    std::vector<Bind> binds;
    int readBack = -1;  // insert: the table whose new row is read back for the values it filled itself
  };

  std::vector<Table> tables;
  std::vector<int> tableOf;  // per field: index in tables, -1 for a computed column
  std::unordered_map<std::string, Statement> statements;
  std::string key;  // scratch for looking statements up
  detail::BoundTexts texts;
};

void Recordset::dropWritePlan() { plan_.reset(); }

Recordset::WritePlan& Recordset::writePlan() {
  if (plan_) return *plan_;
  auto plan = std::make_shared<WritePlan>();
  plan->tableOf.assign(fields_.size(), -1);
  for (size_t i = 0; i < fields_.size(); ++i) {
    const FieldInfo& f = fields_[i];
    if (f.baseTable.isEmpty()) continue;
    int t = 0;
    while (t < int(plan->tables.size()) && !same(plan->tables[t].name, f.baseTable)) ++t;
    if (t == int(plan->tables.size())) plan->tables.push_back({f.baseTable, {}, {}, {}, {}});
    plan->tableOf[i] = t;
    WritePlan::Table& table = plan->tables[t];
    const bool repeated = std::any_of(table.fields.begin(), table.fields.end(),
                                      [&](int g) { return same(fields_[g].baseColumn, f.baseColumn); });
    if (!repeated) table.fields.push_back(int(i));
  }
  for (WritePlan::Table& table : plan->tables) {
    QList<ColumnInfo> cols = conn_->columnsOf(table.name);
    int keyColumns = 0;
    for (const ColumnInfo& c : cols) keyColumns += c.keyOrder > 0 ? 1 : 0;
    for (int f : table.fields) {
      bool fills = false;
      for (const ColumnInfo& c : cols)
        if (same(c.name, fields_[f].baseColumn))
          fills = !c.defaultValue.isEmpty() || (keyColumns == 1 && c.keyOrder == 1 && c.type.type == DataType::Integer);
      table.fillsItself.push_back(fills ? 1 : 0);
    }
    std::sort(cols.begin(), cols.end(), [](const auto& a, const auto& b) { return a.keyOrder < b.keyOrder; });
    for (const ColumnInfo& c : cols) {
      if (c.keyOrder == 0) continue;
      table.key << c.name;
      int found = -1;
      for (int g : table.fields)
        if (same(fields_[g].baseColumn, c.name)) found = g;
      table.keyFields.push_back(found);
    }
  }
  plan_ = std::move(plan);
  return *plan_;
}

struct Recordset::Writer {
  Recordset& rs;
  int row;
  WritePlan& plan;

  Connection& conn() const { return *rs.conn_; }

  // Tables of the changed fields, in field order.
  std::vector<int> changedTables() const {
    std::vector<int> tables;
    if (plan.tables.size() == 1) {  // the usual case: one table
      for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.changed_[i] && plan.tableOf[i] == 0) return {0};
      return tables;
    }
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const int t = plan.tableOf[i];
      if (rs.changed_[i] && t >= 0 && std::find(tables.begin(), tables.end(), t) == tables.end()) tables.push_back(t);
    }
    return tables;
  }

  const QVariant& originalOf(int field) const {
    return rs.edit_ == EditMode::Editing ? rs.original_[field] : rs.cell(row, field);
  }

  // The statement of this operation on this table for the fields now changed, made the first time.
  WritePlan::Statement& statement(char op, int t) {
    std::string& key = plan.key;
    key.assign(1, op);
    key += char('0' + int(rs.criteria_));
    key += char('0' + int(rs.edit_));
    key.append(reinterpret_cast<const char*>(&t), sizeof t);
    for (int f : plan.tables[t].fields) key += rs.changed_.empty() ? '0' : char('0' + rs.changed_[f]);
    auto it = plan.statements.find(key);
    if (it != plan.statements.end()) return it->second;
    WritePlan::Statement made = op == 'I' ? insertStatement(t) : op == 'U' ? updateStatement(t) : deleteStatement(t);
    return plan.statements.emplace(key, std::move(made)).first->second;
  }

  bool changed(int f) const { return !rs.changed_.empty() && rs.changed_[f]; }

  // WHERE clause locating the row of table t as it was read, by its key and the criteria.
  QString where(int t, std::vector<WritePlan::Bind>& binds) const {
    const WritePlan::Table& table = plan.tables[t];
    QStringList terms;
    for (qsizetype k = 0; k < table.key.size(); ++k) {
      const int f = table.keyFields[size_t(k)];
      if (f < 0) throw Error(ErrorKind::Other, QString::fromUtf8(kKeyMissing).arg(table.name), 0);
      terms << quoteIdent(table.key[k]) + QStringLiteral(" IS ?");
      binds.push_back({f, true});
    }
    const bool noKey = table.key.isEmpty();
    for (int f : table.fields) {
      if (std::find(table.keyFields.begin(), table.keyFields.end(), f) != table.keyFields.end()) continue;
      const bool take = noKey || rs.criteria_ == UpdateCriteria::AllColumns ||
                        (rs.criteria_ == UpdateCriteria::ChangedColumns && rs.edit_ == EditMode::Editing && changed(f));
      if (!take) continue;
      terms << quoteIdent(rs.fields_[f].baseColumn) + QStringLiteral(" IS ?");
      binds.push_back({f, true});
    }
    QString w = terms.isEmpty() ? QStringLiteral("1") : terms.join(QLatin1String(" AND "));
    if (noKey)  // without a key, one row of equal values
      w = QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(quoteIdent(table.name), w);
    return w;
  }

  WritePlan::Statement prepared(const QString& sql, std::vector<WritePlan::Bind> binds) {
    WritePlan::Statement s;
    s.stmt = detail::Statement(conn().prepareOwned(sql));
    s.binds = std::move(binds);
    return s;
  }

  WritePlan::Statement updateStatement(int t) {
    const WritePlan::Table& table = plan.tables[t];
    QStringList sets;
    std::vector<WritePlan::Bind> binds;
    for (int f : table.fields) {
      if (!changed(f)) continue;
      sets << quoteIdent(rs.fields_[f].baseColumn) + QStringLiteral(" = ?");
      binds.push_back({f, false});
    }
    const QString w = where(t, binds);
    return prepared(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(table.name), sets.join(QLatin1String(", ")), w),
        std::move(binds));
  }

  WritePlan::Statement insertStatement(int t) {
    const WritePlan::Table& table = plan.tables[t];
    QStringList cols, marks;
    std::vector<WritePlan::Bind> binds;
    bool fillsItself = false;
    for (size_t i = 0; i < table.fields.size(); ++i) {
      const int f = table.fields[i];
      if (!changed(f)) {
        fillsItself = fillsItself || table.fillsItself[i];
        continue;
      }
      cols << quoteIdent(rs.fields_[f].baseColumn);
      marks << QStringLiteral("?");
      binds.push_back({f, false});
    }
    const QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table.name))
                                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(quoteIdent(table.name), cols.join(QLatin1String(", ")),
                                                  marks.join(QLatin1String(", ")));
    WritePlan::Statement s = prepared(sql, std::move(binds));
    if (fillsItself) s.readBack = t;
    return s;
  }

  WritePlan::Statement deleteStatement(int t) {
    std::vector<WritePlan::Bind> binds;
    const QString w = where(t, binds);
    return prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdent(plan.tables[t].name), w),
                    std::move(binds));
  }

  // Binds and steps the statement; returns the rows it changed.
  int run(WritePlan::Statement& s) {
    sqlite3_stmt* st = s.stmt.get();
    detail::StmtBinding guard{st};
    int n = 0;
    for (const WritePlan::Bind& b : s.binds)
      detail::bindValue(st, ++n, b.original ? originalOf(b.field) : rs.cell(row, b.field), &plan.texts);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) conn().fail(rc);
    return sqlite3_changes(conn().handle());
  }

  void updateRow() {
    for (int t : changedTables())
      if (run(statement('U', t)) == 0) throw Error(ErrorKind::RowChanged);
  }

  void insertRow() {
    std::vector<int> tables = changedTables();
    if (tables.empty()) {
      if (plan.tables.empty()) throw notUpdatable();
      tables.push_back(0);  // the table of the first field that has one
    }
    for (int t : tables) {
      WritePlan::Statement& s = statement('I', t);
      run(s);
      if (s.readBack >= 0) readBack(t, conn().lastInsertRowId());
    }
  }

  // Defaults and generated keys of the new row, as the table holds them.
  void readBack(int t, qint64 rowid) {
    const WritePlan::Table& table = plan.tables[t];
    std::string& key = plan.key;
    key.assign(1, 'R');
    key.append(reinterpret_cast<const char*>(&t), sizeof t);
    auto it = plan.statements.find(key);
    if (it == plan.statements.end()) {
      QStringList cols;
      for (int f : table.fields) cols << quoteIdent(rs.fields_[f].baseColumn);
      WritePlan::Statement s;
      try {
        s.stmt = detail::Statement(conn().prepareOwned(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1String(", ")), quoteIdent(table.name))));
      } catch (const Error&) {
        // a table without rowid keeps the values as written
      }
      it = plan.statements.emplace(key, std::move(s)).first;
    }
    sqlite3_stmt* st = it->second.stmt.get();
    if (!st) return;
    detail::StmtReset guard{st};
    sqlite3_bind_int64(st, 1, rowid);
    if (sqlite3_step(st) != SQLITE_ROW) return;
    for (size_t i = 0; i < table.fields.size(); ++i)
      rs.cell(row, table.fields[i]) = detail::columnValue(st, int(i), rs.fields_[table.fields[i]].type.type);
  }

  // The table a delete removes the row from: the first whose whole key stands among the fields.
  int mainTable() const {
    if (!rs.keyFields_.empty()) return plan.tableOf[rs.keyFields_.front()];
    if (plan.tables.empty()) throw notUpdatable();
    return 0;
  }

  void deleteRow() {
    if (run(statement('D', mainTable())) == 0) throw Error(ErrorKind::RowChanged);
  }
};

void Recordset::addNew() {
  requireOpen();
  storePending();
  leaveDeleted();
  if (!conn_ || !conn_->isOpen()) throw Error(ErrorKind::ConnectionUnusable);
  posBeforeAdd_ = pos_;
  const int row = rowCount();
  cells_.appendRow();
  deleted_.push_back(0);
  view_.push_back(row);
  pos_ = int(view_.size()) - 1;
  original_.clear();  // a new row has no values as read
  changed_.assign(fields_.size(), 0);
  edit_ = EditMode::Adding;
  notify(Change::Rows);
}

void Recordset::update() {
  requireOpen();
  if (edit_ == EditMode::None) return;
  if (!conn_ || !conn_->isOpen()) throw Error(ErrorKind::ConnectionUnusable);
  Writer w{*this, view_[pos_], writePlan()};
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
    cells_.removeLastRow();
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
  Writer w{*this, row, writePlan()};
  w.deleteRow();
  deleted_[row] = 1;
  notify(Change::Rows);
}

}  // namespace db
