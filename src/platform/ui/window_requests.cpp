#include "platform/ui/window_requests.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

class CloseRequest : public QObject {
 public:
  CloseRequest(QWidget& window, std::function<void()> command, EscKey esc)
      : QObject(&window), command_(std::move(command)), esc_(esc) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent()) return false;
    // The window manager's close reaches the widget spontaneous; the program's own closes (close(),
    // done()) do not, and go through.
    if (event->type() == QEvent::Close && event->spontaneous()) {
      event->ignore();
      run();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        if (esc_ == EscKey::SameAsClose) run();
        return true;  // never the dialog's own reject
      }
    }
    return false;
  }

 private:
  void run() {
    if (running_ || !command_) return;
    running_ = true;
    // The command may end with the window gone.
    QPointer<QObject> self(this);
    struct Reset {
      QPointer<QObject>& self;
      bool& running;
      ~Reset() {
        if (self) running = false;
      }
    } reset{self, running_};
    const std::function<void()> command = command_;  // outlives this filter, should the command end the window
    command();
  }

  std::function<void()> command_;
  EscKey esc_;
  bool running_ = false;
};

class DefaultButton : public QObject {
 public:
  DefaultButton(QWidget& window, QAbstractButton& button) : QObject(&window), button_(&button) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (!button_ || !button_->isEnabled() || !button_->isVisible()) return false;
    button_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> button_;
};

// A window manager lets the user resize and maximise a window unless its smallest and largest sizes
// agree: shown, the window has the one size it opened with, widened only for content that comes to
// need more room; hidden, it has its own limits back.
class FixedSize : public QObject {
 public:
  explicit FixedSize(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->spontaneous()) return false;
    switch (event->type()) {
      case QEvent::Show:
        if (!pinned_) {
          ownMin_ = window_.minimumSize();
          ownMax_ = window_.maximumSize();
          pinned_ = true;
        }
        window_.setFixedSize(window_.size());
        break;
      case QEvent::LayoutRequest:
        // What the layout needs, should it not have taken its room already.
        if (pinned_ && window_.layout()) window_.setFixedSize(window_.size().expandedTo(window_.layout()->totalMinimumSize()));
        break;
      case QEvent::Resize:
        if (pinned_) keepCentre(static_cast<QResizeEvent*>(event)->oldSize());
        break;
      case QEvent::Hide:
        if (pinned_) {
          pinned_ = false;
          window_.setMinimumSize(ownMin_);
          window_.setMaximumSize(ownMax_);
        }
        break;
      default: break;
    }
    return false;
  }

  QSize ownMinimumSize() const { return pinned_ ? ownMin_ : window_.minimumSize(); }
  QSize ownMaximumSize() const { return pinned_ ? ownMax_ : window_.maximumSize(); }

 private:
  // Resized from `before` while shown, the window keeps its centre where it was (most of these
  // windows open centred on the screen), as far as the screen lets it.
  void keepCentre(QSize before) {
    if (!before.isValid()) return;
    const QSize change = window_.size() - before;
    if (change.isNull()) return;
    const QRect frame = window_.frameGeometry();
    QPoint corner = frame.topLeft() - QPoint(change.width() / 2, change.height() / 2);
    if (const QScreen* screen = window_.screen()) {
      const QRect area = screen->availableGeometry();
      corner.setX(qMax(area.left(), qMin(corner.x(), area.right() + 1 - frame.width())));
      corner.setY(qMax(area.top(), qMin(corner.y(), area.bottom() + 1 - frame.height())));
    }
    window_.move(corner);
  }

  QWidget& window_;
  bool pinned_ = false;
  QSize ownMin_, ownMax_;
};

// A window manager that draws a minimise button on a window that names none minimises it on a
// click: the window is brought back as soon as it reports the change.
class NoMinimise : public QObject {
 public:
  explicit NoMinimise(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange && window_.isMinimized()) {
      window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
      if (window_.isVisible()) {
        window_.raise();
        window_.activateWindow();
      }
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void onCloseRequest(QWidget& window, std::function<void()> command, EscKey esc) {
  new CloseRequest(window, std::move(command), esc);
}

void setDefaultButton(QWidget& window, QAbstractButton& button) { new DefaultButton(window, button); }

void setFixedFrame(QWidget& window) {
  const Qt::WindowFlags kind = window.windowFlags() & Qt::WindowType_Mask;
  window.setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  new FixedSize(window);
  refuseMinimise(window);
}

void refuseMinimise(QWidget& window) { new NoMinimise(window); }

bool hasOwnFixedWidth(const QWidget& window) {
  for (const QObject* c : window.children())
    if (const auto* fissa = dynamic_cast<const FixedSize*>(c))
      return fissa->ownMinimumSize().width() == fissa->ownMaximumSize().width();
  return window.minimumWidth() == window.maximumWidth();
}

}  // namespace ui
