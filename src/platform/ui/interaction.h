#pragma once
// The one way the program talks to the user: every message box, input box, file dialog, modal
// window, beep, wait cursor, opened address, shown text file and help topic goes through here,
// so that tests can script the answers.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace ui {

// Message box flags, with the platform's values: one button set, one icon, one default button.
enum MsgFlags : int {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
  vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
constexpr int kButtonMask = 7;
constexpr int kIconMask = 112;
constexpr int kDefaultMask = 768;

// Message box answers, with the platform's values.
enum Answer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct FileDialogRequest {
  QString title;
  QString filter;      // "Database (*.mdb)|*.mdb|Tutti (*.*)|*.*" or a Qt filter
  QString initialDir;
  QString fileName;    // proposed name
};

class InteractionService {
 public:
  virtual ~InteractionService() = default;

  virtual int messageBox(const QString& text, int flags, const QString& title) = 0;
  // Returns the typed text, or "" when the user cancels (as the platform's input box does).
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  // Return the chosen path, or "" when the user cancels.
  virtual QString openFileName(const FileDialogRequest& request) = 0;
  virtual QString saveFileName(const FileDialogRequest& request) = 0;
  // Shows a window modally; returns the dialog's result code.
  virtual int showModal(QDialog& dialog) = 0;
  // Shows a window without blocking.
  virtual void showModeless(QWidget& window) = 0;
  virtual void beep() = 0;
  virtual void setFocus(QWidget* widget) = 0;
  // Wait cursor on or off; reset() takes every wait cursor away, however many were set.
  virtual void setWaitCursor(bool on) = 0;
  virtual void resetCursor() = 0;
  // A notice that the program waits (for another process), shown without blocking until it is
  // called again with an empty text.
  virtual void showProgress(const QString& text) = 0;
  // Opens an address or a document in the user's own program; false when it could not.
  virtual bool openUrl(const QString& address) = 0;
  // Shows a text file read-only and returns when the user closes the viewer; a file that cannot be
  // read is plat::RuntimeError 53.
  virtual void showTextFile(const QString& path, const QString& title) = 0;
  // Shows the help topic of a context number from the help file.
  virtual void showHelp(const QString& helpFile, int contextId) = 0;
};

// The service in use. Never null: until one is installed, a scripted service that refuses every
// prompt stands in.
InteractionService& service();
// Installs a service and returns the previous one.
std::unique_ptr<InteractionService> setService(std::unique_ptr<InteractionService> next);

// Shorthands for the calls that recur everywhere.
int MsgBox(const QString& text, int flags = vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
void Beep();
// How many message boxes and beeps the shorthands above have given so far: a caller tells by it
// whether a routine it ran showed the user anything.
int AvvisiDati();

// What the user is shown while this thread holds what other processes wait for (the program
// folder's lock, the database opened exclusively), held back until it is let go: while a scope
// stands, a MsgBox with the OK button alone returns vbOK at once, and it and what defer() is given
// wait, in order, for release() of the outermost scope. A box that asks a question is never held
// back: its caller takes the answer before or after the scope, or lets go while it stands.
class DeferredBoxes {
 public:
  DeferredBoxes();
  ~DeferredBoxes();
  DeferredBoxes(const DeferredBoxes&) = delete;
  DeferredBoxes& operator=(const DeferredBoxes&) = delete;
  // The outermost scope runs what waits (what it shows may queue no more); an inner one leaves it
  // to the outermost.
  void release();

 private:
  bool released_ = false;
};
// Runs `what` at the outermost scope's release while one stands, at once otherwise.
void defer(std::function<void()> what);

}  // namespace ui
