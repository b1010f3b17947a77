/*
 * Builds widgets as children of the given window, which therefore owns them, while placing them in
 * a layout is left to the caller. A command's button and label share one action and its enabled
 * state. The operator frame copies the globals into its labels when built, so a later change of
 * operator does not show in it.
 */
#include "transmission/voci_finestra.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/click_label.h"
#include "platform/ui/picture_button.h"
#include "shared/contesto.h"

ui::PictureButton* PulsanteConEtichetta(QWidget* finestra, const QString& nome, const QString& immagine,
                                        const QString& etichetta, const QString& testo,
                                        const std::function<void()>& azione, const QString& disabilitata) {
  auto* p = new ui::PictureButton(finestra);
  p->setObjectName(nome);
  p->setPictures(immagine, disabilitata);
  p->setFixedSize(44, 42);
  auto* l = new ui::ClickLabel(etichetta, testo, finestra);
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(9);
  l->setFont(f);
  l->setWordWrap(true);
  ui::setLabelColor(l, ui::kLabelNormal);
  p->setTwinLabel(l);
  // The window is the context of both connections, so an action that captured it is no longer
  // called once it is destroyed.
  QObject::connect(p, &QToolButton::clicked, finestra, azione);
  QObject::connect(l, &ui::ClickLabel::clicked, finestra, [p, azione] {
    if (p->isEnabled()) azione();  // the label of a command not available does nothing
  });
  return p;
}

QGroupBox* RiquadroOperatore(QWidget* finestra) {
  auto* riquadro = new QGroupBox(QStringLiteral(" Operatore selezionato"), finestra);
  riquadro->setObjectName(QStringLiteral("fraOperatore"));
  auto* h = new QHBoxLayout(riquadro);
  // Not "lbl" names: the hover effect leaves them alone.
  const std::pair<const char*, QString> valori[] = {
      {"txtGrOpe", gGrOpe}, {"txtOpe", gOper}, {"txtDenOpe", gDenominazioneOP}};
  for (const auto& [nome, testo] : valori) {
    auto* l = new QLabel(testo, riquadro);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Compares pointers, not text, which works because nome is the very pointer stored in the
    // array. The third label, the name, gets stretch 1 and takes the spare width; group and code
    // get 0.
    h->addWidget(l, nome == valori[2].first ? 1 : 0);
  }
  return riquadro;
}
