#pragma once
// "Invio Domanda": the send dialog. From it the operator prints the final forms (which marks the
// application as printed in final form: from then on every editor of it is read-only), keeps a
// copy of the transmission file in the folder TrasmissioniVESTRAMIL and starts the upload. Copy
// and upload are available only once the application is printed in final form.
#include <QDialog>

#include "transmission/canale_server.h"

class PromptEMail;
class QLabel;
class StampaDomanda;
namespace ui {
class PictureButton;
}

class Trasmis : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 9000;

  // stampa opens the print dialogs, prompt asks the e-mail address; both outlive the window.
  Trasmis(StampaDomanda& stampa, PromptEMail& prompt, QWidget* parent = nullptr);

  // Whether the current application is printed in final form, as the database says.
  static bool TrasDoma();
  // Which commands are available.
  void AbilitaPulsanti();
  // The final print; a print that fully succeeded marks the application.
  void cmdStampa_Click();
  // Marks the current application as printed in final form; false (after its box) when no row
  // could be marked.
  static bool SegnaDomandaStampata();
  // The copy of the transmission file into TrasmissioniVESTRAMIL.
  void cmdSalva_Click();
  // The upload window, after the user confirms the connection.
  void cmdSend_Click();
  // "X" for 1, "" for any other value (no command uses it).
  static QString X(int valore);

  CanaleServer& Inet() { return inet_; }

 private:
  void Disponibili(bool stampata);
  void Copia();

  StampaDomanda& stampa_;
  PromptEMail& prompt_;
  CanaleServer inet_{StileErrore::Trasmis};
  ui::PictureButton* cmdSalva_;
  ui::PictureButton* cmdStampa_;
  ui::PictureButton* cmdSend_;
  ui::PictureButton* cmdEsci_;
  QLabel* lblEsci_;
};
