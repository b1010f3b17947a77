#pragma once
// frmComposizioneATS, "Sezione A.5 - Composizione ATS": the members of the current application's
// temporary association, the lead member first. Aggiungi takes a company from the register picker
// and its accredited site from the site picker; Elimina removes the selected member row. Every
// change is written at once; an application printed in final form opens read-only. The two site
// buttons are built hidden, as the window has always had them, and work through their handlers.
#include <QDialog>
#include <optional>

#include "operator/membri_ats.h"

class QLabel;
class QPushButton;
class QTableView;
namespace db {
class Recordset;
class RecordsetModel;
}  // namespace db
namespace ui {
class PictureButton;
}

class FrmComposizioneATS : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 2500;

  explicit FrmComposizioneATS(QWidget* parent = nullptr);
  ~FrmComposizioneATS() override;

  void Mostra();

  // Binds the grid again to the application's members, in their order.
  void AggiornaGriglia();
  // Gives the member group / code the site `sede` ("" takes it away): the selected row when it is
  // that member's, else the member's first row.
  void ImpostaSedeAccreditata(const QString& gruppo, const QString& codice, const QString& sede);

  void cmdAggiungiEnte_Click();
  void cmdCancellaEnte_Click();
  void cmdSedeAccreditata_Click();
  void cmdRimuoviSede_Click();
  void cmdAiuto_Click();
  void cmdEsci_Click();

  // Routines of the window that nothing calls.
  // The application's courses: when there are any, the message that the sheet cannot be deleted.
  int ControllaCorsiCollegati();
  // The lead member is missing: its message, and False.
  bool ControllaCapofila();
  void Aggiorna() { AggiornaGriglia(); }
  int Nessuno() const { return 0; }
  // Two blanks before a number below 10.
  static QString Formatta(int numero);

  // The member row selected in the grid, as its cells show it.
  std::optional<MembroATS> membroSelezionato() const;

  // Only Esci leaves the window.
  void reject() override {}

 private:
  void Costruisci();
  void Form_Load();
  void RileggiMembri();
  static db::Recordset& rsQryATSAtt();

  QLabel *lblGrOpePres_, *lblOpePres_, *lblDenOpePres_, *lblProposta_;
  QTableView* grdATSAtt_;
  db::RecordsetModel* modello_;
  QPushButton *cmdAggiungiEnte_, *cmdCancellaEnte_, *cmdSedeAccreditata_, *cmdRimuoviSede_;
  ui::PictureButton *cmdAiuto_, *cmdEsci_;
};

// The operator sheet's ATS button, once the lead member is there: the window modally, on the
// members as they are now.
void MostraComposizioneATS(QWidget* parent);

// The site picker in its ATS mode for the member group / code: its answer, the component's code,
// "0" for none, "" when nothing was chosen (as gComponenteATS).
QString ScegliSedeATS(const QString& gruppo, const QString& codice, QWidget* parent);
// "E' necessario indicare la sede accreditata.", an empty line, "Inserimento annullato.".
void MsgSedeNonIndicata();
