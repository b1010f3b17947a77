#include "platform/ui/lookup_combo.h"

#include <QAbstractItemModel>

#include "platform/runtime_error.h"

namespace ui {

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setInsertPolicy(QComboBox::NoInsert);
  // Qt selects the first entry of a list that had none; the platform's list does not.
  connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { keepSelection(); });
  connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { chosen_ = currentIndex(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { chosen_ = -1; });
  connect(this, &QComboBox::activated, this, [this](int index) {
    chosen_ = index;
    Q_EMIT clicked();
  });
}

LookupCombo::LookupCombo(const QString& objectName, QWidget* parent) : LookupCombo(parent) {
  setObjectName(objectName);
}

void LookupCombo::keepSelection() {
  if (chosen_ < 0 && currentIndex() >= 0) {
    const QSignalBlocker block(this);
    setCurrentIndex(-1);
  } else {
    chosen_ = currentIndex();
  }
}

void LookupCombo::addEntry(const QString& text, const QVariant& data) { addItem(text, data); }

void LookupCombo::clearEntries() {
  chosen_ = -1;
  clear();
}

void LookupCombo::setListIndex(int index) {
  if (index < -1 || index >= count())
    throw plat::RuntimeError(plat::ErrorKind::InvalidPropertyValue);
  chosen_ = index;
  setCurrentIndex(index);
  if (index >= 0) Q_EMIT clicked();
}

int LookupCombo::findEntry(const QString& text) const {
  int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) index = findText(text, Qt::MatchFixedString);
  return index;
}

void LookupCombo::setText(const QString& text) {
  const int index = findEntry(text);
  if (index < 0) throw plat::RuntimeError(plat::ErrorKind::TextReadOnly);
  setListIndex(index);
}

}  // namespace ui
