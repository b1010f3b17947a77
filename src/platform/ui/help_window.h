#pragma once
// The help window: shows the HTML help file, scrolled to the topic of a context number. Each
// topic of the file starts at an anchor named "ctx" followed by the number ("ctx20000").
#include <QDialog>

class QTextBrowser;

namespace ui {

QString helpAnchor(int contextId);

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Loads the file (when it is not the one shown) and scrolls to the topic; false when the file
  // holds no such topic (the file is then shown from its start).
  bool showTopic(const QString& helpFile, int contextId);
  QString helpFile() const { return file_; }
  int contextId() const { return context_; }
  // The anchors the loaded file holds.
  QStringList anchors() const;
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
  QString file_;
  int context_ = 0;
};

}  // namespace ui
