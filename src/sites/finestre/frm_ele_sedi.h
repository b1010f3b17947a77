#pragma once
// FrmEleSedi, "Elenco Sedi Interessate": the site editor's jump list. It lists every site of the
// current operator, its components and then its occasional sites, with the site the editor shows
// selected. Conferma hands the chosen site back (Scelta: its code, and whether it is an occasional
// site) and closes; without a chosen row it says so and stays. Annulla closes with nothing chosen.
#include <QDialog>
#include <QString>
#include <optional>

class QListWidget;

// The site chosen in the list.
struct SedeScelta {
  QString codice;
  bool occasionale = false;
};

class FrmEleSedi : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 4000;

  // `sedeMostrata`: the code of the site the editor shows, selected in the list.
  explicit FrmEleSedi(QString sedeMostrata, QWidget* parent = nullptr);

  void cmdSele2_Click();
  void cmdEsci2_Click();
  // The site Conferma chose; none after Annulla.
  const std::optional<SedeScelta>& Scelta() const { return scelta_; }

  // The text padded with blanks to `Lungh`: after it with "sx", before it with "dx"; any other
  // alignment gives "". A text longer than `Lungh` comes back as it is.
  static QString Allinea(const QString& Riga, int Lungh, const QString& All);

 protected:
  void reject() override {}

 private:
  void Form_Load();

  const QString sedeMostrata_;
  std::optional<SedeScelta> scelta_;
  QListWidget* lstSedi_;
};
