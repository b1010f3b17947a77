#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/window_requests.h"
#include "shared/elementi_finestra.h"

namespace {

// A window of fixed frame but no size of its own widens with its grid while it shows: a longer text
// arriving in a row leaves no column behind a sideways scroll. A window whose own size is fixed
// keeps it.
TEST(LarghezzeColonne, AGridWidensItsShownWindowUnlessTheWindowsOwnSizeIsFixed) {
  for (const bool dimensioneFissa : {false, true}) {
    SCOPED_TRACE(dimensioneFissa);
    QDialog finestra;
    ui::setFixedFrame(finestra);
    auto* griglia = new QTableView(&finestra);
    (new QVBoxLayout(&finestra))->addWidget(griglia);
    QStandardItemModel modello(1, 2);
    modello.setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Denominazione")});
    modello.setData(modello.index(0, 0), QStringLiteral("101"));
    modello.setData(modello.index(0, 1), QStringLiteral("BREVE"));
    griglia->setModel(&modello);
    griglia->setMinimumWidth(200);
    LarghezzeColonne(griglia, {});
    if (dimensioneFissa) finestra.setFixedSize(300, 200);
    finestra.show();
    const QSize aperta = finestra.size();

    const QString lungo = QStringLiteral("OFFICINE MECCANICHE ROCCAFORTE E VALDORA SPA");
    modello.setData(modello.index(0, 1), lungo);
    QApplication::processEvents();
    if (dimensioneFissa) {
      EXPECT_EQ(finestra.size(), aperta);
      continue;
    }
    EXPECT_GE(griglia->columnWidth(1), griglia->fontMetrics().horizontalAdvance(lungo));
    EXPECT_LE(griglia->columnWidth(0) + griglia->columnWidth(1), griglia->viewport()->width());
    EXPECT_FALSE(griglia->horizontalScrollBar()->isVisible());
    EXPECT_GT(finestra.width(), aperta.width());
  }
}

}  // namespace
