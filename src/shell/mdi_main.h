#pragma once
// The backdrop MDI_Main: a maximized dark window that cannot be closed or minimised; each activation
// shows the main window over it. The first activation of the main window disables it for the rest of the run.
#include <QMainWindow>

class MDI_Main : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDI_Main(QWidget* parent = nullptr);
  // Loads the main window (once) and shows it modeless.
  void MDIForm_Activate();

 protected:
  bool event(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
};

// The backdrop, created on first use, shown modeless and maximized (the start-up's last step).
void ApriMDI_Main();
// The backdrop when one exists, else null.
MDI_Main* SfondoMain();
void DistruggiMDI_Main();
