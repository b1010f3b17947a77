#pragma once
// "Selezione Domanda" by province: for the operator of the settings file, chooses the province
// of the application and makes that application current, obtaining a number when there is none.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;

class frmSelDomanda : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 1500;
  static constexpr int kMaxProvince = 100;
  explicit frmSelDomanda(QWidget* parent = nullptr);

  // True when the window closed (a choice made, or the number refused).
  bool cmdConferma_Click();
  void cmdAnnulla_Click() { done(QDialog::Rejected); }
  // Whether the text is one of the list's items, exactly.
  bool ProvinciaInElenco(const QString& testo) const;

 private:
  void Form_Load();
  QLabel *Label1_, *Label2_, *Label3_;
  QComboBox* cmbProvince_;
};
