/*
 * Builds the common look of the small list windows on a dialog the caller owns and hands back the
 * widgets the caller needs. Positions are in twips and derive from the one width given. The caller
 * fills the list and connects the buttons; double click and close request are already routed to
 * those buttons, so its handlers on them cover these ways too.
 */
#include "sites/finestre/elenco_modale.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>

#include "controls/boxbase/twips.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/form_helpers.h"

ElencoModale CostruisciElenco(QDialog* finestra, int larghezza, const QString& didascalia, const QString& nomeLista,
                              const QFont& carattere) {
  using controls::toPixels;
  ui::setFixedFrame(*finestra);
  QPalette sfondo = finestra->palette();
  sfondo.setColor(QPalette::Window, QColor(224, 224, 224));
  finestra->setPalette(sfondo);
  finestra->setAutoFillBackground(true);
  // The form's width counts its borders; its height is what the caption, list and buttons need.
  finestra->setFixedSize(toPixels(larghezza - 90), toPixels(5070));
  // With a width of 6585 the list is 6330 wide. The shadow, starting at 165, then ends at 6495,
  // exactly the inner width set above.
  const int lista = larghezza - 255;

  ElencoModale e{};
  e.Label1 = ui::named<QLabel>(finestra, QStringLiteral("Label1"), didascalia);
  e.Label1->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
  e.Label1->setGeometry(toPixels(QRect(120, 90, lista, 300)));

  // Created before the list, so the list is drawn over it. What stays visible is a strip of 45
  // twips on the right and 90 at the bottom.
  auto* ombra = ui::named<QFrame>(finestra, QStringLiteral("Shape1"));
  ombra->setAutoFillBackground(true);
  QPalette grigio = ombra->palette();
  grigio.setColor(QPalette::Window, QColor(128, 128, 128));
  ombra->setPalette(grigio);
  ombra->setGeometry(toPixels(QRect(165, 465, lista, 3855)));

  e.lista = ui::named<QListWidget>(finestra, nomeLista);
  e.lista->setFont(carattere);
  e.lista->setGeometry(toPixels(QRect(120, 420, lista, 3810)));

  // Centres two buttons of 675 with a gap of 90: for 6585 the left one starts at 5055 / 2 = 2527,
  // the right one at 2527 + 765 = 3292.
  const int sinistra = (larghezza - 90 - 2 * 675 - 90) / 2;
  e.cmdSele2 = new ui::PictureButton(QStringLiteral("cmdSele2"), QStringLiteral("imgConferma"), finestra);
  e.cmdSele2->setToolTip(QStringLiteral("Conferma"));
  e.cmdSele2->setGeometry(toPixels(QRect(sinistra, 4380, 675, 585)));
  e.cmdEsci2 = new ui::PictureButton(QStringLiteral("cmdEsci2"), QStringLiteral("imgAnnulla"), finestra);
  e.cmdEsci2->setToolTip(QStringLiteral("Annulla"));
  e.cmdEsci2->setGeometry(toPixels(QRect(sinistra + 765, 4380, 675, 585)));

  QObject::connect(e.lista, &QListWidget::itemDoubleClicked, e.cmdSele2, [b = e.cmdSele2] { b->click(); });
  // The frame's close button, and Esc, are Annulla.
  ui::onCloseRequest(*finestra, [b = e.cmdEsci2] { b->click(); });
  CentraForm(finestra);
  return e;
}
