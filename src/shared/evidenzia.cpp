/*
 * Highlights the label under the mouse and returns the others to normal. AttivaEvidenzia installs
 * one event filter on a window and on the buttons and labels it has at that moment, so it must run
 * after they are created. The filter turns mouse events into calls of EvidenziaEtichetta, which
 * changes the labels according to the three global options.
 */
#include "shared/evidenzia.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "shared/registro_utente.h"

bool gOptCambia = true;
bool gOptAumenta = false;
bool gOptSottolinea = false;

namespace {

// Any number other than zero is on, so "0.5" counts as on, while text that is not a number is off.
bool OpzioneAccesa(const QString& chiave, const QString& predefinito) {
  bool numero = false;
  const double valore = LeggiValoreUtente(chiave, predefinito).trimmed().toDouble(&numero);
  return numero && valore != 0;
}

void ImpostaAspetto(QLabel* etichetta, bool evidenziata) {
  if (gOptCambia) ui::setLabelColor(etichetta, evidenziata ? ui::kLabelHighlight : ui::kLabelNormal);
  if (gOptAumenta || gOptSottolinea) {
    // Works on a copy of the label's present font, so its face, its size and the attribute whose
    // option is off are kept.
    QFont font = etichetta->font();
    if (gOptAumenta) font.setBold(evidenziata);
    if (gOptSottolinea) font.setUnderline(evidenziata);
    etichetta->setFont(font);
  }
}

// Turns the mouse moves of one window's buttons, labels and background into hover calls.
class FiltroEvidenzia : public QObject {
 public:
  // The window is the filter's parent, so the filter is destroyed with it and finestra_ needs no
  // check.
  explicit FiltroEvidenzia(QWidget* finestra) : QObject(finestra), finestra_(finestra) {}

  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // Every path returns false, so the event still reaches its control and clicks and tooltips go
    // on working.
    if (evento->type() != QEvent::MouseMove && evento->type() != QEvent::Enter) return false;
    if (auto* pulsante = qobject_cast<ui::PictureButton*>(oggetto)) {
      if (pulsante->twinLabel()) EvidenziaEtichetta(pulsante->twinLabel()->objectName(), finestra_, pulsante);
    } else if (auto* etichetta = qobject_cast<QLabel*>(oggetto)) {
      EvidenziaEtichetta(etichetta->objectName(), finestra_, nullptr);
    } else if (oggetto == finestra_) {
      // An empty name equals no label that begins with "lbl", so this call resets them all.
      EvidenziaEtichetta(QString(), finestra_, nullptr);
    }
    return false;
  }

 private:
  QWidget* finestra_;
};

}  // namespace

void LeggiOpzioniEvidenzia() {
  gOptSottolinea = OpzioneAccesa(QStringLiteral("OptSottolinea"), QStringLiteral("0"));
  gOptAumenta = OpzioneAccesa(QStringLiteral("OptAumenta"), QStringLiteral("0"));
  gOptCambia = OpzioneAccesa(QStringLiteral("OptCambia"), QStringLiteral("1"));
}

void EvidenziaEtichetta(const QString& nomeEtichetta, QWidget* finestra, QAbstractButton* pulsante) {
  if (!gOptCambia && !gOptAumenta && !gOptSottolinea) return;
  if (!finestra) return;
  // The button gets the hover cursor back only if its label is found below and is not grey; over a
  // function that is not available it keeps the ordinary one.
  if (pulsante) pulsante->unsetCursor();
  const QList<QLabel*> etichette = finestra->findChildren<QLabel*>();
  for (QLabel* etichetta : etichette) {
    if (!etichetta->objectName().startsWith(QStringLiteral("lbl"), Qt::CaseInsensitive)) continue;
    if (ui::labelColor(etichetta) == ui::kLabelDisabled) continue;
    // The name must match in exact letter case, although the "lbl" prefix is accepted in any.
    if (etichetta->objectName() == nomeEtichetta) {
      ImpostaAspetto(etichetta, true);
      etichetta->setCursor(ui::PictureStore::hoverCursor());
      if (pulsante) pulsante->setCursor(ui::PictureStore::hoverCursor());
    } else {
      ImpostaAspetto(etichetta, false);
      etichetta->unsetCursor();
    }
  }
}

void AttivaEvidenzia(QWidget* finestra) {
  auto* filtro = new FiltroEvidenzia(finestra);
  // Without tracking Qt reports mouse moves only while a mouse button is held down.
  finestra->setMouseTracking(true);
  finestra->installEventFilter(filtro);
  for (ui::PictureButton* pulsante : finestra->findChildren<ui::PictureButton*>()) {
    pulsante->setMouseTracking(true);
    pulsante->setAttribute(Qt::WA_NoMousePropagation);  // the window below would reset at once
    pulsante->installEventFilter(filtro);
  }
  for (QLabel* etichetta : finestra->findChildren<QLabel*>()) {
    if (!etichetta->objectName().startsWith(QStringLiteral("lbl"), Qt::CaseInsensitive)) continue;
    etichetta->setMouseTracking(true);
    etichetta->setAttribute(Qt::WA_NoMousePropagation);
    etichetta->installEventFilter(filtro);
  }
}
