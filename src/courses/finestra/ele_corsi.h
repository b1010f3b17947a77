#pragma once
// "Elenco Corsi inseriti": the courses of the chosen site, for the course window's Vai. Opened with
// gChiamante "Vai", it lists them by number then merged-course code, the shown course (gCorso,
// gAccorp) selected; Conferma (or a double click) puts the chosen line's Corso and Accorp into
// gCorsoVai and gAccorpVai and closes; Annulla closes and leaves them as the caller preset them.
// Each line carries its course's Corso and Accorp as item data, so any number or code reads back
// whole. "Stampa elenco priorità" writes the application's priority list and shows it.
#include <QDialog>

class QLabel;
class QListWidget;
namespace ui {
class PictureButton;
}

class EleCorsi : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 22000;

  explicit EleCorsi(QWidget* parent = nullptr);

  void cmdSele2_Click();
  void cmdEsci2_Click();
  void cmdStampaElenco_Click();

 protected:
  bool event(QEvent* evento) override;

 private:
  void Form_Load();

  QLabel *lblIstruzioni_, *lblEtichetta_;
  QListWidget* lstAllCorsi_;
  ui::PictureButton *cmdSele2_, *cmdStampaElenco_, *cmdEsci2_;
};

// A line of the list: Corso, a blank, Accorp, " - ", DesQualif.
QString RigaEleCorsi(const QString& corso, const QString& accorp, const QString& desQualif);
