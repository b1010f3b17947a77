#pragma once
// A prompt (message box, input box, file dialog) hands the keyboard back to the control that had
// it, and the window it returns to can tell that return from a real activation: a window's own
// activation steps (focus to its first box, and the like) must not run because a box was closed.
#include <QPointer>
#include <QWidget>

namespace ui {

// Lives for the time a prompt is shown.
class PromptReturn {
 public:
  PromptReturn();
  ~PromptReturn();
  PromptReturn(const PromptReturn&) = delete;
  PromptReturn& operator=(const PromptReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// True while `window` is active again after a prompt closed over it, until it is next left for
// another window of the program.
bool activatedByPromptReturn(const QWidget* window);

}  // namespace ui
