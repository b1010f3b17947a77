#pragma once
// "Stampa Bozza" / "Stampa Originale": what to print, every site that has courses or (in a draft
// only) one site. The caller sets gModoStampa and shows it modally; Conferma records the choice in
// the site globals (ImpostaSceltaSede) and shows the confirmation StBozza on top; the window stays
// open until Annulla, so the user may print again. Annulla changes no global.
#include <QDialog>

#include "printing/sessione_stampa.h"
#include "printing/view_stam.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;
namespace ui {
class LookupCombo;
}

class SelBozza : public QDialog {
  Q_OBJECT
 public:
  // The runs and outputs go to the print window each confirmation opens.
  explicit SelBozza(CorseStampa corse, UsciteStampa uscite = {}, QWidget* parent = nullptr);

  // True once a final print opened from here went out whole.
  bool originaleStampato() const { return originaleStampato_; }

  void OpzSelcomp_Click();
  void OpzTuttiComp_Click();
  void cmbCompoSt_Click();
  void cmdConfe_Click();

 private:
  void CaricaSedi();
  int FunzioneVuota() const { return 0; }  // kept from the window's first design; answers nothing

  CorseStampa corse_;
  UsciteStampa uscite_;
  bool originaleStampato_ = false;
  QRadioButton *OpzTuttiComp_, *OpzSelcomp_;
  ui::LookupCombo* cmbCompoSt_;
  QPushButton* cmdConfe_;
};
