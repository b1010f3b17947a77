#pragma once
// The routes by which a user brings text into a one-line box, driven on the real widget, and a
// table of boxes x routes over a window: each case empties the box, puts the text in by each
// route and checks what the box shows and which boxes and beeps the rule gave.
#include <QString>
#include <initializer_list>
#include <span>

class QLineEdit;
class QWidget;

namespace ui {
class ScriptedInteraction;
}

namespace test {

enum class Via { Tasti, CtrlV, ShiftIns, Menu, Centrale, Rilascio, Composizione };
const char* NomeVia(Via via);
// Every route; the middle button only where the platform has the X selection (run on X11).
std::span<const Via> TutteLeVie();
bool ViaDisponibile(Via via);

// Puts the text into the box by the route at its caret: typed key by key, pasted from the
// clipboard with Ctrl+V, Shift+Insert or the context menu's Paste, pasted from the selection
// with the middle button, dropped from another program, or committed by an input method.
void Immetti(QLineEdit* box, Via via, const QString& testo);

struct CasoVia {
  const char* casella;  // objectName of the box
  QString testo;
  QString digitato;  // the box afterwards when the text is typed key by key
  QString inserito;  // the box afterwards for every other route
  int messaggi;      // "Carattere non numerico" boxes typing gives (pasting gives at most one)
  int beep = 0;      // beeps without a box, typed or inserted
};

// Runs the cases over every available route in the window; in each the box's tab comes to the
// front, the box takes the focus and is emptied.
void ProvaVie(QWidget& finestra, ui::ScriptedInteraction& ui, std::initializer_list<CasoVia> casi);

}  // namespace test
