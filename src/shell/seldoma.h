#pragma once
// "Selezione Domanda": chooses the application to work on among the operator's, creates one
// through the application-number window and deletes one that was not printed in final form.
#include <QDialog>

class QComboBox;
class QTableView;
class QWidget;
namespace db {
class RecordsetModel;
}

class Seldoma : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 1500;
  // Loads the window: the operator list from the register, the grid on the current operator.
  explicit Seldoma(QWidget* parent = nullptr);
  ~Seldoma() override;

  // Selecting an operator item (also from code): takes the operator, refreshes the grid.
  void cmbOpe_Click();
  void cmdConfer_Click();
  void cmdAnnul_Click();
  void cmdInserisci_Click();
  void cmdElimina_Click();
  void AggiornaGriglia();

  // The operator taken from the list.
  QString gruppo() const { return gruppo_; }
  qint64 codice() const { return codice_; }
  QString denominazione() const { return denominazione_; }
  // The highlighted application's number, 0 when no row is highlighted.
  int numeroEvidenziato() const;

 protected:
  bool event(QEvent* evento) override;

 private:
  void Form_Load();
  void CaricaOperatori();
  void Attesa(bool attiva);
  bool StampataEvidenziata() const;

  QComboBox* cmbOpe_;
  QTableView* grdDomande_;
  db::RecordsetModel* modello_;
  QWidget* panelAttesa_;
  QString gruppo_;
  qint64 codice_ = 0;
  QString denominazione_;
};
