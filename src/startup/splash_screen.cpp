/*
 * Builds the fixed-size start-up window, with the program name in the middle and the year and
 * version along the bottom, and turns the build's version string into the three-number text shown
 * there.
 */
#include "startup/splash_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shared/form_helpers.h"

#ifndef VESTRAMIL_VERSIONE
// Used only when the build does not define the version itself.
#define VESTRAMIL_VERSIONE "1.0.0"
#endif

QString TestoVersioneSplash() {
  const QStringList parti = QStringLiteral(VESTRAMIL_VERSIONE).split(QLatin1Char('.'));
  QStringList numeri;
  for (int i = 0; i < 3; ++i) numeri << QString::number(i < parti.size() ? parti[i].toInt() : 0);
  return QStringLiteral("Ver. ") + numeri.join(QLatin1Char('.'));
}

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashScreen"));
  setCursor(Qt::WaitCursor);
  // Its own labels only: a box opened over the splash keeps its own colours.
  setStyleSheet(QStringLiteral("SplashScreen { background-color: #1F4E79; } SplashScreen > QLabel { color: white; }"));
  // A QWidget subclass does not paint a style sheet background on its own; without this attribute
  // the blue would be missing.
  setAttribute(Qt::WA_StyledBackground);
  auto* titolo = new QLabel(QStringLiteral("VESTRAMIL"), this);
  titolo->setAlignment(Qt::AlignCenter);
  titolo->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold;"));
  auto* anno = new QLabel(QStringLiteral("2012"), this);
  anno->setObjectName(QStringLiteral("lblAnno"));
  lblVer_ = new QLabel(TestoVersioneSplash(), this);
  lblVer_->setObjectName(QStringLiteral("lblVer"));
  auto* piede = new QHBoxLayout;
  piede->addWidget(anno);
  piede->addStretch();
  piede->addWidget(lblVer_);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(titolo);
  layout->addStretch();
  layout->addLayout(piede);
  resize(469, 250);
  // Centred after the resize, as the position depends on the final size.
  CentraForm(this);
}
