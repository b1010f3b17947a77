#pragma once
// A read-only (optionally editable) table model over a recordset, for the grids. The model
// shows the visible rows in the recordset's order; the grid's current row and the recordset's
// current row follow each other through setCurrentRow()/currentRow().
#include "platform/db/recordset.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace db {

class RecordsetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit RecordsetModel(QObject* parent = nullptr);
  ~RecordsetModel() override;

  // nullptr shows nothing. The model listens to the recordset until another one is set.
  void setRecordset(Recordset* rs);
  Recordset* recordset() const { return rs_; }
  // Columns to show, by field name, with their captions; empty shows every field by its name.
  void setColumns(const QStringList& fields, const QStringList& captions = {});
  void setEditable(bool editable) { editable_ = editable; }
  // Reloads what the grid shows (the platform grid's Refresh).
  void refresh();

  // Recordset position <-> grid row (0-based; -1 when at BOF/EOF).
  int currentRow() const;
  void setCurrentRow(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Display text of a value: Null "", decimal comma, dd/MM/yyyy, booleans as "Vero"/"Falso".
  static QString displayText(const QVariant& v);

 Q_SIGNALS:
  // The recordset's current row moved (-1 at BOF/EOF); the grid selects that row.
  void currentRowChanged(int row);

 private:
  int fieldOf(int column) const;
  void changed(Recordset::Change change);
  Recordset* rs_ = nullptr;
  int observer_ = 0;
  QStringList fields_, captions_;
  std::vector<int> map_;
  bool editable_ = false;
};

}  // namespace db
