#pragma once
// frmElencoAziende, "Elenco Operatori": picks one company of the register Operatori (groups A to
// D), narrowed by group and found by name, fiscal code or VAT number. Conferma hands the grid's
// current row back through the results below and closes; Annulla clears them and closes. The
// caller sets gChiamante first: "frmComposizioneATS" for a member of the association; the mode
// "frmAziendeInteressate", which no caller sets, refuses group A and companies already paired with
// the application's operator.
#include <QDialog>

#include "operator/elenco_aziende.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class Recordset;
class RecordsetModel;
}  // namespace db

// The company chosen, as the grid showed it; gGrupOpeAzienda "" when none was.
extern QString gGrupOpeAzienda;
extern QString gOperatoreAzienda;
extern QString gDenominazioneAzienda;
extern QString gTipoOperAzienda;
extern QString gCodFiscAzienda;
extern QString gPartitaIVAAzienda;
extern QString gProgrSedeLegAzienda;

class FrmElencoAziende : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoATS = 2500;
  static constexpr int kContestoAltro = 16000;

  explicit FrmElencoAziende(QWidget* parent = nullptr);
  ~FrmElencoAziende() override;

  void Mostra();

  void optGruppo_Click(const QString& gruppo);  // "" for optTutti
  void cmdCerca_Click();
  void cmdCercaCod_Click();
  void cmdCercaPartitaIVA_Click();
  void cmdConferma_Click();
  void cmdAnnulla_Click();
  // One search step from the row after the current one, wrapping to the top; the current row
  // stays when no row matches.
  void CercaOperatore(const db::Filter& criterio);
  // The dormant mode's check: false, after its message and with the results cleared, when the
  // company is already paired with the application's operator.
  bool ControllaAziendaSelezionata();

  // Only Conferma and Annulla leave the window.
  void reject() override {}

 private:
  void Costruisci();
  void Form_Load();
  void Cerca(RicercaAzienda ricerca, const QLineEdit* casella);
  bool RegistroVuoto();
  void Chiudi(int risultato);
  static db::Recordset& rsOperatori();

  QLineEdit *txtRicOper_, *txtRicCod_, *txtRicPartitaIVA_;
  QPushButton* optTutti_ = nullptr;
  QTableView* grdOper_;
  db::RecordsetModel* modello_;
  bool chiusa_ = false;
};
