#include "platform/ui/regola_casella.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <utility>

#include "platform/text/cp1252.h"
#include "platform/ui/interaction.h"

namespace ui {

namespace {

// Whether the box types the key's text, by the test Qt's line edit applies to a key that is no
// shortcut: Ctrl alone or with Shift types nothing, Ctrl with Alt is AltGr on some keyboards.
bool Digita(const QKeyEvent* e) {
  const QString testo = e->text();
  if (testo.isEmpty()) return false;
  const QChar c = testo[0];
  if (c.category() == QChar::Other_Format) return true;
  if (e->modifiers() == Qt::ControlModifier || e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  if (c.isHighSurrogate()) return testo.size() > 1 && testo[1].isLowSurrogate();
  return c.isPrint() || c.category() == QChar::Other_PrivateUse;
}

class RegolaDiCasella : public QObject {
 public:
  RegolaDiCasella(QLineEdit* casella, RegolaInserimento regola)
      : QObject(casella), casella_(casella), regola_(std::move(regola)) {
    casella->installEventFilter(this);
  }

  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (oggetto != casella_ || inoltro_ || !casella_->isEnabled()) return false;
    switch (evento->type()) {
      case QEvent::KeyPress: return Tasto(static_cast<QKeyEvent*>(evento));
      case QEvent::InputMethod: return Composizione(static_cast<QInputMethodEvent*>(evento));
      case QEvent::Drop: return Rilascio(static_cast<QDropEvent*>(evento));
      case QEvent::MouseButtonRelease: return TastoCentrale(static_cast<QMouseEvent*>(evento));
      case QEvent::ContextMenu: return Menu(static_cast<QContextMenuEvent*>(evento));
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        // The box's own menu is no leaving of the box: the window's entry and exit handlers
        // (formats, a 0 for an empty box) would change the text the Paste goes into.
        return menu_ && static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason;
      default: return false;
    }
  }

 private:
  QString Ammesso(const QString& inserito, bool* rifiutato) { return TestoAmmesso(inserito, regola_(), rifiutato); }

  // Puts what the rule lets in where the box would have put the whole text. A text whose first
  // character is refused leaves the box as it was, selection included, as the refused key does.
  void Inserisci(const QString& inserito) {
    bool rifiutato = false;
    const QString tenuto = Ammesso(inserito, &rifiutato);
    if (tenuto.isEmpty() && rifiutato) return;
    casella_->insert(tenuto);
  }

  void Incolla(QClipboard::Mode modo) {
    const QString testo = QGuiApplication::clipboard()->text(modo);
    if (testo.isEmpty() && !casella_->hasSelectedText()) return;
    Inserisci(testo);
  }

  void Inoltra(QEvent* evento) {
    const QScopedValueRollback<bool> inoltro(inoltro_, true);
    QCoreApplication::sendEvent(casella_, evento);
  }

  bool Tasto(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
      if (casella_->isReadOnly()) return false;
      // Ctrl+Shift+Insert pastes the selection where the platform has one, as the box does.
      const bool selezione = QGuiApplication::clipboard()->supportsSelection() && e->key() == Qt::Key_Insert &&
                             e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
      Incolla(selezione ? QClipboard::Selection : QClipboard::Clipboard);
      e->accept();
      return true;
    }
    if (!Digita(e)) return false;
    // A box locked against typing still answers a refused key, as the platform's key event did.
    bool rifiutato = false;
    const QString tenuto = Ammesso(e->text(), &rifiutato);
    if (tenuto == e->text()) return false;
    if (!tenuto.isEmpty() && !casella_->isReadOnly()) casella_->insert(tenuto);
    return true;
  }

