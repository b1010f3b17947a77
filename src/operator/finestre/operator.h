#pragma once
// "Sezione A - Operatore": the operator sheet of the current application. It shows the operator
// block of the application's row of QryDomande on three tabs (identification and legal
// representative; bank account, chamber of commerce and the hidden equal-opportunity referent; the
// previous application, a tab the user cannot open), checks it and writes it back into the
// application row and the operator's register row. An application printed in final form opens
// read-only. The legal-seat button opens FrmSedeLeg. chkATS declares the application presented by
// a temporary association (ATS): unticking it removes the members at once, after a question;
// CmdATS makes sure the lead member is there, then opens the composition.
#include <QDialog>
#include <QList>

#include "operator/regole_operatore.h"
#include "operator/salva_operatore.h"
#include "operator/valori_operatore.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Velbox;
namespace db {
class Recordset;
}
namespace ui {
class LookupCombo;
class PictureButton;
}  // namespace ui

class Operator : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 2000;
  static const QString kTitolo;  // "Sezione 1 - Operatore"

  // Builds the window and loads the application gNumDoma. Without its row the window says so and
  // is not ready; a database error while loading ends the program after its message.
  explicit Operator(QWidget* parent = nullptr);
  ~Operator() override;

  // Shows the sheet modally and returns when it has closed; a sheet that found no row is not shown.
  void Mostra();
  bool pronta() const { return !chiudiAdAttivazione_; }

  // What the sheet shows now.
  ValoriOperatore Valori() const;

  // The window's events.
  void SSTab1_Click();
  void cmdAiuto_Click();
  void cmdSalva_Click();
  void cmdEsci_Click();
  void cmdSedeLeg_Click();
  void cmdComuNasc_Click();
  void cmdStatoEstero_Click();
  // The ATS switch and button (operator_ats.cpp).
  void chkATS_Click();
  void CmdATS_Click();
  // Validates and, when every rule holds, saves; the validation's message otherwise.
  bool ControllaESalva();

  // Only Esci leaves the sheet.
  void reject() override {}

 protected:
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  // Layout (operator_schede.cpp).
  void Costruisci();
  QWidget* SchedaA1A2();
  QWidget* SchedaA3A4();
  QWidget* SchedaPrecedente();
  QWidget* BarraPulsanti();

  // Loading and fields (operator_campi.cpp).
  void Form_Load();
  void IniCombo();
  void CaricaOperatore();
  void SelezionaVoce(ui::LookupCombo* lista, const QString& testo, bool& mancante);
  void FiltriCaselle();
  void txtcomleg_GotFocus();
  void txtcomleg_LostFocus();
  void txtcomleg_Change();
  void AbilitaProvLeg(bool abilita);

  // The lead member: its site through the site picker, then its row; false when none was written.
  bool InserisciCapofila();

  // Saving and leaving (operator.cpp).
  void SalvaOperatore();
  void MostraErrore(const ErroreVerifica& errore);
  void PulsantiModifica();
  void PulsantiSolaLettura();
  void AbilitaCampi(bool abilita);
  void Chiudi();

  db::Recordset& rsQryDomande() const;

  QList<qint64> IdAteco;
  // A stored type or activity that its table lacks: the list shows its empty item, and while it
  // does the sheet keeps the stored code ("" and 0: none), so an untouched sheet is unchanged.
  QString tipoOperMemorizzato_;
  qint64 attEconoMemorizzata_ = 0;
  IntestazioneDomanda intestazione_;
  QString luogoIngresso_;
  bool ricontrolla_ = false;
  bool chiudiAdAttivazione_ = false;
  bool chiusa_ = false;
  int contestoAiuto_ = kContestoAiuto;

  QTabWidget* SSTab1_;
  // Tab 0.
  QLabel *lblGrOpe_, *lblOpe_, *lblCodFisc_;
  ui::LookupCombo *cmbTOper_, *cmbCorrispondenza_;
  QLineEdit* txtDenomi_;
  QLineEdit *txtLegNome_, *txtcomleg_, *txtProvLeg_, *txtGGLeg_, *txtMMLeg_, *txtAALeg_;
  QPushButton *cmdComuNasc_, *cmdStatoEstero_;
  // Tab 1.
  Velbox *txtIntCC_, *txtDesBanca_, *txtContAge_, *txtIndirAge_, *txtNumCC_, *txtContIBAN_;
  Velbox *txtContABI_, *txtContCAB_, *txtContCIN_;
  QLineEdit *txtProvCC_, *txtCodCC_, *txtAnnCC_;
  ui::LookupCombo* cmbAEco_;
  Velbox *txtNominativoReferente_, *txtCodFiscaleReferente_;
  // Tab 2.
  QLineEdit *txtDomPrece_, *txtGGPrece_, *txtMMPrece_, *txtAAPrece_, *txtDirettiva_, *txtAnnoDirettiva_;
  ui::LookupCombo* CmbProv_;
  // Below the tabs.
  QCheckBox* chkATS_;
  ui::PictureButton *cmdAiuto_, *CmdATS_, *cmdSedeLeg_, *cmdSalva_, *cmdEsci_;
};

// The main window's operator button: the sheet of the current application, modally.
void MostraOperator(QWidget* parent);
