#pragma once
// "Selezione Operatori": the operators whose decoding tables and register the installation
// downloads. Closed by the confirmation window's "CONFERMA" or by its own "&ANNULLA".
#include <QDialog>
#include <QStringList>

#include "transmission/canale_server.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmInstOper : public QDialog {
  Q_OBJECT
 public:
  explicit frmInstOper(QWidget* parent = nullptr);

  // True when an item equals the text exactly.
  bool TrovaDoppi(const QString& ExtElemento) const;
  // The text after the first hyphen less the character after it, trimmed; "" for "".
  static QString Es(const QString& ExtStr);
  // The update chooser fills the list and changes the instruction.
  void SvuotaLista();
  void AggiungiVoce(const QString& voce);
  void ImpostaIstruzioni(const QString& testo);
  QStringList voci() const { return voci_; }

  void Form_Activate();
  void CmdIns_Click();
  void CmdCanc_Click();
  void LstElenco_Click();
  void cmdConferma_Click();
  void cmdAnnulla_Click();

  CanaleServer& Inet() { return inet_; }

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* e) override;

 private:
  void MostraLista();
  void AggiornaConferma();

  QStringList voci_;
  CanaleServer inet_{StileErrore::Installazione, NomeServerUpload};
  QLabel* lblIstruzioni_;
  QListWidget* lstElenco_;
  QLineEdit* txtGrup_;
  QLineEdit* txtOper_;
  QPushButton* cmdConferma_;
  QPushButton* cmdAnnulla_;
};
