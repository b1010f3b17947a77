#include "controls/boxbase/inner_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include "platform/runtime_error.h"
#include "platform/ui/ansi_input.h"
#include "controls/boxbase/key_codes.h"
#include "controls/boxbase/shadowed_box.h"

namespace controls {

void InnerBox::setBoxText(const QString& text) {
  if (boxText() == text) return;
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
  if (!typed.isEmpty() && limit_ > 0 && !locked() &&
      boxText().size() - selectedLength() + typed.size() > limit_) {
    e->accept();
    return;
  }
  baseKeyPress(e);
}

void InnerBox::pasteText(const QString& text) {
  if (locked() || ui::refusesInput(text)) return;
  QString s = text;
  s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (singleLine()) {
    const int cut = s.indexOf(QLatin1Char('\n'));
    if (cut >= 0) s.truncate(cut);
  } else {
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  }
  if (limit_ > 0) {
    const int room = limit_ - (boxText().size() - selectedLength());
    if (room <= 0) return;
    if (s.size() > room) {
      s.truncate(room);
      if (s.endsWith(QLatin1Char('\r'))) s.chop(1);  // never half a line break
    }
  }
  if (s.isEmpty() && selectedLength() == 0) return;
  insertPlain(s);
}

void InnerBox::pasteFromClipboard(QClipboard::Mode mode) {
  const QClipboard* clip = QGuiApplication::clipboard();
  if (!clip || (mode == QClipboard::Selection && !clip->supportsSelection())) return;
  pasteText(clip->text(mode));
}

}  // namespace controls
