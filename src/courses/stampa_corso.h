#pragma once
// The print of one course as the course window's Stampa opens it: the print window, shown modally
// with gTipoStampa "BOZZA CORSO", prints the draft pages of the course that gFiltroCorsoStampa
// names and closes itself. The program passes its print window in; until that print is built, the
// stand-in below says so.
class FinestraStampa {
 public:
  virtual ~FinestraStampa() = default;
  // Shows the print window modally and returns when it has closed.
  virtual void MostraViewStam() = 0;
};

// Says that the print is not available in this version.
class FinestraStampaNonDisponibile : public FinestraStampa {
 public:
  void MostraViewStam() override;
};
