#pragma once
// FrmScaricoAziende: the companies to download, one at a time or as a range of codes of one group,
// and the request body built from them. One instance, loaded on first use; "Conferma" hides it
// with its list (the download check reads the list), "Annulla" unloads it.
#include <QDialog>
#include <QStringList>

#include "shared/pacchetto_testo.h"

class QLineEdit;
class QListWidget;
class QProgressBar;

class FrmScaricoAziende : public QDialog, public SorgenteAziendeRichieste {
  Q_OBJECT
 public:
  // The window, loaded when it is not (empty list, bar at 0).
  static FrmScaricoAziende& Istanza();
  static bool Caricata();
  // Unloads it: the list is lost.
  static void Scarica();
  // Shows it modally; unloaded afterwards when the user cancelled.
  static void Mostra();

  QStringList AziendeRichieste() const override { return voci_; }
  const QStringList& voci() const { return voci_; }
  bool EsisteInElenco(const QString& voce) const { return voci_.contains(voce); }
  // Builds gParametriScarico from the list; false, after its message when too long, otherwise.
  bool ComponiParametriScarico();

  void CmdIns_Click();
  void CmdCanc_Click();
  void CmdOk_Click();
  void CmdEsci_Click();
  void LstElenco_Click();
  void reject() override { CmdEsci_Click(); }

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
  bool daScaricare_ = false;
  QListWidget* lstElenco_;
  QProgressBar* prgBar_;
  QLineEdit* txtGrup_;
  QLineEdit* txtOper_;
  QLineEdit* txtGr1_;
  QLineEdit* txtDa1_;
  QLineEdit* txtA1_;
};
