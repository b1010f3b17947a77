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
#include <QSignalBlocker>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/ui/composizione.h"

namespace ui {

namespace {

// A line box closes its undo step whenever its caret moves, as its own paste closes one before and
// after the text it puts in: the caret goes one place and back, unseen (an empty box closes it by
// being cleared, a selection by being replaced).
void ChiudiPasso(QLineEdit& casella) {
  if (casella.hasSelectedText()) return;
  const QSignalBlocker muta(&casella);
  if (casella.text().isEmpty()) {
    casella.clear();
    return;
  }
  const int cursore = casella.cursorPosition();
  casella.setCursorPosition(cursore > 0 ? cursore - 1 : cursore + 1);
  casella.setCursorPosition(cursore);
}

class GuardiaCasella : public QObject {
 public:
  explicit GuardiaCasella(QLineEdit* casella) : QObject(casella), casella_(casella) { casella->installEventFilter(this); }

  // The box's guard, made on first call. Each call puts it first among the box's filters again, as
  // if installed now: the window's own filters installed before it see the box's events after it.
  static GuardiaCasella& Di(QLineEdit* casella) {
    if (GuardiaCasella* guardia = Trovata(casella)) {
      casella->installEventFilter(guardia);
      return *guardia;
    }
    return *new GuardiaCasella(casella);
  }
  static GuardiaCasella* Trovata(const QLineEdit* casella) {
    for (QObject* figlio : casella->children())
      if (auto* guardia = dynamic_cast<GuardiaCasella*>(figlio)) return guardia;
    return nullptr;
  }

  // The box's own limit for what the user brings in: its maxLength, unless a longer text the
  // program shows has had that raised.
  int Limite() const { return proprio_ && casella_->maxLength() == alzato_ ? *proprio_ : casella_->maxLength(); }

  void Scrivi(const QString& testo) {
    const int limite = Limite();
    // Raised before, lowered after: the box's own limit never cuts a text the program shows.
    if (testo.size() > casella_->maxLength()) casella_->setMaxLength(int(testo.size()));
    casella_->setText(testo);
    Limita(limite);
  }

  // The box's maxLength is its limit again where its text fits; else it stays raised and the guard
  // keeps the limit.
  void Limita(int limite) {
    if (casella_->text().size() <= limite) {
      if (casella_->maxLength() != limite) casella_->setMaxLength(limite);
      proprio_.reset();
    } else {
      proprio_ = limite;
      alzato_ = casella_->maxLength();
    }
  }

  RegolaInserimento regola;
  std::optional<Numero> numero;
  bool codicePagina = false;
  FormaMostrata forma;

  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (oggetto != casella_ || inoltro_ || !casella_->isEnabled()) return false;
    switch (evento->type()) {
      case QEvent::KeyPress:
        entrataCentrale_ = false;
        return Tasto(static_cast<QKeyEvent*>(evento));
      case QEvent::InputMethod: return Composto(static_cast<QInputMethodEvent*>(evento));
      case QEvent::DragEnter:
        if (static_cast<QDropEvent*>(evento)->source() != casella_) prima_ = SegnoDi(*casella_);
        return false;
      case QEvent::DragLeave:
        // A drag that passes over the box moves its caret; gone, it leaves the box as it was.
        Rimetti();
        return false;
      case QEvent::Drop: return Rilascio(static_cast<QDropEvent*>(evento));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: return TastoCentrale(static_cast<QMouseEvent*>(evento));
      case QEvent::ContextMenu: return Menu(static_cast<QContextMenuEvent*>(evento));
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        EntrataCentrale(static_cast<QFocusEvent*>(evento));
        // The box's own menu is no leaving of the box: the window's entry and exit handlers
        // (formats, a 0 for an empty box) would change the text the Paste goes into.
        return menu_ && static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason;
      default: return false;
    }
  }

 private:
  // Whether the middle button that is down has just entered the box: it came while the box was not
  // being edited, though the entry has run by its release.
  void EntrataCentrale(const QFocusEvent* e) {
    entrataCentrale_ = e->gotFocus() && e->reason() == Qt::MouseFocusReason &&
                       (QGuiApplication::mouseButtons() & Qt::MiddleButton);
  }

