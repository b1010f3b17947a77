#pragma once
// "Verifica dati immessi": the operators the register download brought, and the user's e-mail
// address that confirms the download.
#include <QDialog>

class QLineEdit;
class QListWidget;

class frmConferma : public QDialog {
  Q_OBJECT
 public:
  explicit frmConferma(QWidget* parent = nullptr);

  void Form_Activate();
  // A valid address is stored as the per-user value "E-Mail" and the window closes accepted; an
  // address that cannot be stored is said so, and the window closes accepted all the same.
  void cmdConferma_Click();
  // Deletes every *.tx1 of the program folder and closes; the operator window stays open.
  void cmdAnnulla_Click();

 protected:
  bool event(QEvent* e) override;

 private:
  QListWidget* lista_;
  QLineEdit* txtEMail_;
};
