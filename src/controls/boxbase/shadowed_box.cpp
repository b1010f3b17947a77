#include "controls/boxbase/shadowed_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <utility>

#include "controls/boxbase/key_codes.h"
#include "controls/boxbase/twips.h"
#include "platform/ui/ansi_input.h"
#include "platform/ui/named_widget.h"

namespace controls {

ShadowedBox::ShadowedBox(QWidget* parent, const QString& lineName, const QString& multiName,
                         const QString& shapeName, QSize minimumTwips, QSize hintTwips)
    : QWidget(parent), minimumTw_(minimumTwips), hintTw_(hintTwips) {
  // Made first, so it is drawn beneath the boxes.
  shape_ = ui::named<ShadowShape>(this, shapeName);
  line_ = new LineBox(*this);
  line_->setObjectName(lineName);
  multi_ = new MultiBox(*this);
  multi_->setObjectName(multiName);
  multi_->hide();
  setFocusProxy(line_);
  setMinimumSize(controls::toPixels(minimumTwips));
}

ShadowedBox::~ShadowedBox() {
  // The boxes go first, while the control can still answer them; they report nothing on the way.
  closing_ = true;
  line_->blockSignals(true);
  multi_->blockSignals(true);
  delete multi_;
  delete line_;
}

QSize ShadowedBox::sizeHint() const { return controls::toPixels(hintTw_); }
QSize ShadowedBox::minimumSizeHint() const { return controls::toPixels(minimumTw_); }

void ShadowedBox::resizeTwips(int width, int height) {
  sizeTw_ = QSize(width, height);
  resize(controls::toPixels(sizeTw_));
  layoutParts();
}

void ShadowedBox::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (e->size() == controls::toPixels(sizeTw_)) return;  // our own resize, laid out already
  sizeTw_ = QSize(toTwips(e->size().width()), toTwips(e->size().height()));
  layoutParts();
}

void ShadowedBox::placeTwips(QWidget* part, const QRect& twips) {
  placed_[part] = twips;
  part->setGeometry(controls::toPixels(twips));
}

void ShadowedBox::showMulti(bool on) {
  const bool hadFocus = focusIsInside();
  multi_->setVisible(on);
  line_->setVisible(!on);
  setFocusProxy(on ? static_cast<QWidget*>(multi_) : line_);
  if (hadFocus) focusProxy()->setFocus();
}

void ShadowedBox::boxChanged(InnerBox& box) {
  if (closing_) return;
  InnerBox& other = otherBox(box);
  other.setBoxText(box.boxText());
  Q_EMIT Change();
}

void ShadowedBox::boxKeyPress(InnerBox& box, QKeyEvent* e) {
  // A character outside the code page reaches neither the rules nor the host.
  if (ui::refusesInput(e->text())) {
    e->accept();
    return;
  }
  const int ascii = keyPressCode(*e);
  const int vk = keyDownCode(*e);
  if (vk != 0) {
    int code = vk;
    int shift = shiftState(e->modifiers());
    keyDownRule(box, code, shift);
    if (code == 0 && (ascii == kNoKeyPress || ascii == 9)) {
      e->accept();
      return;
    }
  }
  if (ascii == kNoKeyPress || ascii == 9) {
    if (const auto bare = ui::SenzaTesto(*e)) {
      // A key that types nothing (Delete; Ctrl or the Windows key with a character) is a key alone.
      box.typeKey(bare.get());
      e->setAccepted(bare->isAccepted());
      return;
    }
    box.typeKey(e);
    return;
  }
  // A typed character goes through the rules as the key it is.
  if (ascii >= 32) {
    box.typeText(ui::TestoDelTasto(*e));
    e->accept();
    return;
  }
  int key = ascii;
  keyPressRule(box, key);
  if (key == 0) {
    // A dropped Enter or Esc still reaches the window (its default and cancel buttons).
    if (ascii == 13 || ascii == 27)
      e->ignore();
    else
      e->accept();
    return;
  }
  if (key == ascii) {
    box.typeKey(e);
    return;
  }
  const auto changed = eventForCode(key, *e);
  box.typeKey(changed.get());
  e->setAccepted(changed->isAccepted());
}

QString ShadowedBox::typedThroughKeyRules(InnerBox& box, const QString& text) {
  return ui::TestoBattuto(text, [&](int code) {
    keyPressRule(box, code);
    return code;
  });
}

std::optional<QString> ShadowedBox::wholeThroughKeyRules(InnerBox& box, const QString& text, bool pasted,
                                                         const ui::Accoglienza& how) {
  const QScopedValueRollback<bool> asPasted(pasted_, pasted);
  const QScopedValueRollback<bool> asWhole(whole_, true);
  return ui::TestoIntero(
      text,
      [&](int code) {
        keyPressRule(box, code);
        return code;
      },
      how);
}

bool ShadowedBox::focusIsInside() const {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == this || isAncestorOf(f));
}

void ShadowedBox::boxFocusIn(InnerBox&, Qt::FocusReason reason) {
  if (reason == Qt::PopupFocusReason) return;
  // Coming back with its window, the focus never left the control; the first box of a window that
  // opens takes it by activation, and leaving it later is a real leave.
  if (focusInside_) return;
  focusInside_ = true;
  Q_EMIT GotFocus();
}

void ShadowedBox::boxFocusOut(InnerBox& box, Qt::FocusReason reason) {
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
  // A box that is being hidden or closed with its window is not left by the user: no leave rules.
  if (closing_ || leaving_ || !box.widget()->isVisible()) return;
  leaving_ = true;
  leaveRule(box);
  leaving_ = false;
  if (focusInside_ && !focusIsInside()) {
    focusInside_ = false;
    Q_EMIT LostFocus();
  }
}

void ShadowedBox::boxClicked(InnerBox&) { Q_EMIT Click(); }

void ShadowedBox::boxMouseMove(InnerBox& box, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPointF pos) {
  const int button = ((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
                     ((buttons & Qt::MiddleButton) ? 4 : 0);
  mouseMoveRule(box, button, shiftState(mods), static_cast<float>(pos.x() * kTwipsPerPixel),
                static_cast<float>(pos.y() * kTwipsPerPixel));
}

}  // namespace controls
