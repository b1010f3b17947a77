#pragma once
// The routes by which a user brings text into a box, driven on the real widget, and a table of
// boxes x routes over a window: each case empties the box, puts the text in by each route and
// checks what the box shows and which boxes and beeps the rule gave; a text refused whole is put
// once more by every route into a box holding a text and a selection, which must stay as they were,
// and so is, into every box, a clipboard or a drag without text. Where the window stores its boxes,
// each route ends with its save and what it stored. A text-box control's inner box takes no drop.
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class QLineEdit;
class QWidget;

namespace ui {
class ScriptedInteraction;
}

namespace test {

enum class Via {
  Tasti,         // typed key by key
  CtrlV,         // the clipboard by Ctrl+V
  ShiftIns,      // the clipboard by Shift+Insert
  Menu,          // the clipboard by the context menu's Paste
  Centrale,      // the X selection by the middle button
  Rilascio,      // dropped from another program
  Composizione,  // an input method's preedit, then its commit
  Sostituzione,  // an input method's commit in place of the character before the caret
};
const char* NomeVia(Via via);
// Every route but the last: typing and each way a text arrives in one piece.
std::span<const Via> TutteLeVie();
// Every way a text arrives in one piece (all but typing and the replacing commit).
std::span<const Via> VieInUnPezzo();
// Whether the route pastes, rather than typing or composing.
bool Incolla(Via via);
// The middle button where the platform has the X selection (run on X11); every other route always.
bool ViaDisponibile(Via via);

// Puts the text into the box (a line box, a text box or a control's inner box, focused, the caret
// where the test put it) by the route. Offscreen the middle button's paste takes the way the click
// sends the selection once it has put the caret there (test::middleClickPaste).
void Immetti(QWidget* box, Via via, const QString& testo);

// What a clipboard or a drag brings that holds no text.
enum class SenzaTesto {
  Vuoti,     // an empty clipboard
  Immagine,  // a picture only
  Html,      // a formatted text only, without its plain text
};
const char* NomeDi(SenzaTesto cosa);
// Puts it into the box by the route, as Immetti does a text: the clipboard by the paste keys or the
// menu (whose Paste may be greyed: nothing is chosen then), the selection by the middle button, a
// drop. An input method brings no such thing.
void Immetti(QWidget* box, Via via, SenzaTesto cosa);

// A box's text, caret and selection as "te[xt|]" (the caret "|", the selection in brackets).
QString Stato(const QWidget* box);
// Selects the first character of the box (a line box or a text box), the caret after it.
void SelezionaIlPrimo(QWidget* box);

// What a number box says of a text it refuses whole.
enum class Rifiuto {
  Carattere,  // "Carattere non numerico": no number of the box
  Lungo,      // "Numero troppo lungo": a number of the box (its reading's, else digits) that does not fit whole
};

// What a message of a number box says of a refusal.
QString TestoDi(Rifiuto rifiuto);
// Expects the boxes and beeps a route gave since `chiamate` and `beepPrima`: `messaggi` boxes saying
// what `rifiuto` says, each titled "Campo Numerico" with the information icon, and `beep` beeps in
// all; no box left waiting.
void Avvisi(ui::ScriptedInteraction& ui, std::size_t chiamate, qsizetype beepPrima, int messaggi, int beep,
            Rifiuto rifiuto = Rifiuto::Carattere);
// Brings the tab that holds the box to the front, wherever it stands.
void MostraScheda(QWidget* box);

struct CasoVia {
  const char* casella;  // objectName of the box: a line box or a text-box control
  QString testo;
  // The box afterwards when the text is typed key by key; none for a text that typing cannot bring
  // (a control character or a line break is a key, not a character the box takes).
  std::optional<QString> digitato;
  // The box afterwards for every other route; "" for a text refused whole.
  QString inserito;
  // "Carattere non numerico" boxes typing gives. A box that shows it for any case of its table
  // answers every text it refuses whole with one box (`rifiuto`); any other box with one beep.
  int messaggi;
  int beep = 0;  // beeps without a box that typing gives
  // What the window's save stores of the box's text afterwards, where the table saves.
  std::optional<QString> salvato = std::nullopt;
  // What a box that shows "Carattere non numerico" for any case says of this text refused whole;
  // into a box holding a text, where the refusal may be the rule's, `tenendo`.
  Rifiuto rifiuto = Rifiuto::Carattere;
  std::optional<Rifiuto> tenendo = std::nullopt;
};

// A window's save, for a table over a window that stores its boxes.
struct Salvataggio {
  std::function<void()> salva;                          // the save, as the user gives it
  std::function<QString(const char* casella)> salvato;  // what is stored of the box
};

// Runs the cases over every available route in the window; in each the box's tab comes to the
// front, the box takes the focus and is emptied. The typed text is typed once more as one key that
// types it all, which must end the same; keys the platform typed nothing for must type nothing.
// With `salvataggio`, every route that leaves the box holding the text a case takes is saved and
// must store the case's `salvato`; the box then holds its loaded text (a typed one where it loads
// none) where it holds a text that must stay, and every refused text and clipboard without text
// must leave that stored; each box holds its loaded text again after its case.
void ProvaVie(QWidget& finestra, ui::ScriptedInteraction& ui, std::initializer_list<CasoVia> casi,
              const Salvataggio* salvataggio = nullptr);

}  // namespace test
