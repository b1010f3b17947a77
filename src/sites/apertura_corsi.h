#pragma once
// How the site picker opens the course window, which stands on a floor above it: whoever shows
// the picker in mode "Main" passes an implementation in (the main window does).
class QWidget;

class AperturaCorsi {
 public:
  virtual ~AperturaCorsi() = default;
  // Shows the course window modally over the picker and returns once it has closed. When it is
  // called, gSedeInteressata, gDesSede, gFiltroSede and gFiltroSedeCorsiProp name the chosen site
  // and the wait cursor is on (the course window takes it off while it loads).
  virtual void MostraCorsi(QWidget* picker) = 0;
};
