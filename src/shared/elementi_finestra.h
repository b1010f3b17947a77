#pragma once
// Building blocks of the section windows: controls made with their names (ui::named), in the
// windows' own font (Arial 9), and a row of picture buttons.
#include <QList>
#include <QSize>
#include <QString>
#include <Qt>
#include <initializer_list>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
namespace db {
class RecordsetModel;
}
namespace ui {
class LookupCombo;
class PictureButton;
}  // namespace ui

QLabel* Etichetta(const QString& testo, QWidget* parent, const QString& nome = QString());
// A value shown on a sunken white panel.
QLabel* Riquadro(const QString& nome, QWidget* parent, Qt::Alignment allineamento);
// A drop-down list.
ui::LookupCombo* NuovaLista(const QString& nome, QWidget* parent);
// A text box with its typing limit and alignment, taking only characters of the code page.
QLineEdit* Casella(const QString& nome, QWidget* parent, int lunghezza, Qt::Alignment allineamento = Qt::AlignLeft);

// A push button with its caption that Enter in a text box of the window never presses.
QPushButton* Pulsante(const QString& nome, const QString& testo, QWidget* parent);

// A grid over a recordset's model: whole rows, one at a time, nothing typed into its cells. The
// row the user selects becomes the recordset's current row, and a move of the recordset (a find,
// a filter) selects its row in the grid.
QTableView* GrigliaRecordset(const QString& nome, QWidget* parent, db::RecordsetModel* modello);

// The widths of a grid's columns, in order: twips as a window's design gives them, or
// kAlContenuto; either way never narrower than the column's caption and the widest text it shows
// (the design's widths were drawn for a smaller face). They hold when the grid is bound again or
// refreshed (a reset of its model puts a view's columns back to their default). Unless its window
// has a fixed width of its own, the grid is at least as wide as its columns (up to the screen), so
// that no column hides behind a sideways scroll, and a shown window widens with it.
constexpr int kAlContenuto = 0;
void LarghezzeColonne(QTableView* griglia, const QList<int>& twips);

// One picture button of a row: where the window keeps it, its name, picture and tooltip.
struct PulsanteFigura {
  ui::PictureButton** pulsante;
  const char *nome, *immagine, *suggerimento;  // UTF-8
};
// The buttons, left to right, at the end of the row, all of one size.
void AggiungiPulsanti(QBoxLayout* riga, QWidget* parent, std::initializer_list<PulsanteFigura> pulsanti,
                      QSize dimensione = QSize(44, 42));