  // A box shown in its form is not being edited: the user is not in it, or has just come in with the
  // text the middle button brings.
  bool InForma() const { return forma && (casella_->window()->focusWidget() != casella_ || entrataCentrale_); }

  // A text that comes into a box shown in its form is a paste into the box as entering it leaves
  // it, its whole text selected: it takes the place of the whole text, and shows in the form where
  // the box is still not being edited. That form is the box's, as leaving it writes it: shown whole,
  // whatever the box's limit, which holds for what the user brings in.
  bool Sostituisci(const QString& testo) {
    const std::optional<QString> preso = Intero(testo, QString());
    if (!preso) return false;
    const QString mostrato = casella_->window()->focusWidget() == casella_ ? *preso : forma(*preso);
    const int limite = Limite();
    if (mostrato.size() > casella_->maxLength()) casella_->setMaxLength(int(mostrato.size()));
    casella_->selectAll();
    InserisciPezzo(*casella_, mostrato);
    Limita(limite);
    return true;
  }

  void Rimetti() {
    if (prima_) ui::Rimetti(*casella_, *prima_);
    prima_.reset();
  }

  // The box's text less its selection, which an inserted text replaces.
  QString Resto() const {
    QString resto = casella_->text();
    if (casella_->hasSelectedText()) resto.remove(casella_->selectionStart(), casella_->selectedText().size());
    return resto;
  }
  RegolaTasto RegolaPer(const QString& resto) const { return regola ? regola(resto) : RegolaTasto(); }

  // What the box takes of a text that arrives in one piece where it leaves `resto` around it.
  std::optional<QString> Intero(const QString& testo, const QString& resto) const {
    Accoglienza come;
    come.numero = numero;
    come.spazio = Limite() - resto.size();
    come.resto = !resto.isEmpty();
    come.codicePagina = codicePagina;
    return TestoIntero(testo, RegolaPer(resto), come);
  }

  void Incolla(QClipboard::Mode modo) {
    if (const std::optional<QString> preso = Intero(QGuiApplication::clipboard()->text(modo), Resto()))
      InserisciPezzo(*casella_, *preso);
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
    if (const auto senza = SenzaTesto(*e)) {
      Inoltra(senza.get());
      e->setAccepted(senza->isAccepted());
      return true;
    }
    const QString battuto = TestoDelTasto(*e);
    if (battuto.isEmpty()) return false;
    // A box locked against typing still answers a refused key, as the platform's key event did.
    const QString preso = TestoBattuto(battuto, RegolaPer(Resto()), codicePagina);
    // Typing stops at the box's own limit.
    const qsizetype spazio = Limite() - Resto().size();
    if (preso == e->text() && preso.size() <= spazio) return false;  // the box types the key as it is
    QString messo = preso.left(std::max<qsizetype>(spazio, 0));
    if (!messo.isEmpty() && messo.back().isHighSurrogate() && messo.size() < preso.size()) messo.chop(1);
    if (!messo.isEmpty() && !casella_->isReadOnly()) casella_->insert(messo);
    e->accept();
    return true;
  }

  bool Composto(QInputMethodEvent* e) {
    if (casella_->isReadOnly()) return false;
    composizione_.Gestisci(
        *casella_, *e, [this](const QString& commit, const QString& resto) { return Intero(commit, resto); },
        [this](QInputMethodEvent* inoltro) { Inoltra(inoltro); });
    return true;
  }

  bool Rilascio(QDropEvent* e) {
    // A move inside the box carries text the box already holds.
    if (casella_->isReadOnly() || !e->mimeData()->hasText() || e->source() == casella_) return false;
    const QString testo = e->mimeData()->text();
    if (InForma()) {
      if (!Sostituisci(testo)) return Respingi(e);
      Congeda();
      e->acceptProposedAction();
      return true;
    }
    // The drag took the caret to where the text goes, and the selection away: nothing is replaced.
    const std::optional<QString> preso = Intero(testo, casella_->text());
    if (!preso) return Respingi(e);
    prima_.reset();
    // The box's own drop puts the text where the drag showed it, as its own undo step.
    QMimeData dati;
    dati.setText(*preso);
    QDropEvent inoltro(e->position(), e->possibleActions(), &dati, e->buttons(), e->modifiers());
    inoltro.setDropAction(e->dropAction());
    ChiudiPasso(*casella_);
    Inoltra(&inoltro);
    ChiudiPasso(*casella_);
    e->setDropAction(inoltro.dropAction());
    e->setAccepted(inoltro.isAccepted());
    return true;
  }

