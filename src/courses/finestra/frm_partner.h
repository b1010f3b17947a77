#pragma once
// "Dati Anagrafici Soggetto Partner": the modal sheet that adds a partner to the shown course or
// changes one. The fiscal code it opens on says which: "" a new partner, else the code of the row to
// change (whose code cannot be changed). Its effect lies in CorsiPartner; its key becomes the code it
// wrote, and "" again when that code was refused as a duplicate. An application printed in its
// final form only shows the partner.
#include <QDialog>
#include <optional>

#include "courses/partner_corso.h"

class Dunbox;
namespace ui {
class PictureButton;
}

class FrmPartner : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPartner(QString codFiscale, QWidget* parent = nullptr);

  // The partner's key: "" while the sheet adds a new partner, else the fiscal code of its row.
  const QString& CodFiscale() const { return codFiscale_; }

  // The three required fields, in order; a text of blanks passes.
  bool ControllaPartner();
  // Writes the boxes into a new or the shown row; false when the write failed (the user told).
  bool ScriviPartner();
  // The "#" rule, ControllaPartner, then ScriviPartner.
  bool SalvaPartner();
  // True when an existing partner is shown and no box differs from its row.
  bool SaveModif();
  void cmdSalva_Click();
  void cmdEsci_Click();
  // The sheet is left only through its own buttons; the window manager's close and Escape are Esci.
  void reject() override {}

 private:
  void Costruisci();
  void Form_Load();
  void AggControl();
  RigaPartner Riquadri() const;
  // "#" becomes "SHARP" in the box; false when the text would no longer fit (the user told).
  bool Sostituisci(Dunbox* box, int massimo);
  bool SostituisciTutti();

  QString codFiscale_;
  Dunbox *txtDenominazione_, *txtCodFiscale_, *txtAttivitaSvolta_;
  ui::PictureButton *cmdAiuto_, *cmdSalva_, *cmdEsci_;
  std::optional<RigaPartner> salvata_;  // the partner's row as stored
};
