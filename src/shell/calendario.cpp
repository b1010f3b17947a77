#include "shell/calendario.h"

#include <QCalendarWidget>
#include <QFontMetricsF>
#include <QStyle>
#include <QTableView>
#include <QtMath>

#include "platform/ui/named_widget.h"

namespace {

constexpr int kLarghezza = 250, kAltezza = 170;  // the design's, in pixels

// The width the month's columns need: its first row holds the days' names; each cell gives its
// column's grid line, keeps a margin either side and cuts a name wider than the rest, by a fraction
// of a pixel too.
int LarghezzaColonne(const QTableView& vista) {
  const QAbstractItemModel* modello = vista.model();
  if (!modello) return 0;
  const int attorno = 2 * (vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1) +
                      (vista.showGrid() ? 1 : 0);
  qreal nome = 0;
  for (int c = 0; c < modello->columnCount(); ++c) {
    const QModelIndex cella = modello->index(0, c);
    const QVariant carattere = cella.data(Qt::FontRole);
    const QFontMetricsF misura(carattere.isValid() ? carattere.value<QFont>() : vista.font());
    nome = qMax(nome, misura.horizontalAdvance(cella.data().toString()));
  }
  return modello->columnCount() * (qCeil(nome) + attorno) + 2 * vista.frameWidth();
}

}  // namespace

QCalendarWidget* NuovoCalendario(QWidget* parent) {
  auto* calendario = ui::named<QCalendarWidget>(parent, QStringLiteral("calendario"));
  calendario->setGridVisible(true);
  int larghezza = kLarghezza;
  if (const auto* vista = calendario->findChild<QTableView*>())
    larghezza = qMax(larghezza, LarghezzaColonne(*vista));
  calendario->setFixedSize(larghezza, kAltezza);
  return calendario;
}
