#pragma once
// "Selezione Operatore": chooses the operator whose course proposals are managed, obtains an
// application number when it has none yet, and keeps the choice in the settings file.
#include <QDialog>

class QComboBox;

class SelOpe : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 1000;
  explicit SelOpe(QWidget* parent = nullptr);

  // True when the window closed with the operator made current.
  bool cmdConfer_Click();
  void cmdAnnul_Click() { done(QDialog::Rejected); }

 private:
  void Form_Load();
  QComboBox* cmbOpe_;
};
