#pragma once
// What the shadowed box needs of each of its two text boxes (the single-line and the multi-line
// one): text that reports only real changes, a length limit that restrains typing and pasting but
// not text set by code, alignment, colour, lock and caret, and key, focus and mouse events handed
// to the owning control. Whatever the user puts into a box (a typed character, a paste, an input
// method's commit) goes through one reader: the owner's key rules a character at a time, then the
// limit. The boxes take no drop.
#include <QClipboard>
#include <QString>
#include <memory>

#include "controls/boxbase/ole_color.h"

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace controls {

class ShadowedBox;

class InnerBox {
 public:
  explicit InnerBox(ShadowedBox& owner) : owner_(owner) {}
  virtual ~InnerBox() = default;
  InnerBox(const InnerBox&) = delete;
  InnerBox& operator=(const InnerBox&) = delete;

  virtual QWidget* widget() = 0;
  // The text with line breaks as CR LF.
  virtual QString boxText() const = 0;
  // Puts a text in the box; the same text again is no change and reports nothing.
  void setBoxText(const QString& text);

  // Length limit of typed and pasted input; 0 means none. A negative limit is refused (380).
  int limit() const { return limit_; }
  void setLimit(int limit);
  // 0 left, 1 right, 2 centre; anything else is refused (380).
  int alignment() const { return alignment_; }
  void setAlignment(int alignment);
  OleColor backColor() const { return backColor_; }
  void setBackColor(OleColor color);
  virtual bool locked() const = 0;
  virtual void setLocked(bool locked) = 0;
  // Start of the selection (the caret when nothing is selected); a negative value is refused (380).
  virtual int selStart() const = 0;
  void setSelStart(int start);
  // Thin black outline in place of the sunken edge.
  virtual void setFlat(bool flat) = 0;

  // A key that types no character (Enter, Backspace, the arrows, the paste keys...), after the
  // owner's key rules: the limit applies, the paste keys paste.
  void typeKey(QKeyEvent* e);
  // Typed characters (a key's or an input method's): through the owner's key rules, then the limit.
  void typeText(const QString& text) { insertInput(text, false); }
  // Pasted text, the same way; the owner's rules can tell it from typing (pastedInput). This is
  // what the paste keys, the context menu and the middle button do.
  void pasteText(const QString& text) { insertInput(text, true); }
  // The clipboard, or the selection (the middle button) where the platform has one.
  void pasteFromClipboard(QClipboard::Mode mode = QClipboard::Clipboard);

 protected:
  // What the box takes of an inserted text: nothing when the text holds a character outside the
  // code page (with a beep) or the box is locked; else each character through the owner's key
  // rules, up to the first one they drop, and as much of that as the limit leaves room for (the
  // single-line box up to the first line break). Line breaks come back as CR LF.
  QString admitted(const QString& text, bool pasted);
  // For an input method's event: the event carrying only the commit the box takes; null when the
  // event may pass as it is.
  std::unique_ptr<QInputMethodEvent> admittedComposition(const QInputMethodEvent& e);
  virtual void applyText(const QString& text) = 0;
  virtual void applyAlignment(int alignment) = 0;
  virtual void applyBackColor(const QColor& color) = 0;
  virtual void applySelStart(int start) = 0;
  // Length of the selected text, line breaks counted as CR LF.
  virtual int selectedLength() const = 0;
  virtual bool singleLine() const = 0;
  virtual void insertPlain(const QString& text) = 0;
  virtual void baseKeyPress(QKeyEvent* e) = 0;

  // Subclasses call these from their own events.
  void textMaybeChanged();
  ShadowedBox& owner() { return owner_; }

 private:
  void insertInput(const QString& text, bool pasted);

  ShadowedBox& owner_;
  QString last_;
  bool setting_ = false;
  int limit_ = 0;
  int alignment_ = 0;
  OleColor backColor_ = kWindowBackground;
};

}  // namespace controls
