#pragma once
// "Riepilogo dati della domanda": the numbers of declarations attached to the current application
// (entered, stored in its Installazione row) and of its site and course sheets (counted).
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
namespace ui {
class PictureButton;
}

// A summary box's text as the whole number to store: blanks around it allowed, digits only, an
// empty box counting as 0; nothing for any other text.
std::optional<int> NumeroRiepilogo(const QString& testo);

class frmRiepDomanda : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 3000;
  explicit frmRiepDomanda(QWidget* parent = nullptr);

  // Stores the three entered numbers and closes; a text that is not a whole number is refused with
  // its message and nothing is stored. True when the window closed.
  bool cmdConferma_Click();
  void cmdEsci_Click();
  void cmdAiuto_Click();

 protected:
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Form_Load();
  bool Modificato() const;
  void Chiudi();

  QLabel *lblGrOpe_, *lblOpe_, *lblDenOpe_;
  ui::PictureButton* cmdEsci_;
  QLineEdit* txtnImpegno_;
  QLineEdit* txtnAdesioni_;
  QLineEdit* txtnAdesioniEnti_;
  QLineEdit* txtNumCarCORSI_;
  QLineEdit* txtNumHAND_;
};
