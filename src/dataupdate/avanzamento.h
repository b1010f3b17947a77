#pragma once
// Where a decoding-table load shows its progress: the start-up window (labels lblTitolo, Label4,
// lblFile, lblTabe, lblNRec) or the main window's waiting label (lblAttesa). The loader decides the
// texts; the window sets the label of that name and repaints it at once.
#include <QString>

class IAvanzamentoCaricamento {
 public:
  virtual ~IAvanzamentoCaricamento() = default;
  // Start-up variant only, before the first table: the window is shown.
  virtual void mostra() {}
  virtual void impostaEtichetta(const QString& etichetta, const QString& testo) = 0;
};
