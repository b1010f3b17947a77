#pragma once
// frmFlagAgg: what the database update refreshes, the register of the operators installed here
// (through the installation's operator selection and download) or the list of companies (through
// FrmScaricoAziende). The answer is left in gSceltaAggiornamento.
#include <QDialog>

class FinestraAttesa;
class QRadioButton;

class frmFlagAgg : public QDialog {
  Q_OBJECT
 public:
  explicit frmFlagAgg(FinestraAttesa& main, QWidget* parent = nullptr);

  void cmdOK_Click();
  void cmdAnnulla_Click();
  void reject() override { cmdAnnulla_Click(); }

 private:
  void AggiornaOperatori();

  FinestraAttesa& main_;
  QRadioButton* optAggiorna_;
  QRadioButton* optAziende_;
};