  // The caret the drag showed goes, as when the drag leaves; a box the drop left as it was has its
  // caret and selection back.
  void Congeda() {
    QDragLeaveEvent via;
    Inoltra(&via);
    Rimetti();
  }
  bool Respingi(QDropEvent* e) {
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
    Congeda();
    return true;
  }

  // The middle button pastes the selection where it is released; its press leaves the caret where
  // it is, so that a refused text leaves the box as it was.
  bool TastoCentrale(QMouseEvent* e) {
    if (e->button() != Qt::MiddleButton) entrataCentrale_ = false;
    if (e->button() != Qt::MiddleButton || casella_->isReadOnly() || !QGuiApplication::clipboard()->supportsSelection())
      return false;
    e->accept();
    if (e->type() == QEvent::MouseButtonPress) return true;
    const QString selezione = QGuiApplication::clipboard()->text(QClipboard::Selection);
    if (InForma()) {
      entrataCentrale_ = false;
      Sostituisci(selezione);
      return true;
    }
    if (const std::optional<QString> preso = Intero(selezione, casella_->text())) {
      casella_->setCursorPosition(casella_->cursorPositionAt(e->position().toPoint()));
      InserisciPezzo(*casella_, *preso);
    }
    return true;
  }

  bool Menu(QContextMenuEvent* e) {
    if (casella_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    QMenu* menu = casella_->createStandardContextMenu();
    if (QAction* incolla = VoceIncolla(menu, casella_))
      connect(incolla, &QAction::triggered, this, [this] { Incolla(QClipboard::Clipboard); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu_ = menu;
    menu->popup(e->globalPos());
    e->accept();
    return true;
  }

  QLineEdit* casella_;
  bool inoltro_ = false;
  QPointer<QMenu> menu_;
  Composizione composizione_;
  std::optional<Segno> prima_;  // the box as a drag from elsewhere found it
  bool entrataCentrale_ = false;
  std::optional<int> proprio_;  // the box's own limit while a longer text shown has raised it
  int alzato_ = 0;              // the maxLength that shows it
};

}  // namespace

void GuardaCasella(QLineEdit* casella) {
  if (casella) GuardiaCasella::Di(casella);
}

void SoloCodicePagina(QLineEdit* casella) {
  if (casella) GuardiaCasella::Di(casella).codicePagina = true;
}

void RegolaCasella(QLineEdit* casella, RegolaInserimento regola, std::optional<Numero> numero) {
  if (!casella) return;
  GuardiaCasella& guardia = GuardiaCasella::Di(casella);
  guardia.regola = std::move(regola);
  guardia.numero = std::move(numero);
  guardia.codicePagina = true;
}

void MostraInForma(QLineEdit* casella, FormaMostrata forma) {
  if (casella) GuardiaCasella::Di(casella).forma = std::move(forma);
}

void ScriviCasella(QLineEdit* casella, const QString& testo) {
  if (casella) GuardiaCasella::Di(casella).Scrivi(testo);
}

void LimitaCasella(QLineEdit* casella, int limite) {
  if (casella) GuardiaCasella::Di(casella).Limita(limite);
}

int LimiteCasella(const QLineEdit* casella) {
  const GuardiaCasella* guardia = GuardiaCasella::Trovata(casella);
  return guardia ? guardia->Limite() : casella->maxLength();
}

void InserisciPezzo(QLineEdit& casella, const QString& testo) {
  ChiudiPasso(casella);
  casella.insert(testo);
  ChiudiPasso(casella);
}

QAction* VoceIncolla(QMenu* menu, QLineEdit* casella) {
  for (QAction* voce : menu->actions()) {
    if (QObject::disconnect(voce, &QAction::triggered, casella, &QLineEdit::paste) ||
        QObject::disconnect(voce, SIGNAL(triggered()), casella, SLOT(paste()))) {
      voce->setObjectName(QStringLiteral("edit-paste"));
      return voce;
    }
  }
  return nullptr;
}

}  // namespace ui
