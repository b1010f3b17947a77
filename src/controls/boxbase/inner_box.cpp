/*
 * Holds the editing rules common to the boxes and leaves the work on the widget to the subclass's
 * apply and insert methods. Keys and typed characters come in through typeKey and typeText, whole
 * pieces through takeWhole and admitted. Changes reach the owner through boxChanged, with last_
 * remembering the text it was last told of.
 */
#include "controls/boxbase/inner_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include "platform/runtime_error.h"
#include "platform/ui/regola_tasti.h"
#include "controls/boxbase/key_codes.h"
#include "controls/boxbase/shadowed_box.h"

namespace controls {

void InnerBox::setBoxText(const QString& text) {
  if (boxText() == text) return;
  // Keeps textMaybeChanged quiet while the widget signals the new text; otherwise the owner would
  // hear of one change twice.
  setting_ = true;
  applyText(text);
  setting_ = false;
  last_ = boxText();
  owner_.boxChanged(*this);
}

void InnerBox::textMaybeChanged() {
  if (setting_) return;
  const QString now = boxText();
  if (now == last_) return;
  // Stored before the owner is told, so that a handler that sets the text again compares with the
  // current one.
  last_ = now;
  owner_.boxChanged(*this);
}

void InnerBox::setLimit(int limit) {
  if (limit < 0) throw plat::RuntimeError(plat::ErrorKind::InvalidPropertyValue);
  limit_ = limit;
}

void InnerBox::setAlignment(int alignment) {
  if (alignment < 0 || alignment > 2) throw plat::RuntimeError(plat::ErrorKind::InvalidPropertyValue);
  alignment_ = alignment;
  applyAlignment(alignment);
}

void InnerBox::setBackColor(OleColor color) {
  backColor_ = color;
  applyBackColor(toQColor(color));
}

void InnerBox::setSelStart(int start) {
  if (start < 0) throw plat::RuntimeError(plat::ErrorKind::InvalidPropertyValue);
  applySelStart(start);
}

void InnerBox::typeKey(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    if (!locked()) pasteFromClipboard();
    e->accept();
    return;
  }
  QString typed;
  const int code = keyPressCode(*e);
  if (code == 13 && !singleLine())
    typed = QStringLiteral("\r\n");
  else if (code >= 32)
    typed = e->text();
  // The selection is about to be replaced, so it doesn't count. With limit 10 and 9 characters,
  // Enter in a multi-line box adds 2, makes 11 and is swallowed.
  if (!typed.isEmpty() && limit_ > 0 && !locked() &&
      boxText().size() - selectedLength() + typed.size() > limit_) {
    e->accept();
    return;
  }
  baseKeyPress(e);
}

void InnerBox::typeText(const QString& text) {
  QString s = owner_.typedThroughKeyRules(*this, text);
  // Checked after the rules, so they see the characters even when the box is locked.
  if (locked() || s.isEmpty()) return;
  if (limit_ > 0) {
    // With limit 10 and 8 characters staying, only the first 2 are inserted.
    const qsizetype room = limit_ - (boxText().size() - selectedLength());
    if (room <= 0) return;
    s.truncate(room);
  }
  insertPlain(s);
}

std::optional<QString> InnerBox::admitted(const QString& text, bool pasted, qsizetype stays) {
  if (pasted && locked()) return std::nullopt;
  // A character outside the code page reaches neither the rules nor the host (ui::TestoIntero
  // refuses it before the rules see any character).
  ui::Accoglienza come;
  come.righe = !singleLine();
  // A number the control refuses is answered as its rules answer a key they refuse: a beep.
  if (owner_.numericInput()) come.numero = ui::Numero{};
  if (limit_ > 0) come.spazio = limit_ - stays;
  come.resto = stays > 0;
  const std::optional<QString> taken = owner_.wholeThroughKeyRules(*this, text, pasted, come);
  if (locked()) return std::nullopt;
  return taken;
}

void InnerBox::takeWhole(const QString& text, bool pasted) {
  const std::optional<QString> s = admitted(text, pasted, boxText().size() - selectedLength());
  if (!s) return;
  // A composed text is typing; a pasted one is an edit of its own.
  pasted ? insertPiece(*s) : insertPlain(*s);
}

void InnerBox::pasteFromClipboard() {
  if (const QClipboard* clip = QGuiApplication::clipboard()) pasteText(clip->text());
}

}  // namespace controls
