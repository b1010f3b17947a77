#pragma once
// The print of one course as the course window's Stampa opens it: the print window, shown modally
// with gTipoStampa "BOZZA CORSO", prints the draft pages of the course that gFiltroCorsoStampa and
// gAccorp name and closes itself. The program passes its print window in (tests a scripted one).
#include "printing/sessione_stampa.h"

class FinestraStampa {
 public:
  virtual ~FinestraStampa() = default;
  // Shows the print window modally and returns when it has closed.
  virtual void MostraViewStam() = 0;
};

// The program's print window over the print runs of the application; its pages go to the
// printer, or to files under "STAMPA_SU_FILE", unless other outputs are given.
class FinestraStampaCorso : public FinestraStampa {
 public:
  explicit FinestraStampaCorso(UsciteStampa uscite = {}) : uscite_(std::move(uscite)) {}
  void MostraViewStam() override;

 private:
  UsciteStampa uscite_;
};
