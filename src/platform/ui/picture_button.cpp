/*
 * Keeps a tool button's icon and the label beside it in step with the button's enabled state.
 * setPictures settles which disabled picture is usable and shownPicture answers from that, while
 * changeEvent passes enabled changes to syncTwin, which recolours the label.
 */
#include "platform/ui/picture_button.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "platform/ui/picture_store.h"

namespace ui {

QColor labelColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

void setLabelColor(QLabel* label, const QColor& colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, colour);
  label->setPalette(pal);
}

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(false);
  setIconSize(QSize(32, 32));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Without tracking, Qt sends moves only while a mouse button is held, and mouseMoved would not
  // fire on a plain hover.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

PictureButton::PictureButton(const QString& objectName, const QString& picture, QWidget* parent)
    : PictureButton(parent) {
  setObjectName(objectName);
  if (!picture.isEmpty()) setPictures(picture);
}

void PictureButton::setPictures(const QString& name, const QString& disabled) {
  picture_ = name;
  disabled_ = disabled.isEmpty() ? PictureStore::disabledName(name) : disabled;
  // With no "imgSalvaD" in the store, "imgSalva" itself becomes the disabled icon, so Qt does not
  // generate a greyed one.
  if (!PictureStore::has(disabled_)) disabled_.clear();
  setIcon(PictureStore::icon(name, disabled_.isEmpty() ? name : disabled_));
}

QString PictureButton::shownPicture() const {
  return (!isEnabled() && !disabled_.isEmpty()) ? disabled_ : picture_;
}

void PictureButton::setTwinLabel(QLabel* label) {
  twin_ = label;
  syncTwin();
}

void PictureButton::syncTwin() {
  if (!twin_) return;
  if (!isEnabled())
    setLabelColor(twin_, kLabelDisabled);
  else if (labelColor(twin_) == kLabelDisabled)
    setLabelColor(twin_, kLabelNormal);
}

void PictureButton::changeEvent(QEvent* event) {
  QToolButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) syncTwin();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  QToolButton::mouseMoveEvent(event);
  Q_EMIT mouseMoved();
}

}  // namespace ui
