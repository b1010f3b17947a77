#pragma once
// The drop-down lists of the windows. Every list shows its items whole when it opens: the open list
// takes the box's font, cuts no item, and is as wide as its widest item needs, up to the screen.
//
// A look-up list (a drop-down list the user cannot type into). Selecting an entry, whether the
// user picks it or code selects it by index or by text, runs the list's click handling at once;
// filling or emptying the list selects nothing and runs nothing. Selecting by a text that no
// entry has is run-time error 383, as the platform's list gave.
#include <QComboBox>
#include <QVariant>

namespace ui {

// A drop-down list whose open list shows its items whole. Every list a window builds is one.
class WholeItemsCombo : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;
};

class LookupCombo : public WholeItemsCombo {
  Q_OBJECT
 public:
  explicit LookupCombo(QWidget* parent = nullptr);
  explicit LookupCombo(const QString& objectName, QWidget* parent = nullptr);

  // Adds an entry; the selection stays as it was (none on a new list).
  void addEntry(const QString& text, const QVariant& data = QVariant());
  // Empties the list; nothing is selected afterwards.
  void clearEntries();

  // The selected entry's position, -1 when none.
  int listIndex() const { return currentIndex(); }
  // Selects by position and runs the click handling; -1 selects nothing and runs nothing.
  // A position outside the list is run-time error 380 (invalid property value).
  void setListIndex(int index);
  // Selects the entry with that text (exactly as listed, else ignoring case) and runs the
  // click handling; a text no entry has throws plat::RuntimeError 383.
  void setText(const QString& text);
  QString text() const { return currentIndex() < 0 ? QString() : currentText(); }
  QVariant selectedData() const { return currentIndex() < 0 ? QVariant() : currentData(); }
  // The position of the entry with that text, -1 when none.
  int findEntry(const QString& text) const;

 Q_SIGNALS:
  // The list's click handling: the user picked an entry, or code selected one.
  void clicked();

 private:
  void keepSelection();
  int chosen_ = -1;  // the selection made by the user or by code; -1 while none
};

}  // namespace ui
