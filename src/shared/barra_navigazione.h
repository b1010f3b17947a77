#pragma once
// The navigation buttons of a record window, cmdFirst, cmdPrevious, cmdNext and cmdLast: built into
// the window's row of buttons, each click gives the window its direction, and the four are switched
// on and off together.
#include <QSize>
#include <array>
#include <functional>

#include "shared/direzione.h"

class QBoxLayout;
class QObject;
class QWidget;
namespace ui {
class PictureButton;
}

class BarraNavigazione {
 public:
  // The tooltips (UTF-8) of Primo, Precedente, Successivo and Ultimo.
  using Suggerimenti = std::array<const char*, 4>;

  // Adds the four buttons, left to right, at the end of `riga`.
  void Costruisci(QBoxLayout* riga, QWidget* parent, const Suggerimenti& suggerimenti, QSize dimensione);
  // A click of a button calls `muovi` with its direction.
  void Collega(QObject* contesto, const std::function<void(Direzione)>& muovi);
  ui::PictureButton* Pulsante(Direzione direzione) const { return pulsanti_[static_cast<size_t>(direzione)]; }
  // Primo, Precedente, Successivo and Ultimo on or off.
  void Abilita(const std::array<bool, 4>& accesi);

 private:
  std::array<ui::PictureButton*, 4> pulsanti_{};
};
