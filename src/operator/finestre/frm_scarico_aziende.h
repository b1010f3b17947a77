#pragma once
// FrmScaricoAziende: the companies to download, one at a time or as a range of codes of one group,
// and the request body built from them. One instance, loaded on first use; "Conferma" hides it
// with its list (the download check reads the list), "Annulla" unloads it.
#include <QDialog>
#include <QStringList>

#include "operator/scarico_aziende.h"

class QLineEdit;
class QListWidget;
class QProgressBar;

class FrmScaricoAziende : public QDialog {
  Q_OBJECT
 public:
  // The window, loaded when it is not (empty list, bar at 0).
  static FrmScaricoAziende& Istanza();
  static bool Caricata();
  // Unloads it: the list is lost.
  static void Scarica();
  // Shows it modally and returns the user's choice: Aziende when the list was confirmed (the
  // window stays loaded with it), Annulla otherwise (unloaded when the user cancelled).
  static SceltaAggiornamento Mostra();

  // The requested companies, as VoceOperatore items.
  const QStringList& voci() const { return voci_; }
  bool EsisteInElenco(const QString& voce) const { return voci_.contains(voce); }
  // Builds the request body (parametriScarico() and gParametriScarico) from the list; false, after
  // its message when too long, otherwise.
  bool ComponiParametriScarico();
  // The body of the last valid confirmation.
  const QString& parametriScarico() const { return parametriScarico_; }

  void CmdIns_Click();
  void CmdCanc_Click();
  void CmdOk_Click();
  void CmdEsci_Click();
  void LstElenco_Click();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* e) override;

 private:
  explicit FrmScaricoAziende(QWidget* parent = nullptr);
  ~FrmScaricoAziende() override;
  void InserisciSingola();
  void InserisciRange();
  void Aggiungi(const QString& voce);
  void MostraLista();
  static void Limite();

  QStringList voci_;
  QString parametriScarico_;
  SceltaAggiornamento scelta_ = SceltaAggiornamento::Annulla;
  bool daScaricare_ = false;
  QListWidget* lstElenco_;
  QProgressBar* prgBar_;
  QLineEdit* txtGrup_;
  QLineEdit* txtOper_;
  QLineEdit* txtGr1_;
  QLineEdit* txtDa1_;
  QLineEdit* txtA1_;
};
