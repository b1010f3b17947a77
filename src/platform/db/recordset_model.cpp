/*
 * Presents a recordset's visible rows to Qt views as a flat table. map_ translates each grid
 * column to a field index and is rebuilt by refresh(), while cell values are read from the
 * recordset on demand. An observer turns the recordset's changes into model signals, and
 * setCurrentRow() carries the grid's selection back.
 */
#include "platform/db/recordset_model.h"

#include "platform/db/value_compare.h"

namespace db {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel() {
  // The recordset is not owned, yet it is used here, so it must outlive the model or be replaced
  // with setRecordset(nullptr) first.
  if (rs_) rs_->removeObserver(observer_);
}

void RecordsetModel::setRecordset(Recordset* rs) {
  if (rs_) rs_->removeObserver(observer_);
  rs_ = rs;
  if (rs_) observer_ = rs_->addObserver([this](Recordset::Change c) { changed(c); });
  refresh();
}

void RecordsetModel::changed(Recordset::Change change) {
  switch (change) {
    case Recordset::Change::Rows:
      refresh();
      break;
    case Recordset::Change::Values:
      if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
      break;
    case Recordset::Change::Position:
      break;
  }
  // Sent after the reset, because a view loses its current row when the model resets.
  Q_EMIT currentRowChanged(currentRow());
}

void RecordsetModel::setColumns(const QStringList& fields, const QStringList& captions) {
  fields_ = fields;
  captions_ = captions;
  refresh();
}

void RecordsetModel::refresh() {
  beginResetModel();
  map_.clear();
  if (rs_ && rs_->isOpen()) {
    // A name the recordset lacks is kept as -1, so the later columns stay lined up with their
    // captions and the unknown one shows empty cells.
    if (fields_.isEmpty())
      for (int i = 0; i < rs_->fieldCount(); ++i) map_.push_back(i);
    else
      for (const QString& f : fields_) map_.push_back(rs_->fieldIndex(f));
  }
  endResetModel();
}

int RecordsetModel::fieldOf(int column) const {
  return column >= 0 && column < int(map_.size()) ? map_[column] : -1;
}

int RecordsetModel::currentRow() const {
  if (!rs_ || !rs_->isOpen() || rs_->bof() || rs_->eof()) return -1;
  return rs_->absolutePosition() - 1;
}

void RecordsetModel::setCurrentRow(int row) {
  if (!rs_ || !rs_->isOpen() || row < 0 || row >= rs_->recordCount()) return;
  // Ends the echo: a move emits currentRowChanged, the grid selects that row and calls back here.
  // It also keeps a pending edit from being stored when the same row is selected again.
  if (row == currentRow()) return;
  rs_->setAbsolutePosition(row + 1);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !rs_ || !rs_->isOpen()) return 0;
  return rs_->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(map_.size());
}

QString RecordsetModel::displayText(const QVariant& v) { return detail::valueText(v); }

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
  if (!rs_ || !index.isValid()) return QVariant();
  const int f = fieldOf(index.column());
  if (f < 0) return QVariant();
  const QVariant v = rs_->valueAt(index.row(), f);
  if (role == Qt::DisplayRole) return displayText(v);
  if (role == Qt::EditRole) return v;
  if (role == Qt::TextAlignmentRole) {
    const ColumnType t = rs_->field(f).type;
    if (t.isNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  return QVariant();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (o == Qt::Vertical) return section + 1;
  // Captions may be fewer than the columns; the rest fall back to the requested name, then to the
  // field's own.
  if (section < captions_.size()) return captions_[section];
  if (section < fields_.size()) return fields_[section];
  const int f = fieldOf(section);
  return (rs_ && f >= 0) ? rs_->field(f).name : QString();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags fl = QAbstractTableModel::flags(index);
  if (editable_ && index.isValid()) fl |= Qt::ItemIsEditable;
  return fl;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || role != Qt::EditRole || !rs_ || !index.isValid()) return false;
  const int f = fieldOf(index.column());
  if (f < 0) return false;
  // Setting a value acts on the current row, so the edited row must become current first; this
  // also stores an edit still pending.
  rs_->setAbsolutePosition(index.row() + 1);
  rs_->setValue(f, value);
  rs_->update();
  return true;
}

}  // namespace db
