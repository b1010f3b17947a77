#include "courses/finestra/casella_delega.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

CasellaDelega::CasellaDelega(QWidget* parent) : ui::AnsiPlainTextEdit(parent) {
  setAcceptDrops(false);
  setUndoRedoEnabled(false);
}

void CasellaDelega::inputMethodEvent(QInputMethodEvent* e) {
  const QString testo = e->commitString();
  if (testo.isEmpty()) {
    ui::AnsiPlainTextEdit::inputMethodEvent(e);
    return;
  }
  // The composition ends with nothing put into the box.
  QInputMethodEvent fine;
  QPlainTextEdit::inputMethodEvent(&fine);
  if (!isReadOnly() && Tentativo && !ui::refusesInput(testo)) Tentativo(testo, false);
}

bool CasellaDelega::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void CasellaDelega::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText() && !isReadOnly() && Tentativo && !ui::refusesInput(source->text()))
    Tentativo(source->text(), true);
}

void CasellaDelega::dropEvent(QDropEvent* e) { e->ignore(); }  // should one come all the same

QMenu* CasellaDelega::MenuContestuale() {
  QMenu* menu = createStandardContextMenu();
  for (QAction* voce : menu->actions()) {
    const QString nome = voce->objectName();
    if (nome == QLatin1String("edit-undo") || nome == QLatin1String("edit-redo") ||
        nome == QLatin1String("edit-cut") || nome == QLatin1String("edit-delete"))
      menu->removeAction(voce);
  }
  return menu;
}

void CasellaDelega::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = MenuContestuale();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}
