#pragma once
// "Recupero numero Domanda": asks the region's server for a new application number for the
// operator and stores the application's row.
#include <QDialog>
#include <optional>

#include "transmission/canale_server.h"

class ArchivioDomande;
class PromptEMail;
class QLabel;
class QProgressBar;
class QPushButton;

class FrmnReg : public QDialog {
  Q_OBJECT
 public:
  // For the operator the caller made current (gGrOpe, gOper): the new row goes to archivio, the
  // e-mail address is asked through prompt. Both outlive the window.
  FrmnReg(ArchivioDomande& archivio, PromptEMail& prompt, QWidget* parent = nullptr);

  // The OK command: the e-mail address, the request, the reply and the new row. Ends the program
  // (ui::ProgramEnd) when no address is given or the user gives up after a failed transfer.
  void CmdnReg_Click();
  // The number obtained and stored (also in gNumDoma, with gNumRegOttenuto True); nothing until then.
  std::optional<int> numeroOttenuto() const { return numero_; }
  // The server link, whose values outlive each request.
  CanaleServer& Inet() { return inet_; }

 private:
  bool ChiediEMail();
  void Attesa(bool attiva);
  void Registra(const QString& gruppo, const QString& operatore, int numero);

  ArchivioDomande& archivio_;
  PromptEMail& prompt_;
  std::optional<int> numero_;
  CanaleServer inet_{StileErrore::NumeroDomanda};
  QLabel* lblAttesa_;
  QProgressBar* pgrBar_;
  QPushButton* cmdnReg_;
  QPushButton* command2_;
};
