#include "platform/ui/composizione.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace ui {

namespace {

// The selection of a line box, as its anchor and its caret.
struct Riga {
  QLineEdit& box;
  QString Testo() const { return box.text(); }
  int Cursore() const { return box.cursorPosition(); }
  int Ancora() const { return SegnoDi(box).ancora; }
  void Segna(int ancora, int cursore) const { Rimetti(box, {box.text(), ancora, cursore}); }
};

// The same for a box of several lines; positions and text count a line break as one character.
struct Righe {
  QPlainTextEdit& box;
  QString Testo() const {
    return box.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  }
  int Cursore() const { return box.textCursor().position(); }
  int Ancora() const { return box.textCursor().anchor(); }
  void Segna(int ancora, int cursore) const {
    QTextCursor c(box.document());
    c.setPosition(ancora);
    c.setPosition(cursore, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
  }
};

}  // namespace

Segno SegnoDi(const QLineEdit& casella) {
  const int cursore = casella.cursorPosition();
  const int ancora = !casella.hasSelectedText()               ? cursore
                     : cursore == casella.selectionStart() ? casella.selectionEnd()
                                                           : casella.selectionStart();
  return {casella.text(), ancora, cursore};
}

void Rimetti(QLineEdit& casella, const Segno& segno) {
  if (segno.testo != casella.text()) return;
  if (segno.ancora == segno.cursore) casella.setCursorPosition(segno.cursore);
  else casella.setSelection(segno.ancora, segno.cursore - segno.ancora);
}

template <class Casella>
void Composizione::Esegui(Casella casella, QInputMethodEvent& e, const Decisione& decidi, const Gestore& gestisci) {
  if (e.commitString().isEmpty() && e.replacementLength() <= 0) {
    // A preedit, or its end without a commit.
    if (!e.preeditString().isEmpty() && !tenuta_ && casella.Ancora() != casella.Cursore()) {
      tenuta_ = Segno{casella.Testo(), casella.Ancora(), casella.Cursore()};
      const int inizio = std::min(tenuta_->ancora, tenuta_->cursore);
      casella.Segna(inizio, inizio);
    }
    gestisci(&e);
    preedit_ = !e.preeditString().isEmpty();
    if (!preedit_ && tenuta_) {
      if (tenuta_->testo == casella.Testo()) casella.Segna(tenuta_->ancora, tenuta_->cursore);
      tenuta_.reset();
    }
    return;
  }
  // A commit or a deletion, judged against the box as it will find it: the selection it replaces is
  // the one kept aside, when the text is still the one it was kept in.
  Segno stato{casella.Testo(), casella.Ancora(), casella.Cursore()};
  if (tenuta_ && tenuta_->testo == stato.testo) stato = *tenuta_;
  tenuta_.reset();
  QString resto = stato.testo;
  const int inizio = std::min(stato.ancora, stato.cursore);
  resto.remove(inizio, std::abs(stato.cursore - stato.ancora));
  const qsizetype da = std::clamp<qsizetype>(inizio + e.replacementStart(), 0, resto.size());
  resto.remove(da, std::clamp<qsizetype>(e.replacementLength(), 0, resto.size() - da));
  // The preedit ends first, with nothing selected for the box to take away; then the selection is
  // the box's again, for the commit to replace or to stay. The box is as it was when the commit is
  // judged (a refusal's message shows over it).
  if (preedit_) {
    if (casella.Ancora() != casella.Cursore()) casella.Segna(casella.Cursore(), casella.Cursore());
    QInputMethodEvent fine;
    gestisci(&fine);
    preedit_ = false;
  }
  if (casella.Ancora() != stato.ancora || casella.Cursore() != stato.cursore) casella.Segna(stato.ancora, stato.cursore);
  const std::optional<QString> preso = e.commitString().isEmpty() ? QString() : decidi(e.commitString(), resto);
  if (!preso) return;
  preedit_ = !e.preeditString().isEmpty();
  if (*preso == e.commitString()) {
    gestisci(&e);
    return;
  }
  QInputMethodEvent commit(e.preeditString(), e.attributes());
  commit.setCommitString(*preso, e.replacementStart(), e.replacementLength());
  gestisci(&commit);
  e.setAccepted(commit.isAccepted());
}

void Composizione::Gestisci(QLineEdit& casella, QInputMethodEvent& e, const Decisione& decidi, const Gestore& gestisci) {
  Esegui(Riga{casella}, e, decidi, gestisci);
}

void Composizione::Gestisci(QPlainTextEdit& casella, QInputMethodEvent& e, const Decisione& decidi,
                            const Gestore& gestisci) {
  Esegui(Righe{casella}, e, decidi, gestisci);
}

}  // namespace ui
