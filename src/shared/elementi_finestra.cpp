#include "shared/elementi_finestra.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"

namespace {
QFont Carattere() { return QFont(QStringLiteral("Arial"), 9); }
}  // namespace

QLabel* Etichetta(const QString& testo, QWidget* parent, const QString& nome) {
  auto* l = Crea<QLabel>(nome, parent, testo);
  l->setFont(Carattere());
  return l;
}

QLabel* Riquadro(const QString& nome, QWidget* parent, Qt::Alignment allineamento) {
  auto* l = Crea<QLabel>(nome, parent);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAutoFillBackground(true);
  l->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 3px; }"));
  l->setAlignment(allineamento | Qt::AlignVCenter);
  l->setMinimumHeight(20);
  return l;
}

ui::LookupCombo* NuovaLista(const QString& nome, QWidget* parent) {
  auto* c = new ui::LookupCombo(nome, parent);
  c->setFont(Carattere());
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(10);
  return c;
}

QLineEdit* Casella(const QString& nome, QWidget* parent, int lunghezza, Qt::Alignment allineamento) {
  auto* t = Crea<QLineEdit>(nome, parent);
  t->setMaxLength(lunghezza);
  t->setAlignment(allineamento | Qt::AlignVCenter);
  t->setFont(Carattere());
  return t;
}

void AggiungiPulsanti(QBoxLayout* riga, QWidget* parent, std::initializer_list<PulsanteFigura> pulsanti,
                      QSize dimensione) {
  for (const PulsanteFigura& p : pulsanti) {
    *p.pulsante = new ui::PictureButton(QString::fromUtf8(p.nome), QString::fromUtf8(p.immagine), parent);
    (*p.pulsante)->setToolTip(QString::fromUtf8(p.suggerimento));
    (*p.pulsante)->setFixedSize(dimensione);
    riga->addWidget(*p.pulsante);
  }
}
