#pragma once
// "Compilazione File di stampa": the print window. Shown modally, once it is on screen it runs one
// print run, reports "Stampa effettuata." and closes itself; the user cannot close it meanwhile.
// The run is chosen by gTipoStampa: "BOZZA" and "ORIGINALE" the full print, "BOZZA CORSO" the
// print of one course, any other word nothing. Errors of the run follow EseguiPassoFinestra.
#include <QDialog>
#include <functional>

#include "printing/sessione_stampa.h"

class QLabel;
class QPushButton;

// The runs the window can start; an empty one prints nothing.
struct CorseStampa {
  std::function<void(SessioneStampa&)> tutto;    // "BOZZA", "ORIGINALE"
  std::function<void(SessioneStampa&)> unCorso;  // "BOZZA CORSO"
};

// Shows the print window modally with those runs; true when its print went out whole. A window
// that cannot load (the application's row is gone) shows "Errore generico" and prints nothing.
bool MostraStampa(const CorseStampa& corse, const UsciteStampa& uscite = {}, QWidget* parent = nullptr);

// "ver. " and the program's major, minor and revision numbers.
QString TestoVersioneStampa();

class ViewStam : public QDialog, public AvanzamentoStampa {
  Q_OBJECT
 public:
  // Loads the window: the caption of what is compiled, the date and version texts, and NumDoma
  // of the current application (gFiltroOpe) from Installazione; a missing row is the recordset's
  // error, to the caller.
  explicit ViewStam(CorseStampa corse, UsciteStampa uscite = {}, QWidget* parent = nullptr);
  ~ViewStam() override;

  // The activation: runs the print once, then closes the window. The first showing calls it.
  void Esegui();

  // True once the run has ended and every page reached the printer or its file without an error.
  bool stampaCompleta() const { return completa_; }
  const QString& numDomaTesto() const { return numDoma_; }
  const QString& dataTesto() const { return data_; }
  void MostraPagina(int numero) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Annulla();

  CorseStampa corse_;
  UsciteStampa uscite_;
  QString numDoma_;
  QString data_;
  QString versione_;
  SessioneStampa* sessione_ = nullptr;
  bool avviata_ = false;
  bool finita_ = false;
  bool completa_ = false;
  QLabel* lblPag_;
};
