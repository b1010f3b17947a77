#pragma once
// A box of the course window that is not written in but opens the text editor: a typed key goes in
// and opens it, and so does an input method's deletion (the window's own filter). Any other text
// the user would put into the box (a paste by the keys, the menu or the middle button, an input
// method's commit) leaves the box as it is and, taken whole (ui::TestoIntero: the code page, no
// control character), goes to Tentativo, which opens the editor with it. The box takes no drop, a
// drag out of it copies, and its menu offers nothing that changes the text but Paste.
#include <QPlainTextEdit>
#include <functional>
#include <optional>

#include "platform/ui/composizione.h"

class QMenu;

class CasellaDelega : public QPlainTextEdit {
 public:
  explicit CasellaDelega(QWidget* parent = nullptr);

  // The text the user tried to put into the box, and whether it was pasted rather than composed.
  std::function<void(const QString& testo, bool incollato)> Tentativo;

  // The menu the right button opens.
  QMenu* MenuContestuale();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void dropEvent(QDropEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // What the box hands to Tentativo of a text the user tried to put into it; none when it refuses it.
  std::optional<QString> Preso(const QString& testo) const;
  void Prova(const QString& testo, bool incollato);

  ui::Composizione composizione_;
  bool trascina_ = false;  // the left button went down on the selection: a drag may start
};
