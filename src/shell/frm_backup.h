#pragma once
// "Salvataggio/Recupero Dati": saves the database into a zip archive and restores it from one.
// While it is open the main window is disabled and the connection CorsiDB is closed; closing it
// opens the connection again as it was and enables the main window.
#include <QDialog>
#include <QPointer>

#include "platform/db/connection.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace ui { class PictureButton; }

class frmBackup : public QDialog {
  Q_OBJECT
 public:
  // main: the window to disable while this one is open (may be null).
  explicit frmBackup(QWidget* main = nullptr);
  ~frmBackup() override;
  // False when the user cancelled the opening; the window has then closed itself.
  bool caricato() const { return caricato_; }

  // Where the file dialog starts and what it proposes, as the tabs set them.
  QString cartellaIniziale() const { return cartella_; }
  QString nomeProposto() const { return nomeFile_; }

  void cmdSfogliaBak_Click();
  void cmdSfogliaZip_Click();
  void cmdConfermaBak_Click();
  void cmdConfermaZip_Click();
  // Closes the window: the connection opened again, the main window enabled. Escape does the same.
  void Chiudi();

 private:
  bool Form_Load();
  void SSTab1_Click(int tab);
  void impostaTabBackup();
  // Once: the connection opened again as it was found, the main window enabled.
  void ripristina();
  void erroreEChiudi(int numero, const QString& descrizione, const QString& titolo);

  QPointer<QWidget> main_;
  QTabWidget* SSTab1_;
  QLineEdit* txtFileBak_;
  QLineEdit* txtFileZip_;
  QPushButton* cmdSfogliaBak_;
  QPushButton* cmdSfogliaZip_;
  ui::PictureButton* cmdConfermaBak_;
  ui::PictureButton* cmdConfermaZip_;
  ui::PictureButton* cmdEsci_[2];
  QRadioButton* optSost_;
  QRadioButton* optAll_;

  // The connection as the window found it.
  bool connessioneAperta_ = false;
  QString percorsoConnessione_;
  db::OpenMode modoConnessione_ = db::OpenMode::Shared;

  QString cartella_;  // initial folder of the file dialog
  QString nomeFile_;  // file name the dialog proposes
  bool caricato_ = false;
  bool chiuso_ = false;
};

// Opens the one window modeless over the main window.
void MostraFrmBackup(QWidget* main);
