#pragma once
// The interaction service of the running program: real message boxes, input boxes, file dialogs,
// windows, cursor, the user's browser, the text viewer and the help window.
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/ui/interaction.h"

class QLabel;
class QMessageBox;

namespace ui {

class HelpWindow;

class QtInteraction : public InteractionService {
 public:
  QtInteraction();
  ~QtInteraction() override;

  int messageBox(const QString& text, int flags, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString openFileName(const FileDialogRequest& request) override;
  QString saveFileName(const FileDialogRequest& request) override;
  int showModal(QDialog& dialog) override;
  void showModeless(QWidget& window) override;
  void beep() override;
  void setFocus(QWidget* widget) override;
  void setWaitCursor(bool on) override;
  void resetCursor() override;
  void showProgress(const QString& text) override;
  bool openUrl(const QString& address) override;
  void showTextFile(const QString& path, const QString& title) override;
  void showHelp(const QString& helpFile, int contextId) override;

  // Opens addresses and documents; QDesktopServices::openUrl unless replaced (tests, demos), without
  // its complaint on the terminal when nothing opens them.
  std::function<bool(const QUrl&)> urlOpener;

  // The message box for these flags, not yet shown (the program's name is the title when none is
  // given), and the answer a button of it stands for.
  static std::unique_ptr<QMessageBox> buildMessageBox(const QString& text, int flags, const QString& title);
  static int answerOf(const QMessageBox& box);
  // The width a window needs for its whole title in a window manager's title bar.
  static int titleRoom(const QString& title);
  // "Database (*.mdb)|*.mdb|Tutti i file (*.*)|*.*" to Qt's "Database (*.mdb);;Tutti i file (*.*)";
  // a filter without "|" is taken as Qt's own.
  static QString qtFilter(const QString& filter);
  // An address, or the path of a document, as a URL.
  static QUrl toUrl(const QString& address);
  int waitCursorDepth() const { return waitDepth_; }
  HelpWindow* helpWindow() const;

 private:
  // What the help window needs to take input beside the windows now open.
  Qt::WindowModality helpModality() const;
  // After a modal window: the help, made modal over it, blocks nothing once it has gone.
  void releaseHelp();
  int waitDepth_ = 0;
  QPointer<HelpWindow> help_;
  std::unique_ptr<QLabel> progress_;
};

}  // namespace ui
