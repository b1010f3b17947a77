#pragma once
// The windows the main window opens that are not built yet (reassignment "Riass", the print
// dialogs). Once a window exists, the shell links its library and opens it directly in place of its
// placeholder.
#include <QString>

#include "transmission/stampa_domanda.h"

// The placeholder of the window of that name: a plain modal window (object name = nome) saying
// that the function is not available yet.
void MostraNonDisponibile(const QString& nome);

// The print dialogs until the print runs exist: the placeholder "SelBozza", and no print done.
class StampaNonDisponibile : public StampaDomanda {
 public:
  bool SelBozza(const QString& modoStampa, QWidget* parent) override;
};
