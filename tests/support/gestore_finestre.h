#pragma once
// A window manager that draws its whole set of buttons on every window, minimise included, whatever
// the window names: openbox, started on the test's X display for the life of the object. Nothing
// starts on another platform or where openbox is not installed; attivo() says which.
#include <QProcess>

namespace test {

class GestoreFinestre {
 public:
  GestoreFinestre();
  ~GestoreFinestre();
  GestoreFinestre(const GestoreFinestre&) = delete;
  GestoreFinestre& operator=(const GestoreFinestre&) = delete;

  // Whether the platform is X11, where a window manager can run.
  static bool suX11();
  // Whether openbox runs and has taken charge of the display's windows.
  bool attivo() const { return attivo_; }

 private:
  QProcess processo_;
  bool attivo_ = false;
};

}  // namespace test
