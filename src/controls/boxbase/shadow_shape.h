#pragma once
// The filled rectangle drawn beneath the text boxes as their shadow.
#include <QWidget>

#include "controls/boxbase/ole_color.h"

namespace controls {

class ShadowShape : public QWidget {
  Q_OBJECT
 public:
  explicit ShadowShape(QWidget* parent);
  OleColor fillColor() const { return fill_; }
  void setFillColor(OleColor color);
  bool outlined() const { return outlined_; }
  void setOutlined(bool on);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  OleColor fill_ = rgbColor(96, 96, 96);
  bool outlined_ = false;
};

}  // namespace controls
