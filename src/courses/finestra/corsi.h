#pragma once
// "Sezione C - Corsi Proposti": the course window. It shows the courses of the chosen site one at
// a time, fills its look-up lists from the decoding tables and narrows them in cascade as the user
// chooses (axis, activity, action, typology, recipients, then schooling, duration and students),
// keeps the first year's cost estimate, and enables its controls and buttons by the window's
// state. Loading, checking and storing a course are the course rules' (RegoleCorsi), which act on
// the window through OperazioniCorsi.
#include <QDialog>
#include <QList>
#include <array>
#include <functional>

#include "courses/finestra/parametri_testo.h"
#include "courses/operazioni_corsi.h"
#include "courses/preventivo_spese.h"
#include "courses/regole_corsi.h"
#include "courses/valori_corso.h"
#include "shared/barra_navigazione.h"

class CasellaDelega;
class QButtonGroup;
class QCheckBox;
class QFocusEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
namespace db {
class Filter;
class RecordsetModel;
}
namespace ui {
class LookupCombo;
class PictureButton;
}

class Corsi : public QDialog, public OperazioniCorsi {
  Q_OBJECT
 public:
  static constexpr int kSchede = 12;

  // Builds and loads the window on the site that gSedeInteressata, gDesSede and gFiltroSede name.
  explicit Corsi(RegoleCorsi& regole, QWidget* parent = nullptr);
  ~Corsi() override;

  // --- OperazioniCorsi ---
  CourseValues Valori() const override;
  StatoCorsi& Stato() override { return stato_; }
  void ImpostaCorsoMostrato(const QString& corso, const QString& accorp) override;
  void SelezionaVoce(Lista lista, const QString& testo, int elemento = 0) override;
  void SelezionaIndice(Lista lista, int indice, int elemento = 0) override;
  void ImpostaTesto(Testo testo, const QString& valore) override;
  void ImpostaSpesa(Campo campo, const QString& valore) override;
  void ImpostaSpunta(Spunta spunta, int valore) override;
  void ImpostaRisposta(const QString& tag, int valore) override;
  void ImpostaOpzione(Opzione opzione, int indice, bool valore) override;
  void AbilitaCompoResp(bool abilita) override;
  void CollegaGriglia(Griglia griglia, bool collegata = true) override;
  void AbilitaControlli(bool abilita) override;
  void PulisciCampi() override;
  void PulsantiNessunCorso() override;
  void PulsantiCorso() override;
  void PulsantiInserimento() override;
  void PulsantiPrimoCorso() override;
  void PulsantiUltimoCorso() override;
  void PulsantiCorsoIntermedio() override;
  void PulsantiNavigazioneOff() override;
  void AggiornaNavigazione(const QString& chiaveCorso) override;
  void BloccaComboAzione() override;
  void AzzeraSpese() override;
  void IniSpese() override;
  void ArrotondaSpese() override;
  void MostraAvanzamento(int valore) override;
  void NascondiAvanzamento() override;
  void SelezionaScheda(int scheda) override;
  void Fuoco(const QString& controllo) override;
  void PremiInserisci() override;
  void PremiSalva() override;
  void Chiudi() override;

  // --- the window's events and commands ---
  void Form_Activate();
  void SSTab1_Click();
  void cmdSalva_Click();
  void cmdInserisci_Click();
  void cmdEsci_Click();
  void cmdAiuto_Click();
  void PulsantiSolaLetturaCorso();

  // --- the partner tab ---
  // The option pair "Si" (0) and "No" (1), chosen by the user or by the course loader.
  void OptPartner_Click(int indice);
  void CmdInsPartner_Click();
  void CmdModPartner_Click();
  void CmdCancPartner_Click();
  void GrdPartner_DblClick();

  // --- the delegation tab ---
  void OptDelega_Click(int indice);
  void GrdSottoVociSpesa_DblClick(int colonna);
  void chkSel_Click();
  // The editor on a delegation box in its mode ("READWRITE" or "READ"): in "READWRITE" the box
  // takes back the confirmed text, or after Annulla the text and caret it had. A text the user
  // tried to put into the box goes into the editor at the box's caret.
  void ApriTesto(QPlainTextEdit* controllo, const QString& titolo, int maxRighe, const QString& modo,
                 const InserimentoTesto& inserito = {});
  void ApriDelegaDescrizione(const QString& modo, const InserimentoTesto& inserito = {});
  void ApriDelegaMotivazioni(const QString& modo, const InserimentoTesto& inserito = {});
  void CopiaVociSpesa();

  // --- the look-ups and the action cascade ---
  void IniCompoResp();
  void IniAsse();
  void IniMisura();
  void IniAzione();
  void IniComp();
  void IniDesta();
  void IniOra();
  void IniScol();
  void IniDurata();
  void IniNumAll();
  void IniComboTORVIS();
  void cmbAsse_Click();
  void cmbMisura_Click();
  void cmbAzione_Click();
  void CmbTipologia_Click();
  void cmbDurata_Click();
  void cmbAmbitoTerr_Click();
  // Locks or unlocks one list of the window (only controls named "cmb..." in any case).
  void BloccaCombo(QWidget* combo);

  // Closing by any means sets gChiamante to "Main".
  void done(int risultato) override;
  // The user leaves through Esci; the window manager's close and Escape run it, with its questions.
  void reject() override {}

