#pragma once
// "Stampa Modulo e Trasmissione Dati": the last stop of an application. The draft print on every
// installation; on the SERVER only, the anomaly check and then the send confirmation.
#include <QDialog>

class PromptEMail;
class QFrame;
class QProgressBar;
class StampaDomanda;
namespace ui {
class PictureButton;
}

class StTrasm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 7900;

  // stampa opens the print dialogs, prompt asks the e-mail address when sending; both outlive the
  // window. The final command follows gVersione as it is when the window is made.
  StTrasm(StampaDomanda& stampa, PromptEMail& prompt, QWidget* parent = nullptr);

  // The draft print of the whole application.
  void cmdStBozza_Click();
  // On the SERVER: the application needs a course and no anomaly, then the send confirmation opens.
  void cmdInvia1_Click();
  // The anomaly check with the wait panel: true when nothing is wrong. Its boxes are its own; an
  // unexpected error is a failure.
  bool ControlloAnomalie();

 private:
  void Attesa(bool attiva);

  StampaDomanda& stampa_;
  PromptEMail& prompt_;
  QFrame* panelAttesa_;
  QProgressBar* pb1_;
};
