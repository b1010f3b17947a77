#include "platform/ui/ansi_input.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>
#include <utility>

#include "platform/text/cp1252.h"
#include "platform/ui/interaction.h"

namespace ui {

namespace {

// Refuses an edit of the user that brings such a character into a box that had none. A box that
// already holds one (text the program put there) is not locked by it.
class AnsiValidator : public QValidator {
 public:
  explicit AnsiValidator(QLineEdit* box) : QValidator(box), box_(box), shown_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    // Also raised past the length limit and for the program's own text: only our refusals beep.
    connect(box, &QLineEdit::inputRejected, this, [this] {
      if (std::exchange(refused_, false)) Beep();
    });
  }

  State validate(QString& text, int&) const override {
    if (!box_->isModified() || txt::fits1252(text) || !txt::fits1252(shown_)) return Acceptable;
    refused_ = true;
    return Invalid;
  }

 private:
  QLineEdit* box_;
  QString shown_;
  mutable bool refused_ = false;
};

}  // namespace

bool refusesInput(const QString& text) {
  if (txt::fits1252(text)) return false;
  Beep();
  return true;
}

std::unique_ptr<QInputMethodEvent> refusedComposition(const QInputMethodEvent& e) {
  if (!refusesInput(e.commitString())) return nullptr;
  return std::make_unique<QInputMethodEvent>();
}

void ansiOnly(QLineEdit* box) { box->setValidator(new AnsiValidator(box)); }

void AnsiPlainTextEdit::keyPressEvent(QKeyEvent* e) {
  if (refusesInput(e->text())) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void AnsiPlainTextEdit::inputMethodEvent(QInputMethodEvent* e) {
  const auto nothing = refusedComposition(*e);
  QPlainTextEdit::inputMethodEvent(nothing ? nothing.get() : e);
}

void AnsiPlainTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText() && refusesInput(source->text())) return;
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace ui
