#pragma once
// What the database update uses of the main window: its caption, which carries the installation
// kind (" ***SERVER***" or " ___CLIENT___"), and its waiting panel pnlAttesa, whose label lblAttesa
// shows the progress of the decoding-table load. The main window implements it; tests script it.
#include <QString>

#include "dataupdate/avanzamento.h"

class FinestraAttesa : public IAvanzamentoCaricamento {
 public:
  virtual QString caption() const = 0;
  // pnlAttesa shown with this caption, or hidden.
  virtual void mostraAttesa(const QString& testo) = 0;
  virtual void nascondiAttesa() = 0;
  // Repaints the window at once, before a long step.
  virtual void ridisegna() = 0;
};
