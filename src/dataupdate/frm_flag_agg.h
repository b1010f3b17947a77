#pragma once
// frmFlagAgg: what the database update refreshes, the register of the operators installed here
// (through the installation's operator selection and download) or the list of companies (through
// FrmScaricoAziende). It returns the answer through scelta() and leaves it in gSceltaAggiornamento.
#include <QDialog>

#include "operator/scarico_aziende.h"

class FinestraAttesa;
class QRadioButton;

class frmFlagAgg : public QDialog {
  Q_OBJECT
 public:
  explicit frmFlagAgg(FinestraAttesa& main, QWidget* parent = nullptr);

  void cmdOK_Click();
  void cmdAnnulla_Click();
  // The choice once the window has closed; Annulla when it closed without one.
  SceltaAggiornamento scelta() const { return scelta_; }

 private:
  void AggiornaOperatori();
  void Scegli(SceltaAggiornamento scelta);

  FinestraAttesa& main_;
  SceltaAggiornamento scelta_ = SceltaAggiornamento::Annulla;
  QRadioButton* optAggiorna_;
  QRadioButton* optAziende_;
};
