#pragma once
// CompoRes, "Componente Responsabile": asks which component of the current operator answers for the
// courses moved to an occasional site. Its caller sets gCompoResp to "0" and gCompoRespScelto to
// false, shows it, and moves nothing unless gCompoRespScelto is true afterwards; gCompoResp then
// holds the component's code. Annulla asks first; the close box cancels without asking. A database
// error while the list is read reaches the caller, which then moves nothing.
#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
namespace ui {
class LookupCombo;
}

class CompoRes : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 23000;
  static const QString kTitoloVerifica;  // "Verifica Dati"

  explicit CompoRes(QWidget* parent = nullptr);

  void cmdConfer_Click();
  void cmdAnnul_Click();

  // The component confirmed; none when the move was cancelled or the window closed.
  const std::optional<qint64>& componenteScelto() const { return scelto_; }

 private:
  void Form_Load();

  std::optional<qint64> scelto_;
  QLabel* lblDescri_;
  QLabel* Label1_;
  ui::LookupCombo* cmbCompo_;
  QPushButton* cmdConfer_;
  QPushButton* cmdAnnul_;
};
