#pragma once
// "Richiesta Assistenza": zips the database and opens the support server's upload page, with the
// request's data in its address, in the user's web browser.
#include <QDialog>

#include "shell/richiesta_assistenza.h"

class QLabel;
class QPushButton;

class Browser : public QDialog {
  Q_OBJECT
 public:
  explicit Browser(GanciConnessione ganci = GanciPredefiniti(), QWidget* parent = nullptr);

  QString testoSistema() const { return sistema_; }
  QString testoBrowser() const { return browser_; }

  void Command2_Click();
  void ApriModuloAllegato();

 private:
  GanciConnessione ganci_;
  QString sistema_;
  QString browser_;
  QLabel* Label1_;
  QPushButton* Command2_;
  QPushButton* Command1_;
};

// Opens the one window modeless.
void MostraBrowser(QWidget* parent);
