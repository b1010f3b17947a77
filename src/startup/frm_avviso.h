#pragma once
// "Installazione Versione Client": a CLIENT met an empty database; the SERVER must start first.
#include <QDialog>

class FrmAvviso : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAvviso(QWidget* parent = nullptr);
  void cmdAiuto_Click();
  // Ends the program at once.
  void cmdEsci_Click();
};
