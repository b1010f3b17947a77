#pragma once
// SelComp, "Selezione SEDE INTERESSATA": the modal site picker, in the mode its caller set in
// gChiamante before opening it.
// - "Main": the operator's components, then its occasional sites; a site with courses is offered
//   first. Conferma writes the chosen site's globals and opens, over the picker, the course window
//   (destination "frmCorsi", through the AperturaCorsi the caller passed) or checks the site's
//   handicap sheets ("frmHandi"); the picker stays open for another site until Annulla.
// - "frmComposizioneATS": an empty row, then the accredited components of the ATS member
//   gGrupOpeATS / gOperatoreATS; Conferma gives gComponenteATS ("0" for the empty row) and closes,
//   unless the application already holds that member with that component.
// Any other mode offers nothing: the picker closes at once and no global changes.
#include <QDialog>
#include <optional>

#include "sites/elenco_sedi.h"

class AperturaCorsi;
class QLabel;
namespace ui {
class LookupCombo;
class PictureButton;
}

class SelComp : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoCorsi = 22000;
  static constexpr int kContestoHandi = 22500;
  static constexpr int kContestoATS = 2500;
  static const QString kTitolo;  // "Selezione SEDE INTERESSATA"

  // Builds the list for the mode in gChiamante. `corsi` opens the course window in mode "Main".
  explicit SelComp(AperturaCorsi* corsi = nullptr, QWidget* parent = nullptr);

  // Shows the picker modally and returns when it has closed; a picker with nothing to offer does
  // not show itself.
  void Mostra();
  bool pronta() const { return pronta_; }

  void cmdConfer_Click();
  void cmdAnnul_Click();

  // Mode "Main": the site of the last Conferma. ATS mode: the answer, as in gComponenteATS.
  const std::optional<VoceSede>& sedeScelta() const { return sedeScelta_; }
  const QString& componenteATS() const { return componenteATS_; }

 protected:
  bool event(QEvent* evento) override;

 private:
  enum class Modo { Nessuno, Main, ATS };
  void CaricaMain();
  void CaricaATS();
  void ConfermaMain();
  void ConfermaATS();
  void SchedeHandicap();
  bool ControllaAziendaDoppia();

  AperturaCorsi* corsi_;
  Modo modo_ = Modo::Nessuno;
  QString destinazione_;
  bool pronta_ = false;
  std::optional<VoceSede> sedeScelta_;
  QString componenteATS_;
  QLabel* lblDescri_;
  ui::LookupCombo* cmbCompo_;
  ui::PictureButton* cmdConfer_;
  ui::PictureButton* cmdAnnul_;
};