 protected:
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  // Building (corsi_schede.cpp).
  void Costruisci();
  QWidget* Intestazione();
  QWidget* BarraPulsanti();
  QWidget* SchedaAzione();
  QWidget* SchedaParametri();
  QGroupBox* FrameAnno(int anno);
  QGroupBox* SchedaFabbisogni();
  QGroupBox* SchedaCaratteristiche();
  QGroupBox* SchedaTipo();
  QGroupBox* SchedaPartner();
  QGroupBox* SchedaDelega();
  QWidget* RigaDelega(CasellaDelega*& testo, QFrame*& ombra, ui::PictureButton*& pulsante, const QString& nome,
                      const QString& nomeOmbra, const QString& nomePulsante);

  // Loading (corsi.cpp).
  void Form_Load();
  void Passo(const std::function<void()>& passo);
  void ImpostaPulsanti(const std::array<bool, 7>& stati);
  void ImpostaNavigazione(const std::array<bool, 5>& stati);
  void AllargaDelega();
  bool DueOPiuCorsi();

  // Fields (corsi_campi.cpp).
  ui::LookupCombo* ListaDi(Lista lista, int elemento) const;
  QWidget* CasellaSpesa(Campo campo, int anno) const;
  void CollegaSpese();
  void MostraSpese();
  void CambioSpesa(Campo campo, const QString& testo);
  bool FiltroCampi(QObject* oggetto, QEvent* evento);
  void ZeroInModifica(QLineEdit* box, const QFocusEvent& evento);
  void txtQuali_LostFocus();
  void ScegliOpzione(QButtonGroup* gruppo, int indice, bool valore);
  void SvuotaGriglie();

  // Side tabs (corsi_partner.cpp, corsi_delega.cpp).
  void CollegaSchedeLaterali();
  void AggiornaGrigliaPartner(const QString& codFiscale = QString());
  void AggiornaGrigliaSottoVoci();
  // The partner and sub-item rows the shown course owns: those of its number with its own Accorp.
  // The grids list the whole number, main and merged courses alike; "No" deletes only these.
  db::Filter RigheProprie() const;
  bool InserisciPerScheda();
  void AbilitaTestiDelega(bool abilita, bool svuota);
  bool FiltroDelega(QObject* oggetto, QEvent* evento);

  RegoleCorsi& regole_;
  StatoCorsi stato_;
  PreventivoSpese spese_;
  bool delegaAllargata_ = false;
  // The tab SSTab1 shows, kept as it changes so that the window can go back to it.
  int schedaMostrata_ = 0;
  // The box a refusal is giving the focus back to, while Fuoco gives it.
  QWidget* fuocoRestituito_ = nullptr;
  bool scaricata_ = false;
  // Backspace pressed in either delegation box (any other key only while the box handles it), until
  // the editor next opens: the next change of either box opens the editor.
  bool tastoPremuto_ = false;

  // Heading.
  QLabel *lblGrOpe_, *lblOpe_, *lblCompo_, *lblDenCompo_, *lblDesProv_, *lblCorso_, *lblAccorp_, *lblQuali_;
  QTabWidget* SSTab1_;
  QProgressBar* ProgrBarSalva_;
  // Buttons: the record set, then the navigation set, in the order of the button sets.
  ui::PictureButton *cmdInserisci_, *cmdAiuto_, *cmdEsci_, *cmdElimina_, *cmdSalva_, *cmdStampa_, *cmdDuplica_;
  BarraNavigazione navigazione_;
  ui::PictureButton* cmdVai_;
  // Tab 0.
  ui::LookupCombo *cmbCompoResp_, *cmbAsse_, *cmbMisura_, *cmbAzione_, *CmbTipologia_;
  QLineEdit* txtQuali_;
  // Tab 1.
  QList<ui::LookupCombo*> cmbDest_;
  ui::LookupCombo *cmbScol_, *cmbOra_, *cmbDurata_;
  QLineEdit *txtNumAll_, *txtNumCFU_;
  QGroupBox* FrmDurataAnnuale_;
  // Tabs 2 to 4: the year frames and their boxes, by Campo (the hours frame's three in year 0).
  std::array<QGroupBox*, PreventivoSpese::kAnni> frmAnno_{};
  std::array<std::array<QWidget*, static_cast<int>(Campo::OreTutoring) + 1>, PreventivoSpese::kAnni> spesa_{};
  // Tab 7.
  QCheckBox* chkTORVISNonPres_;
  QLabel *Label33_, *Label50_, *Label69_;
  ui::LookupCombo *cmbAmbitoTerr_, *cmbSettProd_, *cmbFigProf_;
  // Tab 8, and the questionnaire check boxes (tagged; none in this window).
  std::array<QCheckBox*, 5> caratteristiche_{};  // chkPO_1, chkCO_1, chkM1, chkM2, chkM3
  QList<QCheckBox*> questionario_;
  // Tab 10.
  QButtonGroup* OptPartner_;
  QTableView* GrdPartner_;
  db::RecordsetModel* modelloPartner_;
  QPushButton *CmdInsPartner_, *CmdModPartner_, *CmdCancPartner_;
  // Tab 11.
  QButtonGroup* OptDelega_;
  QTableView* GrdSottoVociSpesa_;
  db::RecordsetModel* modelloSottoVoci_;
  QCheckBox* chkSel_;
  CasellaDelega *txtDelegaDescrizione_, *txtDelegaMotivazioni_;
  QFrame *ShpDelegaDescrizione_, *ShpDelegaMotivazioni_;
  ui::PictureButton *cmdDelegaDescrizione_, *cmdDelegaMotivazioni_;
};

// Opens the course window modally on a site chosen in the site picker (its code and the rest of
// its entry) and returns when the window has closed; gChiamante is "Main" then.
void MostraCorsi(const QString& sede, const QString& desSede, RegoleCorsi& regole, QWidget* parent = nullptr);
