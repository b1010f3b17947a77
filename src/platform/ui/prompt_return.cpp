#include "platform/ui/prompt_return.h"

#include <QApplication>
#include <QEvent>

namespace ui {

namespace {

int gOpenPrompts = 0;
QPointer<QWidget> gReturnedTo;

// Forgets the return once the window is left other than for a prompt.
class LeaveWatch : public QObject {
 public:
  explicit LeaveWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowDeactivate && gOpenPrompts == 0) {
      if (gReturnedTo == watched) gReturnedTo = nullptr;
      deleteLater();
    }
    return false;
  }
};

}  // namespace

PromptReturn::PromptReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {
  ++gOpenPrompts;
}

PromptReturn::~PromptReturn() {
  --gOpenPrompts;
  if (!window_ || !window_->isVisible()) return;
  if (gReturnedTo != window_) {
    gReturnedTo = window_;
    new LeaveWatch(window_);
  }
  // Without a window manager nothing gives the window back its activation.
  window_->activateWindow();
  if (focus_ && focus_->window() == window_ && focus_->isEnabled()) focus_->setFocus(Qt::ActiveWindowFocusReason);
}

bool activatedByPromptReturn(const QWidget* window) { return window && gReturnedTo == window->window(); }

}  // namespace ui
