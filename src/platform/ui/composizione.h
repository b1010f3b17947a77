#pragma once
// An input method's composition in a box. The box judges a commit before it takes it, and a refused
// one leaves the box as it was: the preedit goes and nothing else changes, neither the text it was
// to replace nor the selection. Qt's boxes take the selection away as soon as a preedit shows over
// it, so the selection is kept aside, unmarked, while the preedit shows (the preedit stands where
// the commit will go), and marked again when the composition ends: the commit replaces it, or it
// stays. An input method's deletion (an empty commit with a range to replace) puts nothing in and
// is not judged.
#include <QString>
#include <functional>
#include <optional>

class QInputMethodEvent;
class QLineEdit;
class QPlainTextEdit;

namespace ui {

// A line box's text, selection (from its anchor) and caret, to put them back as they were.
struct Segno {
  QString testo;
  int ancora = 0;
  int cursore = 0;
};
Segno SegnoDi(const QLineEdit& casella);
// Puts the selection and the caret back, where the box still holds the text they were marked in.
void Rimetti(QLineEdit& casella, const Segno& segno);

class Composizione {
 public:
  // What the box takes of a commit, given the text the commit leaves around it (the box's text less
  // its selection and the range the commit replaces; line breaks as LF); none to refuse it.
  using Decisione = std::function<std::optional<QString>(const QString& commit, const QString& resto)>;
  // The box's own handling of an input method's event.
  using Gestore = std::function<void(QInputMethodEvent*)>;

  void Gestisci(QLineEdit& casella, QInputMethodEvent& e, const Decisione& decidi, const Gestore& gestisci);
  void Gestisci(QPlainTextEdit& casella, QInputMethodEvent& e, const Decisione& decidi, const Gestore& gestisci);

 private:
  template <class Casella>
  void Esegui(Casella casella, QInputMethodEvent& e, const Decisione& decidi, const Gestore& gestisci);

  std::optional<Segno> tenuta_;  // the selection kept aside while a preedit shows
  bool preedit_ = false;  // a preedit shows in the box
};

}  // namespace ui
