#pragma once
// "Impostazioni modalità di funzionamento": the first-run choice of local or network use and of the
// database file. Closes only with a valid choice; giving up ends the program.
#include <QDialog>

class QLineEdit;
class QRadioButton;

class Frm_Impostazioni : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Impostazioni(QWidget* parent = nullptr);

  // Each activation, and once before the dialog first appears (so the question shows alone, not
  // over this dialog): asks SERVER or CLIENT while the settings do not say it.
  void Form_Activate();
  void cmdSfoglia_Click();
  void Cmd_Ok_Click();
  void cmdHelp_Click();
  void cmdEsci_Click();

  // The results, once the dialog has closed with OK: the installation type (also in
  // gTipoInstallazione), the chosen file's full path and name.
  QString tipoScelto() const { return tipo_; }
  QString percorsoScelto() const { return percorso_; }
  QString nomeScelto() const;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QRadioButton* optLocale_;
  QRadioButton* optInRete_;
  QLineEdit* txtDatabase_;
  QString tipo_;
  QString percorso_;  // as the file dialog returned it, never the shortened text of the box
  bool attivazionePendente_ = false;
};

// How the box shows a path: whole up to 55 characters, else the first 55 and "..." with the whole
// path as tool tip (tool tip "" when whole).
QString TestoPercorsoBreve(const QString& percorso);
// The first check of the chosen database file that fails, as its message; "" when it is usable.
QString ControllaFileBaseDati(const QString& testoCasella, const QString& percorso);
