#pragma once
// "Invio delle domande": the upload window. It takes the sender's address, checks the program's
// version with the region's server, has the transmission file written and posts it to the upload
// service, then tells whether the server confirmed the reception. It writes nothing to the database.
#include <QDialog>

#include "transmission/canale_server.h"

class QLineEdit;
namespace ui {
class PictureButton;
}

class frmInet : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 9100;
  // The server's confirmation of a received file.
  static const QString kConferma;  // "Trasmissione completata con successo"

  explicit frmInet(QWidget* parent = nullptr);

  // The send command: the address, the version check, the upload; the window then closes. After a
  // refused version the send button stays disabled until the window is opened again.
  void Cmd_Send_Click();
  // The upload of the current application's transmission file. The file is deleted after a
  // confirmed reception (and after a certificate failure, when nothing was sent); otherwise it
  // stays in the program folder.
  void TrasmettiFile();
  // The proxy settings.
  void CmdProxy_Click();
  // The hidden button of the outside course system, which no command shows.
  void CmdNEBRIX_Click();
  // Every time the address box gets the focus it shows the stored address, all selected.
  void txFrom_GotFocus();

  CanaleServer& Inet() { return inet_; }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  // A completed reply without the confirmation: said so, and the reply shown.
  void NonConfermata();

  CanaleServer inet_{StileErrore::FrmInet};
  QLineEdit* txFrom_;
  ui::PictureButton* cmdSend_;
};
