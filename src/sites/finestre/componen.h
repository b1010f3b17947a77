#pragma once
// "Sez.B - Sedi Interessate ": the site editor. It walks the current operator's sites as one
// sequence, components first, then the occasional sites it uses, shows one at a time on its tab
// "Sez. B.1" and lets the user correct the site's contact data (CAP, telephone, fax, e-mail,
// reference person). Leaving a site (a move, the jump, Esci) checks and writes it when something
// changed and the application is still editable; Salva checks it, also for the reference person,
// and writes it. After the final print the window is read-only.
//
// The three tabs after the first ("Tab 1" to "Tab 3": self-declaration of rooms and laboratories,
// accreditation, hours per directive) are built whole and disabled by the load, so no user reaches
// them; their procedures stand as public entry points (componen_laboratori.cpp, componen_ore.cpp).
// The hours tab edits a row in the panel PanOre, which lies on the window itself.
#include <QDialog>
#include <QVariant>
#include <array>
#include <initializer_list>
#include <utility>

#include "shared/barra_navigazione.h"
#include "sites/dati_sede.h"
#include "sites/liste_sedi.h"
#include "sites/sede_domanda.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class Velbox;
namespace db {
class Recordset;
class RecordsetModel;
}  // namespace db
namespace plat {
class RuntimeError;
}
namespace ui {
class LookupCombo;
class PictureButton;
}

