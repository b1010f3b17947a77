#pragma once
// FrmEleSedi, "Elenco Sedi Interessate": the site editor's jump list. It lists every site of the
// current operator, its components and then its occasional sites, with the site gSedeVai names
// (the one the editor shows) selected. Conferma hands the chosen site back in gSedeVai (its code)
// and gSedeVaiOcc (true for an occasional site) and closes; without a chosen row it says so and
// stays. Annulla closes and leaves both as they were.
#include <QDialog>

class QListWidget;

class FrmEleSedi : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 4000;

  explicit FrmEleSedi(QWidget* parent = nullptr);

  void cmdSele2_Click();
  void cmdEsci2_Click();
  // True once Conferma chose a site.
  bool Confermata() const { return confermata_; }

  // The text padded with blanks to `Lungh`: after it with "sx", before it with "dx"; any other
  // alignment gives "". A text longer than `Lungh` comes back as it is.
  static QString Allinea(const QString& Riga, int Lungh, const QString& All);

 protected:
  void reject() override {}

 private:
  void Form_Load();

  QListWidget* lstSedi_;
  bool confermata_ = false;
};
