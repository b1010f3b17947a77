/*
 * Adapts Qt's single-line editor to the shared inner-box interface, so that the owning control can
 * drive it through the same calls as the multi-line box. Text, caret, colour and lock requests
 * come in through the overridden accessors and apply methods, while the key, input method, focus
 * and mouse overrides receive Qt's events ahead of the base class.
 */
#pragma once
// The single-line inner box.
#include <QLineEdit>

#include "controls/boxbase/inner_box.h"
#include "platform/ui/composizione.h"
#include "platform/ui/regola_casella.h"

class QMenu;

namespace controls {

class LineBox : public QLineEdit, public InnerBox {
  Q_OBJECT
 public:
  explicit LineBox(ShadowedBox& owner);

  using InnerBox::alignment;
  using InnerBox::setAlignment;

  QWidget* widget() override { return this; }
  QString boxText() const override { return text(); }
  bool locked() const override { return isReadOnly(); }
  void setLocked(bool locked) override { setReadOnly(locked); }
  int selStart() const override;
  void setFlat(bool flat) override;
  // The context menu, its paste bound to the limited paste.
  QMenu* makeContextMenu();

 protected:
  void applyText(const QString& text) override;
  void applyAlignment(int alignment) override;
  void applyBackColor(const QColor& color) override;
  void applySelStart(int start) override;
  // Counts UTF-16 units, so a character outside the basic plane counts as two.
  int selectedLength() const override { return selectedText().size(); }
  bool singleLine() const override { return true; }
  void insertPlain(const QString& text) override { insert(text); }
  void insertPiece(const QString& text) override { ui::InserisciPezzo(*this, text); }
  // The base class is named explicitly: an unqualified call would dispatch to this class's own
  // override instead of Qt's key handling.
  void baseKeyPress(QKeyEvent* e) override { QLineEdit::keyPressEvent(e); }

  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool middleButtonPaste(QMouseEvent* e);

  bool flat_ = false;
  ui::Composizione composition_;
};

}  // namespace controls
