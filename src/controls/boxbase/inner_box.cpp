#include "controls/boxbase/inner_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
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

QString InnerBox::admitted(const QString& text, bool pasted) {
  if (pasted && locked()) return {};
  if (ui::refusesInput(text)) return {};
  QString s = text;
  if (singleLine()) {
    for (qsizetype i = 0; i < s.size(); ++i)
      if (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')) {
        s.truncate(i);
        break;
      }
  }
  // A locked box still shows its keys to the rules, as the platform's box does; it takes nothing.
  s = owner_.throughKeyRules(*this, s, pasted);
  if (locked()) return {};
  if (limit_ > 0) {
    const int room = limit_ - (boxText().size() - selectedLength());
    if (room <= 0) return {};
    if (s.size() > room) {
      s.truncate(room);
      if (s.endsWith(QLatin1Char('\r'))) s.chop(1);  // never half a line break
    }
  }
  return s;
}

void InnerBox::insertInput(const QString& text, bool pasted) {
  const QString s = admitted(text, pasted);
  if (!s.isEmpty()) insertPlain(s);
}

std::unique_ptr<QInputMethodEvent> InnerBox::admittedComposition(const QInputMethodEvent& e) {
  if (e.commitString().isEmpty()) return nullptr;
  QString s = admitted(e.commitString(), false);
  if (!singleLine()) s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (s == e.commitString()) return nullptr;
  auto taken = std::make_unique<QInputMethodEvent>(e.preeditString(), e.attributes());
  taken->setCommitString(s, e.replacementStart(), e.replacementLength());
  return taken;
}

void InnerBox::pasteFromClipboard(QClipboard::Mode mode) {
  const QClipboard* clip = QGuiApplication::clipboard();
  if (!clip || (mode == QClipboard::Selection && !clip->supportsSelection())) return;
  pasteText(clip->text(mode));
}

}  // namespace controls
