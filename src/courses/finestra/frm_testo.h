#pragma once
// "Testo Descrittivo": the modal editor of a long text of the course window. It edits gTestoEditor
// in gModoTesto ("READWRITE" or "READ", view only), at most gMaxRigheTesto x 70 characters typed,
// letters typed in capitals, every "#" becoming "SHARP" when the text is left. Conferma gives the
// text back in gTestoEditor with gPosizioneTesto 0; Annulla (Esci when view only) leaves both as
// the caller set them.
#include <QDialog>

class Dunbox;
class QLabel;
namespace ui {
class PictureButton;
}

class FrmTesto : public QDialog {
  Q_OBJECT
 public:
  explicit FrmTesto(QWidget* parent = nullptr);

  void cmdConfTesto_Click();
  void cmAnnTesto_Click();
  // The Escape key does nothing (it would drop the text typed): the window is left through its
  // buttons, and the window manager's close is Annulla.
  void reject() override {}

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Costruisci();
  void Form_Load();
  // The text with its "#" replaced; false (the user told, the focus back) when it no longer fits.
  bool txtTesto_LostFocus();
  int Massimo() const;

  Dunbox* txtTesto_;
  ui::PictureButton *cmdConfTesto_, *cmAnnTesto_;
  QLabel *lblNonModif_, *lblMaxRighe_, *lblTesto_;
};
