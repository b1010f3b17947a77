/*
 * Refills a box with the stored address at each focus, dropping text typed but not stored; the box
 * owns its filter as parent.
 */
#include "transmission/casella_email.h"

#include <QEvent>
#include <QLineEdit>

#include "shared/registro_utente.h"

namespace {

class FiltroFocus : public QObject {
 public:
  explicit FiltroFocus(QLineEdit* casella) : QObject(casella), casella_(casella) {}
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (oggetto == casella_ && evento->type() == QEvent::FocusIn) MostraEMailMemorizzata(casella_);
    // False lets the box itself handle the focus event too.
    return false;
  }

 private:
  QLineEdit* casella_;
};

}  // namespace

void MostraEMailMemorizzata(QLineEdit* casella) {
  casella->setText(LeggiValoreUtente(QStringLiteral("E-Mail"), QString()));
  casella->selectAll();
}

void EMailMemorizzataAlFocus(QLineEdit* casella) { casella->installEventFilter(new FiltroFocus(casella)); }
