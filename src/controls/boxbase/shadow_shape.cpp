/*
 * Paints a filled rectangle with an optional black outline, repainting after each setter.
 */
#include "controls/boxbase/shadow_shape.h"

#include <QPainter>

namespace controls {

ShadowShape::ShadowShape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void ShadowShape::setFillColor(OleColor color) {
  fill_ = color;
  update();
}

void ShadowShape::setOutlined(bool on) {
  outlined_ = on;
  update();
}

void ShadowShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(fill_));
  if (!outlined_) return;
  p.setPen(Qt::black);
  // The pen reaches one pixel beyond the given size, so the rectangle shrinks to keep its right
  // and bottom edges visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace controls
