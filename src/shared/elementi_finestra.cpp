/*
 * Creates the labels, boxes, lists, buttons and grids of the windows with one common look, and
 * keeps a grid and its recordset on the same row. GrigliaRecordset gives the grid its model and
 * connects the two in both directions. LarghezzeColonne connects to that same model, so it has to
 * be called after the grid has one.
 */
#include "shared/elementi_finestra.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include "controls/boxbase/twips.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/regola_casella.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/form_helpers.h"

namespace {
QFont Carattere() { return QFont(QStringLiteral("Arial"), 9); }
}  // namespace

QLabel* Etichetta(const QString& testo, QWidget* parent, const QString& nome) {
  auto* l = ui::named<QLabel>(parent, nome, testo);
  l->setFont(Carattere());
  return l;
}

QLabel* Riquadro(const QString& nome, QWidget* parent, Qt::Alignment allineamento) {
  auto* l = ui::named<QLabel>(parent, nome);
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
  // The preferred width follows the ten characters set below and not the longest entry, so a long
  // text in the list cannot widen the window.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(10);
  return c;
}

QLineEdit* Casella(const QString& nome, QWidget* parent, int lunghezza, Qt::Alignment allineamento) {
  auto* t = ui::named<QLineEdit>(parent, nome);
  t->setMaxLength(lunghezza);
  t->setAlignment(allineamento | Qt::AlignVCenter);
  t->setFont(Carattere());
  ui::SoloCodicePagina(t);
  return t;
}

QPushButton* Pulsante(const QString& nome, const QString& testo, QWidget* parent) {
  auto* b = ui::named<QPushButton>(parent, nome, testo);
  b->setAutoDefault(false);
  return b;
}

// The view does not take ownership of modello: whoever made it must keep it alive as long as the
// grid uses it.
QTableView* GrigliaRecordset(const QString& nome, QWidget* parent, db::RecordsetModel* modello) {
  auto* g = ui::named<QTableView>(parent, nome);
  g->setModel(modello);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->setDefaultSectionSize(20);
  g->horizontalHeader()->setStretchLastSection(true);
  // The selection model exists only once setModel has run, and setting another model on the grid
  // later would replace it and lose this connection.
  QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                   [modello](const QModelIndex& i) {
                     // The comparison stops the two directions from calling each other for ever: a
                     // row that the recordset is already on is not set again. An invalid index, as
                     // when the selection is emptied, leaves the recordset where it is.
                     if (i.isValid() && modello->currentRow() != i.row()) modello->setCurrentRow(i.row());
                   });
  auto seleziona = [g, modello] {
    const int riga = modello->currentRow();
    // A negative row means that the recordset has no current row, so nothing stays highlighted.
    if (riga < 0) {
      g->selectionModel()->clearSelection();
      return;
    }
    const QModelIndex indice = modello->index(riga, 0);
    g->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    g->scrollTo(indice);
  };
  QObject::connect(modello, &db::RecordsetModel::currentRowChanged, g, seleziona);
  // A reset empties the view's selection, so the recordset's row has to be selected again.
  QObject::connect(modello, &QAbstractItemModel::modelReset, g, seleziona);
  return g;
}

void LarghezzeColonne(QTableView* griglia, const QList<int>& twips) {
  // The grid's minimum width is captured once, before any widening, so that the grid can become
  // narrower again when its contents do. A second call for the same grid would take the widened
  // value as its floor and add a second set of connections.
  auto applica = [griglia, twips, minimo = griglia->minimumWidth()] {
    const QAbstractItemModel* modello = griglia->model();
    if (!modello) return;
    int totale = 0;
    for (int i = 0; i < modello->columnCount(); ++i) {
      // The cast is needed because QTableView makes sizeHintForColumn protected, while the base
      // class has it public.
      const int contenuto = qMax(static_cast<QAbstractItemView*>(griglia)->sizeHintForColumn(i),
                                 griglia->horizontalHeader()->sectionSizeHint(i));
      // Columns beyond the end of the list count as kAlContenuto, so a short list is allowed.
      const int larghezza = qMax(controls::toPixels(twips.value(i, kAlContenuto)), contenuto);
      griglia->setColumnWidth(i, larghezza);
      if (!griglia->isColumnHidden(i)) totale += larghezza;
    }
    QWidget* finestra = griglia->window();
    if (ui::hasOwnFixedWidth(*finestra)) return;  // a window of fixed width keeps its room
    // The scroll bar's width is counted even while the bar is hidden, so that its appearance does
    // not cover part of the last column.
    const int cornice = 2 * griglia->frameWidth() + griglia->verticalScrollBar()->sizeHint().width() +
                        (griglia->verticalHeader()->isHidden() ? 0 : griglia->verticalHeader()->sizeHint().width());
    const QRect schermo = griglia->screen() ? griglia->screen()->availableGeometry() : QRect();
    // Leaves 80 pixels of the screen free. With columns and frame of 1300 on a screen 1280 wide,
    // the grid gets 1200; with no known screen there is no limit.
    const int massimo = schermo.isValid() ? schermo.width() - 80 : totale + cornice;
    const int larghezza = qMax(minimo, qMin(totale + cornice, massimo));
    // Most data changes leave the width as it was, and this avoids laying out and centring the
    // window again for them.
    if (larghezza == griglia->minimumWidth()) return;
    griglia->setMinimumWidth(larghezza);
    // The window grows with its grid: centred again while it is being loaded (its layouts learn
    // the new width only at the next events, so they are told now); once it shows, its fixed frame
    // widens it about its centre.
    if (!finestra->isVisible()) {
      for (QWidget* w = griglia->parentWidget(); w && w != finestra; w = w->parentWidget()) w->updateGeometry();
      if (finestra->layout()) finestra->layout()->activate();
      CentraForm(finestra);
    }
  };
  QObject::connect(griglia->model(), &QAbstractItemModel::modelReset, griglia, applica);
  QObject::connect(griglia->model(), &QAbstractItemModel::dataChanged, griglia, applica);
  // Runs once at once, because a model that is already filled may send no signal.
  applica();
}

// Each button is stored through the pointer in its entry, so the window's variable is set when
// this returns, while parent owns the button.
void AggiungiPulsanti(QBoxLayout* riga, QWidget* parent, std::initializer_list<PulsanteFigura> pulsanti,
                      QSize dimensione) {
  for (const PulsanteFigura& p : pulsanti) {
    *p.pulsante = new ui::PictureButton(QString::fromUtf8(p.nome), QString::fromUtf8(p.immagine), parent);
    (*p.pulsante)->setToolTip(QString::fromUtf8(p.suggerimento));
    (*p.pulsante)->setFixedSize(dimensione);
    riga->addWidget(*p.pulsante);
  }
}
