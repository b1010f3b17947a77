#pragma once
// "Invio domanda": the confirmation before the send dialog. It lists what the operator has to do
// and warns that nothing can be changed once the application is sent.
#include <QDialog>

class PromptEMail;
class StampaDomanda;

class Invia : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 9000;

  // stampa and prompt go on to the send dialog; both outlive the window.
  Invia(StampaDomanda& stampa, PromptEMail& prompt, QWidget* parent = nullptr);

  // Opens the send dialog; when it closes, this window closes too.
  void cmdConf_Click();

 private:
  StampaDomanda& stampa_;
  PromptEMail& prompt_;
};