  bool Composizione(QInputMethodEvent* e) {
    if (casella_->isReadOnly() || e->commitString().isEmpty()) return false;
    bool rifiutato = false;
    const QString tenuto = Ammesso(e->commitString(), &rifiutato);
    if (tenuto == e->commitString()) return false;
    QInputMethodEvent inoltro(e->preeditString(), e->attributes());
    inoltro.setCommitString(tenuto, e->replacementStart(), e->replacementLength());
    Inoltra(&inoltro);
    e->setAccepted(inoltro.isAccepted());
    return true;
  }

  bool Rilascio(QDropEvent* e) {
    // A move inside the box carries text the box already holds.
    if (casella_->isReadOnly() || !e->mimeData()->hasText() || e->source() == casella_) return false;
    // The box drops its selection when it takes the caret to the drop: the rule sees it so.
    casella_->deselect();
    const QString testo = e->mimeData()->text();
    bool rifiutato = false;
    const QString tenuto = Ammesso(testo, &rifiutato);
    if (tenuto == testo) return false;
    QMimeData dati;
    if (!(tenuto.isEmpty() && rifiutato)) dati.setText(tenuto);
    QDropEvent inoltro(e->position(), e->possibleActions(), &dati, e->buttons(), e->modifiers());
    inoltro.setDropAction(e->dropAction());
    Inoltra(&inoltro);
    if (!inoltro.isAccepted()) {
      // Refused whole: the caret the drag showed goes, as when the drag leaves.
      QDragLeaveEvent via;
      Inoltra(&via);
    }
    e->setDropAction(inoltro.dropAction());
    e->setAccepted(inoltro.isAccepted());
    return true;
  }

  bool TastoCentrale(QMouseEvent* e) {
    if (e->button() != Qt::MiddleButton || casella_->isReadOnly() || !QGuiApplication::clipboard()->supportsSelection())
      return false;
    casella_->deselect();
    Inserisci(QGuiApplication::clipboard()->text(QClipboard::Selection));
    e->accept();
    return true;
  }

  bool Menu(QContextMenuEvent* e) {
    if (casella_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    QMenu* menu = casella_->createStandardContextMenu();
    for (QAction* voce : menu->actions()) {
      if (voce->menu()) {
        // The control characters' submenu inserts past any rule: not offered.
        menu->removeAction(voce);
      } else if (disconnect(voce, &QAction::triggered, casella_, &QLineEdit::paste) ||
                 disconnect(voce, SIGNAL(triggered()), casella_, SLOT(paste()))) {
        // Paste, found by what it calls: its text is translated and its name not always set.
        connect(voce, &QAction::triggered, this, [this] { Incolla(QClipboard::Clipboard); });
      }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu_ = menu;
    menu->popup(e->globalPos());
    e->accept();
    return true;
  }

  QLineEdit* casella_;
  RegolaInserimento regola_;
  bool inoltro_ = false;
  QPointer<QMenu> menu_;
};

}  // namespace

void RegolaCasella(QLineEdit* casella, RegolaInserimento regola) {
  if (casella) new RegolaDiCasella(casella, std::move(regola));
}

QString TestoAmmesso(const QString& inserito, const RegolaTasto& regola, bool* rifiutato) {
  // The rule sees the text up to its first character outside the code page, which it takes as the
  // platform's '?' and may refuse with its own message; one it lets through stops the text there.
  const qsizetype fuori = txt::firstOutside1252(inserito);
  bool scartato = false;
  QString tenuto = TestoDigitato(fuori < 0 ? inserito : inserito.left(fuori + 1), regola, &scartato);
  if (fuori >= 0) scartato = true;
  qsizetype fine = 0;
  while (fine < tenuto.size() && tenuto[fine] != QLatin1Char('\r') && tenuto[fine] != QLatin1Char('\n')) ++fine;
  if (fine < tenuto.size()) {
    tenuto.truncate(fine);
    scartato = true;
  } else if (const qsizetype estraneo = txt::firstOutside1252(tenuto); estraneo >= 0) {
    tenuto.truncate(estraneo);
    Beep();
  }
  if (rifiutato) *rifiutato = scartato;
  return tenuto;
}

}  // namespace ui
