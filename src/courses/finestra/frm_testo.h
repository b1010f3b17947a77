#pragma once
// "Testo Descrittivo": the modal editor of a long text of the course window. It edits the text it
// is given in its mode ("READWRITE" or "READ", view only): it grows to maxRighe x 70 characters
// at most, by any route; letters typed (by a key or an input method) become capitals, a paste keeps
// its case; every "#" becomes "SHARP" when the text is left. Conferma gives the
// text back (Confermato, the caret then at 0); Annulla (Esci when view only) gives nothing, and the
// caller keeps the text and caret it gave.
#include <QDialog>
#include <optional>

#include "courses/finestra/parametri_testo.h"

class Dunbox;
class QLabel;
namespace ui {
class PictureButton;
}

class FrmTesto : public QDialog {
  Q_OBJECT
 public:
  explicit FrmTesto(ParametriTesto parametri, QWidget* parent = nullptr);

  // The text Conferma gave back; none after Annulla.
  const std::optional<QString>& Confermato() const { return confermato_; }

  // Puts at the caret a text the user tried to put into the caller's box, under the editor's rules.
  void Inserisci(const InserimentoTesto& inserito);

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

  const ParametriTesto parametri_;
  std::optional<QString> confermato_;
  Dunbox* txtTesto_;
  ui::PictureButton *cmdConfTesto_, *cmAnnTesto_;
  QLabel *lblNonModif_, *lblMaxRighe_, *lblTesto_;
};
