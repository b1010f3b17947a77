/*
 * Turns a left press and a release inside the label into clicked(), with pressed_ carrying the
 * press between the two events.
 */
#include "platform/ui/click_label.h"

#include <QMouseEvent>

namespace ui {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // Without tracking, move events would arrive only while a button is held.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

ClickLabel::ClickLabel(const QString& objectName, const QString& text, QWidget* parent) : ClickLabel(text, parent) {
  setObjectName(objectName);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  // Emitted last, once pressed_ is reset and the base class has finished.
  if (click && isEnabled()) Q_EMIT clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
  QLabel::mouseMoveEvent(event);
  Q_EMIT mouseMoved();
}

}  // namespace ui
