#pragma once
// A client-side recordset: every row is read when it opens; moves, filter, sort, find and
// bookmarks work on the rows in memory; AddNew / Update / Delete write each change at once to
// the base table of each column (through a view too), locating the row by that table's key.
//
// Position: BOF before the first visible row, EOF after the last. Setting a field of the
// current row starts an edit; moving, setting a filter or sort, or a bookmark stores a pending
// edit first (as the platform did); close() and requery() drop it.
#include "platform/db/catalog.h"
#include "platform/db/cell_store.h"
#include "platform/db/error.h"
#include "platform/db/field_names.h"
#include "platform/db/filter.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Connection;

// How an update or delete finds its row (the platform's "Update Criteria").
enum class UpdateCriteria {
  Key = 0,             // key columns only: conflicts only when the row is gone
  AllColumns = 1,      // key and every read value
  ChangedColumns = 2,  // key and the read values of the changed columns (the default)
};

enum class EditMode { None, Editing, Adding };

// Identifies a row; survives filter, sort and (by key) requery.
struct Bookmark {
  quint64 generation = 0;
  int row = -1;
  QVariantList key;
  bool isValid() const { return row >= 0; }
  bool operator==(const Bookmark& o) const { return generation == o.generation && row == o.row; }
};

class Recordset {
 public:
  explicit Recordset(Connection* connection = nullptr);
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // --- connection and source ---
  void setActiveConnection(Connection* connection);  // nullptr unbinds
  Connection* activeConnection() const { return conn_; }
  // A table or view name, or SQL text with '?' parameters. AlreadyOpen while open; a new source
  // starts without filter and sort.
  void setSource(const QString& source, const QVariantList& params = {});
  const QString& source() const { return source_; }

  // Opens on its source. Throws AlreadyOpen when open, ConnectionUnusable (3709) without an open
  // connection, Other for SQL errors.
  void open();
  void open(const QString& source, const QVariantList& params = {});
  // Opens on the rows of its source (a table or view) that meet the condition, the database
  // deciding which as a WHERE clause does: for a window that shows a few rows of a large table.
  // Filter, sort, moves, writes and requery then work on those rows as on a whole source; close()
  // forgets the condition. Other when the source is not a table or view name.
  void openWhere(const Filter& condition);
  void close();  // harmless when closed; keeps filter and sort
  bool isOpen() const { return open_; }
  // Reads the rows again, keeping filter and sort; with keepPosition the same row (by key)
  // stays current when it still exists, else the first row.
  void requery(bool keepPosition = false);

  // --- fields ---
  int fieldCount() const;
  const FieldInfo& field(int index) const;
  // -1 when absent. Case-insensitive; "T.C" also finds the column C of base table T, and "C"
  // finds a single "T.C".
  int fieldIndex(QStringView name) const;
  QVariant value(int index) const;  // Null is an invalid QVariant
  QVariant value(QStringView name) const;
  bool isNull(QStringView name) const { return value(name).isNull(); }
  // The value as text: Null -> "", numbers with the decimal comma, dates dd/MM/yyyy, booleans
  // "Vero"/"Falso".
  QString text(QStringView name) const;
  // Converts to the column's type at once (DataConversion when it does not fit).
  void setValue(int index, const QVariant& value);
  void setValue(QStringView name, const QVariant& value);

  // --- position ---
  bool bof() const;
  bool eof() const;
  int recordCount() const;  // visible rows (after the filter)
  // 1-based position of the current row; -2 at BOF, -3 at EOF (the platform's adPosBOF/EOF).
  int absolutePosition() const;
  void setAbsolutePosition(int position);  // 1..recordCount
  void moveFirst();
  void moveLast();
  void moveNext();      // from EOF: NoCurrentRow
  void movePrevious();  // from BOF: NoCurrentRow
  void move(int count);
  Bookmark bookmark() const;  // NoCurrentRow at BOF/EOF
  void setBookmark(const Bookmark& bookmark);  // NoCurrentRow when the row is gone or filtered out

