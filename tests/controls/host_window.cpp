/*
 * Gives control tests a 400 by 200 pixel window with a spare line edit, "other", placed at (10,
 * 120); show() activates the window and waits for that.
 */
#include "host_window.h"

#include <QApplication>
#include <QTest>

namespace test {

HostWindow::HostWindow() : window_(std::make_unique<QWidget>()) {
  window_->resize(400, 200);
  other_ = new QLineEdit(window_.get());
  other_->setObjectName(QStringLiteral("other"));
  other_->move(10, 120);
}

HostWindow::~HostWindow() = default;

void HostWindow::show() {
  window_->show();
  QApplication::setActiveWindow(window_.get());
  window_->activateWindow();
  (void)QTest::qWaitForWindowActive(window_.get());
}

}  // namespace test
