#pragma once
// A label that answers clicks and reports the mouse passing over it: the twin labels of the
// picture buttons and the logo labels.
#include <QLabel>

namespace ui {

class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(const QString& text = QString(), QWidget* parent = nullptr);
  ClickLabel(const QString& objectName, const QString& text, QWidget* parent);

 Q_SIGNALS:
  void clicked();
  void mouseMoved();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace ui
