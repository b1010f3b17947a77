#pragma once
// The confirmation of a print of the application: the operator and the chosen site, the pause
// between printed pages, and the print. cmdSt sets gIntervalloStampa and gTipoStampa ("BOZZA" for
// "Stampa Bozza", "ORIGINALE" for "Stampa Definitivo"; any other mode does nothing) and shows the
// print window; after a final print that went out whole gOriginaleStampato becomes true. The
// window stays open until cmdAnnSt, so confirming again prints again.
#include <QDialog>

#include "printing/sessione_stampa.h"
#include "printing/view_stam.h"

class QLabel;
class QLineEdit;

// The page the notice's link opens: free readers of the documents the prints are saved as.
inline const QString kIndirizzoLettorePdf = QStringLiteral("https://pdfreaders.org/");

class StBozza : public QDialog {
  Q_OBJECT
 public:
  // Reads gModoStampa, the operator (gGrOpe, gOper, gDenominazioneOP) and the site choice
  // (gTipoSedeStampa, gSedeInteressata, gDesSede); the site line shows for one site only.
  StBozza(CorseStampa corse, UsciteStampa uscite = {}, QWidget* parent = nullptr);

  bool originaleStampato() const { return originaleStampato_; }
  int contestoAiuto() const { return contestoAiuto_; }

  void cmdSt_Click();
  void cmdAiuto_Click();
  void Label4_Click();

 private:
  CorseStampa corse_;
  UsciteStampa uscite_;
  int contestoAiuto_;
  bool originaleStampato_ = false;
  QLineEdit* txtIntervallo_;
};
