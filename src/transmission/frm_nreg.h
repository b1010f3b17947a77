#pragma once
// "Recupero numero Domanda": asks the region's server for a new application number for the
// operator and stores the application's row.
#include <QDialog>

#include "transmission/canale_server.h"

class QLabel;
class QProgressBar;
class QPushButton;

class FrmnReg : public QDialog {
  Q_OBJECT
 public:
  // For the operator the caller made current (gGrOpe, gOper).
  explicit FrmnReg(QWidget* parent = nullptr);

  // The OK command: the e-mail address, the request, the reply and the new row. Ends the program
  // (ui::ProgramEnd) when no address is given or the user gives up after a failed transfer.
  void CmdnReg_Click();
  int contestoAiuto() const { return 1500; }
  // The server link, whose values outlive each request.
  CanaleServer& Inet() { return inet_; }

 private:
  bool ChiediEMail();
  void Attesa(bool attiva);
  void Registra(const QString& gruppo, const QString& operatore, int numero);

  CanaleServer inet_{StileErrore::NumeroDomanda};
  QLabel* lblAttesa_;
  QProgressBar* pgrBar_;
  QPushButton* cmdnReg_;
  QPushButton* command2_;
};
