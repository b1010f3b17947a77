#pragma once
// What a window does with the requests that reach it outside its own controls: the close button a
// window manager draws (on a window that asks for none, too), the Esc key, and the Enter key that
// no control took. Each window says it once, where it is built:
//   ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });        // no close box: its exit command
//   ui::onCloseRequest(*this, [this] { Form_Unload(); }, ui::EscKey::DoesNothing);
//   ui::onCloseRequest(*this, nullptr);                            // the user cannot close it
//   ui::setDefaultButton(*this, imgConferma);
// A close from the program's own code (QWidget::close, done) is left to the window.
#include <functional>

class QAbstractButton;
class QWidget;

namespace ui {

enum class EscKey { SameAsClose, DoesNothing };

// `command` runs in place of the window manager's close, and for Esc unless Esc does nothing; the
// close itself is refused, so only what the command does (closing the window, or not after a
// question) happens. A null command refuses both. A second request while the command runs (its
// question is up) is refused.
void onCloseRequest(QWidget& window, std::function<void()> command, EscKey esc = EscKey::SameAsClose);

// Enter or Return that reaches the window (no control used it) clicks `button` while it is enabled
// and visible.
void setDefaultButton(QWidget& window, QAbstractButton& button);

// The frame of a window of fixed size: a title bar with its close button alone, never minimise or
// maximise. A window manager that reads these hints draws the buttons a window names, and gives a
// title bar that names none its whole set; some draw their whole set whatever the window names, so
// the window refuses to be minimised as refuseMinimise says. The close button does what
// onCloseRequest says. Shown, the window keeps the size it opened with, so no window manager
// resizes or maximises it; content that comes to need more room widens it, and whatever changes its
// size keeps its centre, within the screen. Call it where the window is built, before it is shown;
// it keeps the window's kind (dialog or top-level window).
void setFixedFrame(QWidget& window);

// A window the user may not minimise: where a window manager minimises it all the same (a button it
// draws whatever the window names), the window comes back at once, as there may be no task bar to
// bring it back from.
void refuseMinimise(QWidget& window);

// Whether the window's width is its own choice (a fixed width it set), not only the one its fixed
// frame keeps while it shows.
bool hasOwnFixedWidth(const QWidget& window);

}  // namespace ui
