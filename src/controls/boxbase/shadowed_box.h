#pragma once
// The common frame of the text-box controls: a single-line and a multi-line text box in the same
// place, exactly one of them shown, their texts kept equal (each real change is copied into the
// other box and then reported as Change), and a filled rectangle beneath them as the shadow.
// Sizes are kept in twips; each control lays its parts out by its own rule. The focus events are
// the container's: GotFocus when the focus comes into the control, LostFocus when it leaves it.
#include <QHash>
#include <QRect>
#include <QWidget>

#include "controls/boxbase/line_box.h"
#include "controls/boxbase/multi_box.h"
#include "controls/boxbase/shadow_shape.h"
#include "platform/ui/regola_tasti.h"

namespace controls {

class ShadowedBox : public QWidget {
  Q_OBJECT
 public:
  ~ShadowedBox() override;

  // The control's size in twips; resizing applies the control's minimum and lays the parts out.
  QSize sizeTwips() const { return sizeTw_; }
  void resizeTwips(int width, int height);
  // Where a part stands, in twips from the control's top-left corner.
  QRect geometryTwips(const QWidget* part) const { return placed_.value(part); }

  // The box being shown and the other one.
  InnerBox& shownBox() { return multi_->isHidden() ? static_cast<InnerBox&>(*line_) : *multi_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Called by the inner boxes.
  void boxChanged(InnerBox& box);
  void boxKeyPress(InnerBox& box, QKeyEvent* e);
  void boxFocusIn(InnerBox& box, Qt::FocusReason reason);
  void boxFocusOut(InnerBox& box, Qt::FocusReason reason);
  void boxClicked(InnerBox& box);
  void boxMouseMove(InnerBox& box, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPointF pos);
  // A typed key's characters after the key rules, each as the key that types it (ui::TestoBattuto).
  QString typedThroughKeyRules(InnerBox& box, const QString& text);
  // A text that arrives in one piece after the key rules, whole or not at all (ui::TestoIntero).
  std::optional<QString> wholeThroughKeyRules(InnerBox& box, const QString& text, bool pasted,
                                              const ui::Accoglienza& how);
  // Whether the control holds a number, which a text too long for it must not be cut into.
  virtual bool numericInput() const { return false; }

  // While the key rules run on the characters of a pasted text rather than on typed ones (a key's
  // or an input method's): a host whose rule holds for typing only asks this.
  bool pastedInput() const { return pasted_; }
  // While they run on a text that arrives in one piece, whose length is judged by the box.
  bool wholeInput() const { return whole_; }

 Q_SIGNALS:
  void Change();
  void Click();
  // The container's notice that a saved property changed and the host's design needs writing.
  void PropertyChanged(const QString& name);
  void GotFocus();
  void LostFocus();

 protected:
  ShadowedBox(QWidget* parent, const QString& lineName, const QString& multiName, const QString& shapeName,
              QSize minimumTwips, QSize hintTwips);

  LineBox& line() const { return *line_; }
  MultiBox& multi() const { return *multi_; }
  ShadowShape& shape() const { return *shape_; }
  // The inner boxes' own enabled state, whatever a disabled container around the control makes of it.
  bool ownEnabled() const { return !line_->testAttribute(Qt::WA_ForceDisabled); }
  InnerBox& otherBox(InnerBox& box) {
    return &box == static_cast<InnerBox*>(line_) ? static_cast<InnerBox&>(*multi_) : *line_;
  }
  // Shows the multi-line box when on, the single-line one when off.
  void showMulti(bool on);
  void placeTwips(QWidget* part, const QRect& twips);

  // The control's own layout rule, run on every change of size.
  virtual void layoutParts() = 0;
  // Key rules: a handler may change the codes in place; 0 drops the key.
  virtual void keyDownRule(InnerBox&, int& /*keyCode*/, int& /*shift*/) {}
  virtual void keyPressRule(InnerBox&, int& /*keyAscii*/) {}
  // Runs when the shown box loses the focus to another control.
  virtual void leaveRule(InnerBox&) {}
  virtual void mouseMoveRule(InnerBox&, int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}

  void resizeEvent(QResizeEvent* e) override;

 private:
  bool focusIsInside() const;

  ShadowShape* shape_;
  LineBox* line_;
  MultiBox* multi_;
  QSize sizeTw_;
  QSize minimumTw_, hintTw_;
  QHash<const QWidget*, QRect> placed_;
  bool focusInside_ = false;
  bool leaving_ = false;
  bool closing_ = false;
  bool pasted_ = false;
  bool whole_ = false;
};

}  // namespace controls
