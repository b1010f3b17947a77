#pragma once
// The look-up dialogs of municipalities, foreign states and institutes: a search box with a search
// button, a grid over the table, confirm and cancel. Confirm writes the chosen row's values to the
// result globals; cancel writes nothing.
#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/db/filter.h"

class QLineEdit;
class QTableView;
class QLabel;

namespace db {
class Recordset;
class RecordsetModel;
}  // namespace db
namespace ui {
class PictureButton;
}

// Results of the dialogs, written by confirm only, as each dialog also returns them.
extern QString gCodComune;       // TabComu: "Cod. Istat"
extern QString gDesComune;       // TabComu: name
extern QString gCapComune;       // TabComu: postal code
extern QString gSigProvComune;   // TabComu: province sign
extern QString gCodStatoEstero;  // TabNaz
extern QString gDesStatoEstero;  // TabNaz
extern int gCodIstituto;         // TabIsti
extern QString gDesIstituto;     // TabIsti
// Rows TabComu and TabIsti show when they open; an empty filter shows every row.
extern db::Filter gFiltroRicerca;

class TabRicerca : public QDialog {
  Q_OBJECT
 public:
  struct Aspetto {
    QString nome;           // window name, "TabComu"
    QString titolo;         // caption
    QString etichetta;      // label before the search box
    QString nomeCasella;    // search box
    QString nomeGriglia;    // grid
    QString titoloGriglia;  // grid caption
    QStringList campi;      // fields shown, in column order
    QStringList intestazioni;
  };

  // Runs the opening steps (each failure: the Retry/Cancel box).
  void Carica();
  // The search of the window (search button, Enter in the search box).
  void Cerca();
  // The text the grid shows in a column of its current row; "" without a current row.
  QString TestoColonna(int colonna) const;

 protected:
  TabRicerca(const Aspetto& aspetto, QWidget* parent);
  ~TabRicerca() override;

  virtual db::Recordset& Sorgente() = 0;
  // Opens the source as the window needs it (each step through EseguiConRiprova).
  virtual void ApriSorgente() = 0;
  virtual db::Filter Criterio(const QString& testo) const = 0;
  // Whether an empty search text still runs the find (it meets every row then).
  virtual bool CercaAncheVuoto() const = 0;
  virtual void NessunaCorrispondenza() = 0;
  virtual void NessunaSelezione() = 0;
  virtual void ScriviRisultati() = 0;
  virtual void ChiudiSorgente() {}
  // Whether the opening turns the wait pointer the caller set back to normal.
  virtual bool RipristinaPuntatore() const { return true; }

  void done(int risultato) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Conferma();
  void Esegui(const std::function<void()>& azione);

  QLineEdit* casella_;
  QTableView* griglia_;
  db::RecordsetModel* modello_;
  ui::PictureButton* conferma_;
  ui::PictureButton* annulla_;
  bool chiusa_ = false;
};
