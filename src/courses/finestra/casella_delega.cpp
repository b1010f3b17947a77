#include "courses/finestra/casella_delega.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/ui/ansi_input.h"
#include "platform/ui/regola_tasti.h"

CasellaDelega::CasellaDelega(QWidget* parent) : QPlainTextEdit(parent) {
  setAcceptDrops(false);
  setUndoRedoEnabled(false);
}

std::optional<QString> CasellaDelega::Preso(const QString& testo) const {
  if (isReadOnly() || !Tentativo) return std::nullopt;
  ui::Accoglienza come;
  come.righe = true;
  return ui::TestoIntero(testo, {}, come);
}

void CasellaDelega::Prova(const QString& testo, bool incollato) {
  if (const std::optional<QString> preso = Preso(testo)) Tentativo(*preso, incollato);
}

void CasellaDelega::keyPressEvent(QKeyEvent* e) {
  if (ui::refusesInput(e->text())) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void CasellaDelega::inputMethodEvent(QInputMethodEvent* e) {
  // A commit is not put in: the composition ends leaving the box as it was, then the editor opens.
  std::optional<QString> composto;
  composizione_.Gestisci(
      *this, *e,
      [&](const QString& commit, const QString&) {
        composto = commit;
        return std::optional<QString>();
      },
      [this](QInputMethodEvent* evento) { QPlainTextEdit::inputMethodEvent(evento); });
  if (composto) Prova(*composto, false);
}

bool CasellaDelega::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void CasellaDelega::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText()) Prova(source->text(), true);
}

void CasellaDelega::dropEvent(QDropEvent* e) { e->ignore(); }  // should one come all the same

void CasellaDelega::mousePressEvent(QMouseEvent* e) {
  const QTextCursor cursore = textCursor();
  const int punto = cursorForPosition(e->position().toPoint()).position();
  trascina_ = e->button() == Qt::LeftButton && cursore.hasSelection() && punto >= cursore.selectionStart() &&
              punto <= cursore.selectionEnd();
  QPlainTextEdit::mousePressEvent(e);
}

void CasellaDelega::mouseMoveEvent(QMouseEvent* e) {
  // A drag out of the box copies its text, which changes through the editor alone: while a drag may
  // start the box offers the copy only, as a box that cannot be written in does.
  if (!trascina_ || !(e->buttons() & Qt::LeftButton) || isReadOnly()) {
    QPlainTextEdit::mouseMoveEvent(e);
    return;
  }
  setReadOnly(true);
  QPlainTextEdit::mouseMoveEvent(e);
  setReadOnly(false);
}

void CasellaDelega::mouseReleaseEvent(QMouseEvent* e) {
  trascina_ = false;
  // The middle button pastes the selection where it is released: the caret goes there only for a
  // text the box takes.
  if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    e->accept();
    const std::optional<QString> preso = Preso(QGuiApplication::clipboard()->text(QClipboard::Selection));
    if (!preso) return;
    setTextCursor(cursorForPosition(e->position().toPoint()));
    Tentativo(*preso, true);
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(e);
}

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
