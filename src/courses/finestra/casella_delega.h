#pragma once
// A box of the course window that is not written in but opens the text editor: a typed key goes in
// and opens it (the window's own key filter); any other text the user would put into the box (a
// paste by the keys, the menu or the middle button, an input method's commit) leaves the box as it
// is and goes to Tentativo, which opens the editor with it; a text with a character outside the code
// page is refused first, with a beep. The box takes no drop, and its menu offers nothing that changes
// the text but Paste.
#include <functional>

#include "platform/ui/ansi_input.h"

class QMenu;

class CasellaDelega : public ui::AnsiPlainTextEdit {
 public:
  explicit CasellaDelega(QWidget* parent = nullptr);

  // The text the user tried to put into the box, and whether it was pasted rather than composed.
  std::function<void(const QString& testo, bool incollato)> Tentativo;

  // The menu the right button opens.
  QMenu* MenuContestuale();

 protected:
  void inputMethodEvent(QInputMethodEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void dropEvent(QDropEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
};
