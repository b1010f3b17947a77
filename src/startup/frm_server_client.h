#pragma once
// "Versione dell'applicativo": SERVER or CLIENT, asked once per installation. CLIENT puts aside the
// database and register files that came with the installation.
#include <QDialog>

class QRadioButton;

class frmServerClient : public QDialog {
  Q_OBJECT
 public:
  explicit frmServerClient(QWidget* parent = nullptr);

  void cmdOK_Click();
  void cmdAnnulla_Click();

 private:
  QRadioButton* optServer_;
  QRadioButton* optClient_;
};

// The renames of the CLIENT choice in the program folder, each on its own: a missing file or a
// name already taken is skipped without a word.
void AccantonaFileClient();
// "Si è sicuri di voler interrompere l'installazione?": Yes ends the program.
void ConfermaInterruzioneInstallazione();
