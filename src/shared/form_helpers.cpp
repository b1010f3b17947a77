#include "shared/form_helpers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "platform/ui/interaction.h"
#include "shared/key_filters.h"

void ImpostaCasella(QLineEdit* casella, const QString& testo) {
  if (testo.size() > casella->maxLength()) casella->setMaxLength(int(testo.size()));
  casella->setText(testo);
}

void CentraForm(QWidget* finestra) {
  if (!finestra) return;
  QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
  if (!schermo) return;
  // A window its code never sized takes its layout's size only when first shown: centre that size.
  if (!finestra->testAttribute(Qt::WA_Resized) && finestra->layout()) finestra->adjustSize();
  const QRect area = schermo->geometry();
  const QSize dim = finestra->frameGeometry().size();
  finestra->move(area.x() + (area.width() - dim.width()) / 2, area.y() + (area.height() - dim.height()) / 2);
}

bool ControllaCampoVuoto(QWidget* controllo, const QString& messaggio) {
  if (!controllo) return true;
  // Qt's boxes name the property "text", the program's own controls "Text".
  QVariant testo = controllo->property("text");
  if (!testo.isValid()) testo = controllo->property("Text");
  if (!testo.toString().isEmpty()) return true;
  ui::service().resetCursor();
  ui::MsgBox(messaggio, ui::vbCritical, QStringLiteral("Verifica dati"));
  ui::service().setFocus(controllo);
  return false;
}

namespace {

class FiltroCasella : public QObject {
 public:
  FiltroCasella(QLineEdit* casella, int (*filtro)(int))
      : QObject(casella), casella_(casella), filtro_(filtro), prima_(casella->text()) {
    casella->installEventFilter(this);
    connect(casella, &QLineEdit::textEdited, this, &FiltroCasella::Modificato);
    // The box's own text: a change signal may still carry the text before a correction.
    connect(casella, &QLineEdit::textChanged, this, [this] { prima_ = casella_->text(); });
  }

  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (oggetto != casella_ || evento->type() != QEvent::KeyPress) return false;
    return FiltraTasto(casella_, static_cast<QKeyEvent*>(evento), filtro_);
  }

 private:
  // The edit put in the text between the parts of the old text it left as they were.
  void Modificato(const QString& testo) {
    const qsizetype lunghezza = std::min(prima_.size(), testo.size());
    qsizetype inizio = 0;
    while (inizio < lunghezza && prima_[inizio] == testo[inizio]) ++inizio;
    qsizetype fine = 0;
    while (fine < lunghezza - inizio && prima_[prima_.size() - 1 - fine] == testo[testo.size() - 1 - fine]) ++fine;
    const QString inserito = testo.mid(inizio, testo.size() - inizio - fine);
    QString tenuto;
    for (QChar c : inserito) {
      const int codice = CodiceTasto(QString(c));
      const int filtrato = filtro_(codice);
      if (filtrato == 0) break;
      tenuto += filtrato == codice ? QString(c) : TestoTasto(filtrato);
    }
    if (tenuto == inserito) return;
    casella_->setText(testo.left(inizio) + tenuto + testo.right(fine));
    casella_->setCursorPosition(int(inizio + tenuto.size()));
  }

  QLineEdit* casella_;
  int (*filtro_)(int);
  QString prima_;
};

}  // namespace

void FiltraCasella(QLineEdit* casella, int (*filtro)(int)) {
  if (casella) new FiltroCasella(casella, filtro);
}

bool FiltraTasto(QLineEdit* casella, const QKeyEvent* tasto, int (*filtro)(int)) {
  if (tasto->text().isEmpty() || tasto->key() == Qt::Key_Backspace) return false;
  // A shortcut (Ctrl+V, Ctrl+C) types nothing itself; Ctrl+Alt is AltGr on some keyboards.
  const Qt::KeyboardModifiers modificatori = tasto->modifiers();
  if ((modificatori & (Qt::ControlModifier | Qt::MetaModifier)) && !(modificatori & Qt::AltModifier)) return false;
  const int codice = CodiceTasto(tasto->text());
  if (codice < 32) return false;
  const int filtrato = filtro(codice);
  if (filtrato == codice) return false;
  if (filtrato != 0) casella->insert(TestoTasto(filtrato));
  return true;
}
