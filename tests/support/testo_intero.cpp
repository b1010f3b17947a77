/*
 * Measures text again with the widget's own font and width and compares it with the room the
 * widget gives it on screen. The message box check finds the box's label and hands it to the label
 * check; the drop-down check opens the list, measures the items and closes it. The widgets must
 * already be shown, and a cut line or item is named in its failure.
 */
#include "support/testo_intero.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextLayout>

namespace test {

void TestoIntero(const QLabel& etichetta, const QWidget& finestra) {
  SCOPED_TRACE(etichetta.text().toStdString());
  ASSERT_TRUE(etichetta.isVisible());
  // mapTo needs `finestra` to be an ancestor of the label.
  const QRect posto(etichetta.mapTo(&finestra, QPoint(0, 0)), etichetta.size());
  EXPECT_TRUE(finestra.rect().contains(posto)) << "label at " << posto.x() << "," << posto.y() << " "
                                               << posto.width() << "x" << posto.height() << " in a window "
                                               << finestra.width() << "x" << finestra.height();
  // A QLabel turns "&" into a shortcut mark only when it has a buddy.
  if (etichetta.buddy()) {
    EXPECT_FALSE(etichetta.text().contains(QLatin1Char('&'))) << "an \"&\" taken for a shortcut key, not shown";
  }
  if (etichetta.textFormat() != Qt::PlainText) {
    EXPECT_FALSE(Qt::mightBeRichText(etichetta.text())) << "text taken for markup, not shown as written";
  }
  const int margine = etichetta.margin();
  const QRect area = etichetta.contentsRect().adjusted(margine, margine, -margine, -margine);
  QTextOption opzione;
  opzione.setWrapMode(etichetta.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  qreal altezza = 0;
  // QTextLayout does not break at "\n", so each line is laid out alone; an empty one still yields
  // one QTextLine and adds its height.
  for (const QString& riga : etichetta.text().split(QLatin1Char('\n'))) {
    QTextLayout impaginato(riga, etichetta.font());
    impaginato.setTextOption(opzione);
    impaginato.beginLayout();
    for (QTextLine linea = impaginato.createLine(); linea.isValid(); linea = impaginato.createLine()) {
      // Wrapping breaks between words only, so a single word wider than the label still exceeds
      // this width.
      linea.setLineWidth(area.width());
      EXPECT_LE(linea.naturalTextWidth(), area.width())
          << "cut: \"" << riga.mid(linea.textStart(), linea.textLength()).toStdString() << "\"";
      altezza += linea.height();
    }
    impaginato.endLayout();
  }
  // Line heights may be fractional while the label's is whole: one pixel is left for rounding.
  EXPECT_LE(altezza, area.height() + 1) << "lines below the label";
}

void VociIntere(QComboBox& lista) {
  SCOPED_TRACE(lista.objectName().toStdString());
  ASSERT_GT(lista.count(), 0);
  lista.showPopup();
  QAbstractItemView* vista = lista.view();
  ASSERT_TRUE(vista->isVisible());
  EXPECT_EQ(vista->font(), lista.font()) << vista->font().toString().toStdString() << " in a box of "
                                         << lista.font().toString().toStdString();
  EXPECT_EQ(vista->textElideMode(), Qt::ElideNone);
  const QFontMetrics metriche(vista->font());
  // The viewport leaves out the frame and a scroll bar, which take room from the items.
  const int dentro = vista->viewport()->width();
  for (int i = 0; i < lista.count(); ++i) {
    const QString testo = lista.itemText(i);
    EXPECT_LE(metriche.horizontalAdvance(testo), dentro) << "cut: \"" << testo.toStdString() << "\"";
  }
  const QWidget* aperta = vista->window();
  EXPECT_TRUE(lista.screen()->availableGeometry().contains(aperta->geometry()))
      << "list at " << aperta->x() << "," << aperta->y() << " " << aperta->width() << "x" << aperta->height();
  lista.hidePopup();
}

void TestoIntero(const QMessageBox& box) {
  // Qt's own object name for the label that holds the message text.
  const auto* testo = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(testo, nullptr);
  TestoIntero(*testo, box);
}

}  // namespace test
