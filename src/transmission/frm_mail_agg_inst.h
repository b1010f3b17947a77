#pragma once
// The e-mail prompt: asks the user's address when a server request needs it. It closes accepted
// once a valid address is stored (gEMailValida is then True), rejected otherwise.
#include <QDialog>

#include "transmission/prompt_email.h"

class QLineEdit;

class frmMailAggInst : public QDialog {
  Q_OBJECT
 public:
  explicit frmMailAggInst(QWidget* parent = nullptr);

  // Every time the box gets the focus it shows the stored address again, all selected.
  void txtEMail_GotFocus();
  // A valid address is stored as "E-Mail" and the prompt closes; otherwise, or where the address
  // cannot be stored (said so), it stays open.
  void imgConferma_Click();
  void imgAnnulla_Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QLineEdit* txtEMail_;
};

// frmMailAggInst as the application-number window's prompt.
class PromptMailAggInst : public PromptEMail {
 public:
  bool Mostra() override;
};
