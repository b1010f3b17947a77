#pragma once
// The multi-line inner box. Its text uses CR LF between lines, as the hosts store it.
#include <QPlainTextEdit>

#include "controls/boxbase/inner_box.h"
#include "platform/ui/composizione.h"

class QMenu;

namespace controls {

class MultiBox : public QPlainTextEdit, public InnerBox {
  Q_OBJECT
 public:
  explicit MultiBox(ShadowedBox& owner);

  QWidget* widget() override { return this; }
  QString boxText() const override;
  bool locked() const override { return isReadOnly(); }
  void setLocked(bool locked) override { setReadOnly(locked); }
  int selStart() const override;
  void setFlat(bool flat) override;
  QMenu* makeContextMenu();

 protected:
  void applyText(const QString& text) override;
  void applyAlignment(int alignment) override;
  void applyBackColor(const QColor& color) override;
  void applySelStart(int start) override;
  int selectedLength() const override;
  bool singleLine() const override { return false; }
  void insertPlain(const QString& text) override;
  void insertPiece(const QString& text) override;
  void baseKeyPress(QKeyEvent* e) override { QPlainTextEdit::keyPressEvent(e); }

  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  // Inserts the text at the caret, in an edit block of its own when `apart`.
  void insertAt(const QString& text, bool apart);

  ui::Composizione composition_;
  // The last text put in arrived in one piece: the typing after it is a step of its own, where the
  // document would join it to the piece.
  bool pieceLast_ = false;
};

}  // namespace controls
