#pragma once
// The platform's text boxes held only characters of the system code page, Windows-1252, and the
// files the program writes its texts to carry no other. These keep any other character out of a
// box: typed, pasted, dropped or composed text that holds one is refused whole, with a beep, as
// the boxes refuse a key. Text the program puts into a box is left as it is. A one-line box with an
// input rule (regola_casella.h) holds to the same code page through its rule: the rule sees such a
// character as '?' first (a numeric box refuses it with its own box), and one the rule lets through
// ends the inserted text there, with the beep.
#include <QPlainTextEdit>
#include <QString>
#include <memory>

class QInputMethodEvent;
class QLineEdit;

namespace ui {

// True, with a beep, when the text holds a character outside the code page.
bool refusesInput(const QString& text);
// For an input-method event whose committed text is refused: the event that ends the composition
// without putting anything into the box. Null when the event may pass as it is.
std::unique_ptr<QInputMethodEvent> refusedComposition(const QInputMethodEvent& e);

// Gives the one-line box the rule above (through a validator of its own).
void ansiOnly(QLineEdit* box);

// A box of several lines under the same rule.
class AnsiPlainTextEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace ui
