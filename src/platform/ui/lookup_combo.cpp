#include "platform/ui/lookup_combo.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "platform/runtime_error.h"

namespace ui {

namespace {

// The width the list needs for its widest item: the item as its delegate lays it out around the
// whole text in the box's font, the list's frame, and a vertical scroll bar.
int ListWidth(const QComboBox& box, QAbstractItemView& list) {
  const QFontMetrics metrics(box.font());
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.font = box.font();
  option.fontMetrics = metrics;
  option.textElideMode = Qt::ElideNone;
  option.decorationSize = box.iconSize();
  int widest = 0;
  for (int row = 0; row < box.count(); ++row) {
    const QModelIndex index = box.model()->index(row, box.modelColumn(), box.rootModelIndex());
    option.rect = QRect(0, 0, metrics.horizontalAdvance(box.itemText(row)), metrics.height());
    widest = qMax(widest, qMax(option.rect.width(), list.itemDelegateForIndex(index)->sizeHint(option, index).width()));
  }
  return widest + 2 * list.frameWidth() + box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

}  // namespace

void WholeItemsCombo::showPopup() {
  QAbstractItemView* list = view();
  list->setFont(font());
  list->setTextElideMode(Qt::ElideNone);
  const QRect screen = this->screen()->availableGeometry();
  // The open list is the list in a frame of its own, which must fit the screen as well.
  QWidget* popup = list->window();
  int around = 0;
  if (auto* frame = qobject_cast<QFrame*>(popup)) around += 2 * frame->frameWidth();
  if (popup->layout()) around += popup->layout()->contentsMargins().left() + popup->layout()->contentsMargins().right();
  list->setMinimumWidth(qMin(ListWidth(*this, *list), screen.width() - around));
  QComboBox::showPopup();
  // Wider than the box, the open list may reach past the screen's edge: brought back inside.
  QRect where = popup->geometry();
  if (where.right() > screen.right()) where.moveRight(screen.right());
  if (where.left() < screen.left()) where.moveLeft(screen.left());
  if (where != popup->geometry()) popup->setGeometry(where);
}

LookupCombo::LookupCombo(QWidget* parent) : WholeItemsCombo(parent) {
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
