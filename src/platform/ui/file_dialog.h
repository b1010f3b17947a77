#pragma once
// The file dialog the program shows: Qt's own, in Italian throughout, with columns as wide as what
// they hold.
#include <QFileDialog>

namespace ui {

class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const QString& title);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Wide enough to show every column whole, up to the screen.
  void fitColumns();
};

}  // namespace ui
