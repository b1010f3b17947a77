#pragma once
// How the site picker opens the course window, which stands on a floor above it: whoever shows
// the picker in mode "Main" passes an implementation in (the main window does).
#include <QString>

class QWidget;

class AperturaCorsi {
 public:
  virtual ~AperturaCorsi() = default;
  // Shows the course window modally over the picker on the chosen site and returns once it has
  // closed. `sede` is the site's code in decimal and `desSede` its description; gSedeInteressata,
  // gDesSede, gFiltroSede and gFiltroSedeCorsiProp already name it, and the wait cursor is on (the
  // course window takes it off while it loads).
  virtual void MostraCorsi(const QString& sede, const QString& desSede, QWidget* picker) = 0;
};
