#pragma once
// "Sede Legale": the operator's legal seat (its component of kind "SL" in QryCompo). Name,
// municipality and address come from the register and are only shown; CAP, telephone, fax,
// e-mail address and reference person are edited and saved. It stays editable after the final
// print; only the dormant flag gOperatoreStampato opens it read-only. Showing the seat makes it
// gSedeInteressata.
#include <QDialog>

#include "operator/sede_legale.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
namespace db {
class Recordset;
}
namespace ui {
class PictureButton;
}

class FrmSedeLeg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 2000;

  // Builds the window and shows the legal seat of gGrOpe / gOper; without one it says so and is
  // not ready.
  explicit FrmSedeLeg(QWidget* parent = nullptr);

  void Mostra();
  bool pronta() const { return pronta_; }

  ValoriSedeLegale Valori() const;

  void cmdAiuto_Click();
  void cmdSalva_Click();
  void cmdEsci_Click();
  bool ControllaESalva();

  // Only Esci leaves the window.
  void reject() override {}

 protected:
  bool event(QEvent* evento) override;

 private:
  void Costruisci();
  void Form_Load();
  void MostraSedeLegale();
  bool VerificaSedeLegale();
  void SalvaSedeLegale();
  void txtComDes_Change();
  void PulsantiModifica();
  void PulsantiSolaLettura();
  void AbilitaCampi(bool abilita);
  void Chiudi(bool azzeraFiltro = true);

  static db::Recordset& rsQryCompo();

  bool pronta_ = false;
  QLabel *lblGrOpe_, *lblOpe_, *lblDenOpe_;
  QLabel *lblComponente_, *lblCodComune_, *lblProv_;
  QPlainTextEdit* txtDenominazione_;
  QLineEdit *txtComDes_, *txtCap_, *txtIndirizzo_, *txtTel_, *txtFax_, *txtPostaElettronica_, *txtRiferimento_;
  ui::PictureButton *cmdAiuto_, *cmdSalva_, *cmdEsci_;
};

// The operator sheet's legal-seat button: the window modally, when the operator has a legal seat.
void MostraFrmSedeLeg(QWidget* parent);
