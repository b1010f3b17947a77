#pragma once
// What the shadowed box needs of each of its two text boxes (the single-line and the multi-line
// one): text that reports only real changes, a length limit that restrains typing and pasting but
// not text set by code, alignment, colour, lock and caret, and key, focus and mouse events handed
// to the owning control. A typed key goes through the owner's key rules a character at a time, each
// judged alone, then the limit; a text that arrives in one piece (a paste, the middle button, an
// input method's commit) is taken whole or refused whole (ui::TestoIntero): the rules, the code
// page, no control character, no line break in the single-line box, a number that fits; a text is
// cut at the limit; a pasted text is one undo step of its own. The boxes take no drop.
#include <QClipboard>
#include <QString>
#include <optional>

#include "controls/boxbase/ole_color.h"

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
  // The characters a key types: each through the owner's key rules as a key of its own, then the limit.
  void typeText(const QString& text);
  // A pasted text, whole or not at all; the owner's rules can tell it from typing (pastedInput).
  // This is what the paste keys and the context menu do.
  void pasteText(const QString& text) { takeWhole(text, true); }
  // A composed text (an input method's commit) put in as one piece, judged as typed.
  void composeText(const QString& text) { takeWhole(text, false); }
  // The clipboard.
  void pasteFromClipboard();

 protected:
  // What the box takes in place of a text that arrives in one piece, pasted or composed, where
  // `stays` characters of its text stay around it (line breaks counted as CR LF); none, with the
  // refusal shown once, to leave the box as it was. A locked box takes nothing: a composed text
  // still goes to the rules, as the platform's box showed them its keys.
  std::optional<QString> admitted(const QString& text, bool pasted, qsizetype stays);
  virtual void applyText(const QString& text) = 0;
  virtual void applyAlignment(int alignment) = 0;
  virtual void applyBackColor(const QColor& color) = 0;
  virtual void applySelStart(int start) = 0;
  // Length of the selected text, line breaks counted as CR LF.
  virtual int selectedLength() const = 0;
  virtual bool singleLine() const = 0;
  virtual void insertPlain(const QString& text) = 0;
  // A text that arrived in one piece, as the box's own paste puts it in: one undo step of its own,
  // apart from the typing before and after it.
  virtual void insertPiece(const QString& text) = 0;
  virtual void baseKeyPress(QKeyEvent* e) = 0;

  // Subclasses call these from their own events.
  void textMaybeChanged();
  ShadowedBox& owner() { return owner_; }

 private:
  void takeWhole(const QString& text, bool pasted);

  ShadowedBox& owner_;
  QString last_;
  bool setting_ = false;
  int limit_ = 0;
  int alignment_ = 0;
  OleColor backColor_ = kWindowBackground;
};

}  // namespace controls
