#pragma once
// The in-program, read-only viewer of a text file (logs, lists): what the program shows where it
// waits until the user has read the file and closed the viewer.
#include <QDialog>

class QPlainTextEdit;

namespace ui {

class TextViewer : public QDialog {
  Q_OBJECT
 public:
  explicit TextViewer(QWidget* parent = nullptr);
  // Loads a Windows-1252 text file; throws plat::RuntimeError 53 when it cannot be read.
  void load(const QString& path, const QString& title = QString());
  QString text() const;

 private:
  QPlainTextEdit* view_;
};

}  // namespace ui