class Componen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 4000;
  static const QString kTitolo;  // "Sez.2 - Sedi Interessate"

  // Builds the window and loads the current operator's sites (with the messages of the load).
  explicit Componen(QWidget* parent = nullptr);
  ~Componen() override;

  // False when the operator turned out to have no site: the window must not be shown.
  bool CaricamentoRiuscito() const { return caricamentoRiuscito_; }
  // "QryCompo" or "QrySediOccUtil" while the window is open, "" once it has closed.
  QString ListaAttiva() const { return liste_.ListaAttiva(); }
  bool SalvataggioEsplicito() const { return salvataggioEsplicito_; }
  // The jump list's answer: true after its Conferma, false after its Annulla.
  bool Vai = false;

  // --- the shown site ---
  // Shows the current row of the list shown and makes it the program's current site.
  void MostraSede();
  // The register fields stay locked; the contact fields follow `abilita`.
  void AbilitaCampi(bool abilita);
  // The values the window shows now.
  DatiSede Valori() const;
  // Checks the shown site: on the first broken rule its message, the focus on its field when the
  // field can take it, and false.
  bool ControllaDati();
  bool DatiInvariati();
  // The explicit save: the checks with the reference person, then the write; false when a check
  // failed (nothing written).
  bool SalvaSede();
  // Writes the shown site and reads its list again; false when the user gave up after an error
  // (the window has closed then).
  bool ScriviSede();

  // --- moves and buttons ---
  void NavigaSedi(Direzione dove);
  void cmdVai_Click();
  // The navigation buttons for the site `codice` just made current, then shows it.
  void ControllaPuls(qint64 codice);
  void cmdSalva_Click();
  void cmdEsci_Click();
  void cmdAiuto_Click();
  void SSTab1_Click();
  void Form_Activate();
  void PulsantiPrimo();
  void PulsantiCentro();
  void PulsantiUltimo();
  void PulsantiUnico();
  void PulsantiModifica();
  void PulsantiSolaLettura();

  // --- the tabs nothing reaches ---
  // Laboratory types of the shown site (tab 1): the grid bound to the site's rows; add, modify and
  // delete a row through the questions of their commands.
  void RefresGrdLab();
  void InsNewLab();
  void cmdModLab_Click();
  void cmdCancLab_Click();
  // Accreditation (tab 2): the switch of row `riga` (0-8) runs when its box is ticked or unticked.
  void chkAccreditamento_Click(int riga);
  // Hours per directive (tab 3): the grid with the site's totals, the no-activity option, the
  // panel opened empty or on the grid's row, its confirm (insert or update) and cancel, the delete.
  void CaricaDirettive();
  void RefresGrdOre();
  void ChkDirettive_Click();
  void CmdInsOre_Click();
  void CmdOre_Click();
  void cmdRispCertConf_Click();
  void cmdRispCertAnn_Click();
  void CmdCancOre_Click();
  // The directive of the hours row in work.
  const QString& CodDiretCorrente() const { return codDiretCorrente_; }

  // "0" in front of a text of exactly one character; any other text as it is.
  static QString DueCifre(const QString& testo);
  // "" for a missing value, else the value as text.
  static QString ValoreStringa(const QVariant& valore);

 protected:
  bool event(QEvent* evento) override;
  // No close box: Esci is the way out; the window manager's close and Escape run it.
  void reject() override {}

 private:
  // Building (componen_schede.cpp).
  void Costruisci();
  QWidget* Intestazione();
  QWidget* SchedaSede();
  QWidget* SchedaDormiente(const QString& nome, const QString& cornice, void (Componen::*riempi)(QGroupBox*));
  QWidget* BarraPulsanti();
  // The tabs nothing reaches and the hours panel (componen_dormienti.cpp).
  void Autocertificazione(QGroupBox* f);
  void Accreditamento(QGroupBox* f);
  void PrevisioneOre(QGroupBox* f);
  void CostruisciPanOre();
  void CollegaSchedeDormienti();

  // Loading and leaving (componen.cpp).
  void Form_Load();
  void CaricaTipoCompo();
  bool LasciaSede();
  void Chiudi();
  // The site queries, with their error boxes. The first site is always there: without one the
  // program ends after its message.
  qint64 CercaFirstComp();
  std::optional<qint64> CercaLastComp();
  bool CountComp();
  void ImpostaPulsanti(std::initializer_list<std::pair<ui::PictureButton*, bool>> stati);

  // Fields (componen_campi.cpp).
  void txtComDes_Change();
  void txtEstero_Change(const QString& testo);
  void AbilitaCap();
  static void MostraTesto(QLineEdit* casella, const QString& testo, int limite);

  // Saving (componen_salva.cpp).
  void SedeNonReinserita();

  // The tabs nothing reaches (componen_laboratori.cpp, componen_ore.cpp).
  SedeDomanda SedeCorrente() const;
  db::Recordset& rsCorsiCompoTipoLab();
  // Back to the site's grids after another site was shown, so that no command acts on the rows
  // of the site shown before.
  void RicollegaGriglie();
  void PosizionaCmdOre();
  void ChiudiPanOre();
  // The text of a column of a grid's current row; "" without one.
  static QString TestoGriglia(const db::RecordsetModel& modello, int colonna);
  // "Errore in Form.Componen::<procedura> :", the number, " - " and the description (title "ERRORE").
  static void ErroreComponen(const QString& procedura, const plat::RuntimeError& errore);

  ListeSedi liste_;
  DatiSede sede_;  // the site as shown, before any change
  bool caricamentoRiuscito_ = true;
  bool salvataggioEsplicito_ = false;
  bool campiAbilitati_ = false;  // the contact fields are unlocked
  bool mostrando_ = false;  // the display writes the fields: their reactions wait
  bool chiusa_ = false;
  int contestoAiuto_ = kContestoAiuto;

  QLabel *lblGrOpe_, *lblOpe_, *lblDenOpe_;
  QTabWidget* SSTab1_;
  std::array<QWidget*, 3> schedeDormienti_{};
  QLabel* lblComponente_;
  QPlainTextEdit* txtDenominazione_;
  ui::LookupCombo* cmbTipoCompo_;
  QLabel* lblSedeOcc_;
  QPushButton* cmdComu_;
  QLineEdit* txtComDes_;
  QLabel *lblCodComune_, *lblSigProv_, *lblProv_;
  QLineEdit *txtCap_, *txtIndirizzo_, *txtTel_, *txtFax_, *txtStatoEstero_, *txtCittaEstero_;
  QLabel *lblStatoEstero_, *lblCittaEstero_;
  QLineEdit *txtRiferimento_, *txtPostaElettronica_;
  BarraNavigazione navigazione_;
  ui::PictureButton *cmdVai_, *cmdAiuto_, *cmdSalva_, *cmdEsci_;
  QFrame* FrmPulsanti_;

  // Tab 1.
  Velbox *txtNumLocali_, *txtAllieviPrevisti_;
  QTableView* grdLab_;
  db::RecordsetModel* modelloLab_;
  QPushButton *cmdInsLab_, *cmdModLab_, *cmdCancLab_;
  // Tab 2: a row's check box, certificate number and day, month, year.
  struct RigaAccreditamento {
    QCheckBox* chk;
    Velbox *nCert, *gg, *mm, *aa;
  };
  std::array<RigaAccreditamento, 9> accreditamento_{};
  // Tab 3 and the panel.
  QCheckBox* ChkDirettive_;
  QTableView* grdOre_;
  db::RecordsetModel* modelloOre_;
  QPushButton *CmdOre_, *CmdInsOre_, *CmdCancOre_;
  Velbox *txtTotDiurne_, *txtTotSerali_;
  QFrame* PanOre_;
  ui::LookupCombo* CmbDirettiva_;
  Velbox *txtOreDiurne_, *txtOreSerali_;
  ui::PictureButton *cmdRispCertConf_, *cmdRispCertAnn_;
  QString codDiretCorrente_;
};

// Opens the site editor modally on the current application's operator and returns when it has
// closed; an operator without sites gets the load's message and no window.
void MostraComponen(QWidget* parent = nullptr);
