/*
 * Builds four navigation buttons from a table and ties each to a direction. Costruisci has to come
 * first, because Collega and Abilita use the button pointers it stores, which are null until then.
 */
#include "shared/barra_navigazione.h"

#include <QBoxLayout>

#include "platform/ui/picture_button.h"

namespace {

// Names and pictures, in the order of the directions.
constexpr struct {
  Direzione direzione;
  const char *nome, *immagine;
} kPulsanti[] = {{Direzione::Primo, "cmdFirst", "imgPrimo"},
                 {Direzione::Precedente, "cmdPrevious", "imgDietro"},
                 {Direzione::Successivo, "cmdNext", "imgAvanti"},
                 {Direzione::Ultimo, "cmdLast", "imgUltimo"}};

}  // namespace

void BarraNavigazione::Costruisci(QBoxLayout* riga, QWidget* parent, const Suggerimenti& suggerimenti,
                                  QSize dimensione) {
  // One index serves table, tooltips and pulsanti_, while Pulsante() indexes by the value of
  // Direzione; the table order must therefore match the enum values 0 to 3.
  for (size_t i = 0; i < pulsanti_.size(); ++i) {
    auto* b = new ui::PictureButton(QString::fromLatin1(kPulsanti[i].nome), QString::fromLatin1(kPulsanti[i].immagine),
                                    parent);
    b->setToolTip(QString::fromUtf8(suggerimenti[i]));
    b->setFixedSize(dimensione);
    riga->addWidget(b);
    pulsanti_[i] = b;
  }
}

void BarraNavigazione::Collega(QObject* contesto, const std::function<void(Direzione)>& muovi) {
  // Each call adds connections, so calling twice would run a move twice per click. They end when
  // contesto is destroyed.
  for (size_t i = 0; i < pulsanti_.size(); ++i)
    QObject::connect(pulsanti_[i], &QToolButton::clicked, contesto,
                     [muovi, direzione = kPulsanti[i].direzione] { muovi(direzione); });
}

void BarraNavigazione::Abilita(const std::array<bool, 4>& accesi) {
  for (size_t i = 0; i < pulsanti_.size(); ++i) pulsanti_[i]->setEnabled(accesi[i]);
}
