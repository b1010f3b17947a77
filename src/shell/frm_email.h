#pragma once
// "Contatta l'assistenza": the support request written in the window and posted straight to the
// support service of the region's server (settings key ASSISTENZA). No archive is sent.
#include <QDialog>

#include "shell/richiesta_assistenza.h"
#include "transmission/canale_server.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmEmail : public QDialog {
  Q_OBJECT
 public:
  explicit frmEmail(QWidget* parent = nullptr);

  // The header shown in TxtMessaggioFX.
  QString intestazione() const;
  void InviaMail_Click();
  CanaleServer& inet() { return Inet_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QString sistema_;
  QString browser_;
  CanaleServer Inet_{StileErrore::FrmInet, [] { return HostAssistenza().toUpper(); }};
  QLineEdit* txtMittente_;
  QLineEdit* txtOggetto_;
  QPlainTextEdit* TxtMessaggioFX_;
  QLineEdit* txtNumTel_;
  QLineEdit* TxtRif_;
  QPlainTextEdit* TxtProb_;
  QPushButton* InviaMail_;
  QPushButton* cmdEsci_;
  QFrame* ShpInvia_;
  QFrame* ShpEsci_;
};
