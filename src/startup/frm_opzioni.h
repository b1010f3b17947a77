#pragma once
// "Opzioni": installation type and database (settings file), e-mail address, mail server for the
// support service and the hover options (per-user values).
#include <QDialog>

#include "shared/file_ini.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The two predefined mail servers for messages to the support service.
extern const QString kServerPostaPrincipale;
extern const QString kServerPostaAlternativo;

class frmOpzioni : public QDialog {
  Q_OBJECT
 public:
  explicit frmOpzioni(QWidget* parent = nullptr);

  void cmdSfoglia_Click();
  // Checks every value first and writes only when all are good; a changed installation then ends
  // the program after its notice. True when the window closed.
  bool cmdSalva_Click();
  void cmdAnnulla_Click();

  bool modificato() const { return modificato_; }
  bool installazioneModificata() const { return installazioneModificata_; }

 private:
  void Modificato(bool installazione);

  cFileINI ini_;
  QRadioButton* optMultiutenza_;
  QRadioButton* optLocale_;
  QLineEdit* txtDatabase_;
  QLineEdit* txtEMail_;
  QRadioButton* optServORVEK_;
  QRadioButton* optServORVEKINT_;
  QRadioButton* optMioServ_;
  QLineEdit* txtMioServ_;
  QCheckBox* ckSottolinea_;
  QCheckBox* ckAumenta_;
  QCheckBox* ckCambia_;
  bool modificato_ = false;
  bool installazioneModificata_ = false;
};
