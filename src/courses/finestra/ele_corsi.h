#pragma once
// "Elenco Corsi inseriti": the courses of the chosen site, for the course window's Vai. Opened with
// gChiamante "Vai", it lists them by number then merged-course code, the shown course selected;
// Conferma (or a double click) keeps the chosen line's Corso and Accorp (Scelta) and closes; Annulla
// closes with nothing chosen. Each line carries its course's Corso and Accorp as item data, so any
// number or code reads back whole. "Stampa elenco priorità" writes the application's priority list
// and shows it.
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QListWidget;
namespace ui {
class PictureButton;
}

// A course of the list: its number and merged-course code.
struct CorsoElenco {
  QString corso, accorp;
  bool operator==(const CorsoElenco&) const = default;
};

class EleCorsi : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 22000;

  // `mostrato`: the course the window shows, selected in the list.
  explicit EleCorsi(CorsoElenco mostrato, QWidget* parent = nullptr);

  // The course Conferma chose; none after Annulla.
  const std::optional<CorsoElenco>& Scelta() const { return scelta_; }

  void cmdSele2_Click();
  void cmdEsci2_Click();
  void cmdStampaElenco_Click();

 protected:
  bool event(QEvent* evento) override;

 private:
  void Form_Load();

  const CorsoElenco mostrato_;
  std::optional<CorsoElenco> scelta_;
  QLabel *lblIstruzioni_, *lblEtichetta_;
  QListWidget* lstAllCorsi_;
  ui::PictureButton *cmdSele2_, *cmdStampaElenco_, *cmdEsci2_;
};

// A line of the list: Corso, a blank, Accorp, " - ", DesQualif.
QString RigaEleCorsi(const QString& corso, const QString& accorp, const QString& desQualif);