  // --- filter, sort, find ---
  void setFilter(const Filter& filter);  // the first visible row becomes current
  void clearFilter() { setFilter(Filter()); }
  const Filter& filter() const { return filter_; }
  void setSort(const Sort& sort);  // the current row stays current
  void setSort(const QString& columns) { setSort(parseSort(columns)); }
  const Sort& sort() const { return sort_; }
  // Searches from the current row (or start) skipping `skip` rows; on no match the position
  // is EOF (forward) or BOF (backward). Returns whether a row was found.
  bool find(const Filter& criterion, int skip = 0, bool forward = true,
            std::optional<Bookmark> start = std::nullopt);

  // --- edits ---
  void setUpdateCriteria(UpdateCriteria criteria) { criteria_ = criteria; }
  UpdateCriteria updateCriteria() const { return criteria_; }
  EditMode editMode() const { return edit_; }
  void addNew();  // a new empty row at the end, current
  // Writes the pending edit; on failure the edit stays pending (cancelUpdate drops it).
  // RowChanged when no row was touched, DuplicateKey, DataConversion, Other.
  void update();
  void cancelUpdate();
  // Deletes the current row in its base tables; it stays current (fields give NoCurrentRow)
  // until the next move. NoCurrentRow at BOF/EOF, RowChanged when another connection removed it.
  void deleteCurrent();

  // --- for grids: visible rows by index, without moving ---
  QVariant valueAt(int visibleRow, int column) const;
  // What changed, for the grids that show the recordset.
  enum class Change { Rows, Values, Position };
  using Observer = std::function<void(Change)>;
  // Returns an id for removeObserver.
  int addObserver(Observer observer);
  void removeObserver(int id);

 private:
  friend class Connection;
  struct Writer;
  struct WritePlan;
  WritePlan& writePlan();
  void dropWritePlan();
  void requireOpen() const;
  int requireCurrent() const;  // storage row of the current row
  int resolve(QStringView name) const;  // throws NoSuchField
  void load();
  void rebuildView(bool keepCurrent);
  void storePending();
  void leaveDeleted();
  void setPos(int pos);
  void notify(Change change) const;
  void detachFromConnection();  // by the connection when it closes
  QVariantList keyOf(int row) const;
  int rowCount() const { return static_cast<int>(deleted_.size()); }
  const QVariant& cell(int row, int field) const { return cells_.row(row)[field]; }
  QVariant& cell(int row, int field) { return cells_.row(row)[field]; }
  bool currentDeleted() const;
  int visibleToStorage(int visibleRow) const;
  void compileFilter();
  void compileSort();

  Connection* conn_ = nullptr;
  QString source_;
  QVariantList params_;
  Filter reading_;  // the rows read, for this opening (openWhere)
  bool open_ = false;
  quint64 generation_ = 0;

  std::vector<FieldInfo> fields_;
  FieldNames names_;
  std::shared_ptr<WritePlan> plan_;  // statements of this opening, made at the first write
  detail::CellStore cells_;
  std::vector<quint8> deleted_;  // per storage row
  std::vector<int> view_;        // visible storage rows in order
  int pos_ = -1;                 // index in view_: -1 BOF, view_.size() EOF
  std::vector<int> keyFields_;   // fields that make the row's key (for bookmarks across requery)

  Filter filter_;
  Sort sort_;
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;  // the filter with its fields resolved
  std::vector<std::pair<int, bool>> sortFields_;
  UpdateCriteria criteria_ = UpdateCriteria::ChangedColumns;
  EditMode edit_ = EditMode::None;
  std::vector<QVariant> original_;  // the row as read, while editing
  std::vector<quint8> changed_;
  int posBeforeAdd_ = -1;
  std::vector<std::pair<int, Observer>> observers_;
  int nextObserver_ = 1;
};

}  // namespace db
