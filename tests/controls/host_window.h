#pragma once
// A shown, active window holding one control and a second box to move the focus to.
#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace test {

class HostWindow {
 public:
  HostWindow();
  ~HostWindow();
  QWidget& window() { return *window_; }
  QLineEdit& other() { return *other_; }
  // Places a control in the window and shows it active.
  template <class Control>
  Control& add() {
    auto* c = new Control(window_.get());
    c->move(10, 10);
    show();
    return *c;
  }
  void show();

 private:
  std::unique_ptr<QWidget> window_;
  QLineEdit* other_;
};

}  // namespace test
