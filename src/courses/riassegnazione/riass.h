#pragma once
// Riass, "Riassegnazione Corsi": moves one course, or every course, of the current application from
// one site of the operator to another, merged courses included. Its caller has made the checks
// (an application chosen, not printed, with courses; the database exclusive when needed). Moving
// from a component to an occasional site asks for the responsible component (CompoRes) once per
// move. Each move is one transaction: on an error nothing moves and the error is reported instead
// of the completion message.
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class LookupCombo;
class PictureButton;
}  // namespace ui

class Riass : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 23000;
  static const QString kTitolo;  // "Riassegnazione Corsi"

  explicit Riass(QWidget* parent = nullptr);

  void CaricaSediDa();
  void CaricaCorsiSede();
  void CaricaSediA();
  // "Uno": the course chosen in cmbCorso; "Tutti": every course of the list.
  void SpostaCorsi(const QString& modo);

  void cmbSedeDa_Click();
  void OpzCorso_Click();
  void OpzTuttiCorsi_Click();
  void cmdConfer_Click();
  void cmdAnnul_Click();
  void cmdAiuto_Click();

 private:
  void Form_Load();
  void Rifiuta(const QString& messaggio, QWidget* fuoco);

  QLabel *lblDescri_, *Label1_, *Label2_, *lblCombo_;
  ui::LookupCombo *cmbSedeDa_, *cmbCorso_, *cmbSedeA_;
  QRadioButton *OpzTuttiCorsi_, *OpzCorso_;
  QPushButton *cmdConfer_, *cmdAnnul_;
  ui::PictureButton* cmdAiuto_;
};
