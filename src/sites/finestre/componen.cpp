// The site editor: load, activation, closing, the toolbar and its button sets, the moves over the
// sequence, the jump, Salva, Esci and help.
#include "sites/finestre/componen.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"
#include "shared/value_helpers.h"
#include "sites/finestre/frm_ele_sedi.h"

const QString Componen::kTitolo = QStringLiteral("Sez.2 - Sedi Interessate");

// The site lists are tied to the operator and application that are current when the window is
// created. Costruisci must run before the connections, which need the widgets, and Form_Load comes
// last so that it works on a fully wired window.
Componen::Componen(QWidget* parent) : QDialog(parent), liste_(CorsiDB, gGrOpe, OperCorrente(), gNumDoma) {
  ui::setFixedFrame(*this);
  // Leaving by the system's close or Escape goes through Esci and its question; the open hours
  // panel closes only by its own buttons.
  ui::onCloseRequest(*this, [this] {
    // Once chiusa_ is set a further close request does nothing, so the question in Esci cannot
    // appear again for a window already closing.
    if (!chiusa_ && PanOre_->isHidden()) cmdEsci_Click();
  });
  Costruisci();
  navigazione_.Collega(this, [this](Direzione dove) { NavigaSedi(dove); });
  connect(cmdVai_, &QToolButton::clicked, this, &Componen::cmdVai_Click);
  connect(cmdAiuto_, &QToolButton::clicked, this, &Componen::cmdAiuto_Click);
  connect(cmdSalva_, &QToolButton::clicked, this, &Componen::cmdSalva_Click);
  connect(cmdEsci_, &QToolButton::clicked, this, &Componen::cmdEsci_Click);
  connect(SSTab1_, &QTabWidget::currentChanged, this, &Componen::SSTab1_Click);
  connect(txtComDes_, &QLineEdit::textChanged, this, &Componen::txtComDes_Change);
  connect(txtStatoEstero_, &QLineEdit::textChanged, this, &Componen::txtEstero_Change);
  connect(txtCittaEstero_, &QLineEdit::textChanged, this, &Componen::txtEstero_Change);
  for (QLineEdit* campo : {txtCap_, txtTel_, txtFax_}) FiltraCasella(campo, KeyNumerico);
  FiltraCasella(txtRiferimento_, KeyMaiuscolo);
  CollegaSchedeDormienti();
  CentraForm(this);
  Form_Load();
}

Componen::~Componen() = default;

// Prepares the window in a fixed order: header and combos, then the site lists, the first site
// shown, and finally the button sets. When no site can be opened it stops early with
// caricamentoRiuscito_ false, and neither MostraSede nor the button sets run.
void Componen::Form_Load() {
  caricamentoRiuscito_ = true;
  ImpostaContestoAiuto(this, kContestoAiuto);
  contestoAiuto_ = kContestoAiuto;
  lblGrOpe_->setText(gGrOpe);
  lblOpe_->setText(gOper);
  lblDenOpe_->setText(gDenominazioneOP);
  SSTab1_->setCurrentIndex(0);
  for (int scheda = 1; scheda <= 3; ++scheda) SSTab1_->setTabEnabled(scheda, false);
  EseguiConRiprova([this] { CaricaTipoCompo(); }, QStringLiteral("CaricaTipoCompo"));
  EseguiConRiprova([this] { CaricaDirettive(); }, QStringLiteral("CaricaDirettive"));
  if (!EseguiConRiprovaValore([this] { return liste_.Apri(); }, QStringLiteral("Componen"))) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("ATTENZIONE: nessun componente e nessuna sede occasionale trovata per l'Operatore e per "
                              "la Provincia selezionati. \nImpossibile gestire corsi."),
               ui::vbCritical, kTitolo);
    caricamentoRiuscito_ = false;
    return;
  }
  MostraSede();
  PulsantiModifica();
  // True enables the forward moves and the jump; false means there is nowhere to go, and all five
  // buttons are turned off.
  if (CountComp()) PulsantiPrimo();
  else PulsantiUnico();
  ui::service().resetCursor();
  if (gDomandaStampata) {
    ui::MsgBox(QStringLiteral("Domanda già inviata alla Provincia\nNon sarà possibile modificare i dati delle Sedi "
                              "Interessate"),
               ui::vbExclamation, kTitolo);
    // This has to follow PulsantiModifica above, since the later call decides the state of Salva.
    PulsantiSolaLettura();
    AbilitaCampi(false);
  } else {
    AbilitaCampi(true);
  }
}

void Componen::CaricaTipoCompo() {
  db::Recordset rs(&CorsiDB);
  rs.open(QStringLiteral("SELECT TipoCompo, Descrizione FROM TipoCompo ORDER BY TipoCompo"));
  // Clearing first lets the load run again without doubling the entries. The blank entry gives the
  // combo a row for a site without a type, and the bare code is stored as data apart from the
  // visible text.
  cmbTipoCompo_->clearEntries();
  cmbTipoCompo_->addEntry(QString());
  for (; !rs.eof(); rs.moveNext())
    cmbTipoCompo_->addEntry(rs.text(u"TipoCompo") + QStringLiteral("  ") + rs.text(u"Descrizione"),
                            rs.text(u"TipoCompo"));
  rs.close();
}

// Qt sends WindowActivate each time the window becomes active, also on return from a message or a
// list, so Form_Activate must bear being repeated.
bool Componen::event(QEvent* evento) {
  if (evento->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(evento);
}

void Componen::Form_Activate() {
  // After a failed load the window closes itself. The zero timer postpones done until control is
  // back in the event loop, so the dialog is not closed in the middle of its own activation event.
  if (!caricamentoRiuscito_) QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
  else update();
}

// The flag ensures that the lists are closed only once, even if this runs again; done is called
// every time.
void Componen::Chiudi() {
  if (!chiusa_) {
    chiusa_ = true;
    liste_.Chiudi();
  }
  done(QDialog::Accepted);
}

// --- the site queries ---

qint64 Componen::CercaFirstComp() {
  const std::optional<qint64> primo =
      EseguiConRiprovaValore([this] { return liste_.CercaFirstComp(); }, QStringLiteral("CercaFirstComp"));
  // The return below needs a value, so the empty case must not get past EndProgram.
  if (!primo) {
    ui::MsgBox(QStringLiteral("ANOMALIA: nessun componente e nessuna sede occ. trovati per l'Operatore selezionato. "
                              "Contattare il ORVEK riportando questo messaggio."),
               ui::vbCritical, QStringLiteral("CercaFirstComp"));
    ui::EndProgram();
  }
  return *primo;
}

// An empty result is passed on to the callers. Comparing it with a code is well defined and gives
// false, so they simply do not treat the site as the last one.
std::optional<qint64> Componen::CercaLastComp() {
  return EseguiConRiprovaValore([this] { return liste_.CercaLastComp(); }, QStringLiteral("CercaLastComp"));
}

bool Componen::CountComp() {
  return EseguiConRiprovaValore([this] { return liste_.CountComp(); }, QStringLiteral("CountComp"));
}

// --- button sets ---

void Componen::ImpostaPulsanti(std::initializer_list<std::pair<ui::PictureButton*, bool>> stati) {
  // Buttons that are not listed keep their present state.
  for (const auto& [pulsante, acceso] : stati) pulsante->setEnabled(acceso);
}

// The first two flags govern the moves back (Primo, Precedente) and the last two the moves
// forward, so at the first site only the forward pair is lit.
void Componen::PulsantiPrimo() {
  navigazione_.Abilita({false, false, true, true});
  cmdVai_->setEnabled(true);
}
// The jump button is left as it was, unlike in the other three navigation sets.
void Componen::PulsantiCentro() { navigazione_.Abilita({true, true, true, true}); }
void Componen::PulsantiUltimo() {
  navigazione_.Abilita({true, true, false, false});
  cmdVai_->setEnabled(true);
}
void Componen::PulsantiUnico() {
  navigazione_.Abilita({false, false, false, false});
  cmdVai_->setEnabled(false);
}
void Componen::PulsantiModifica() { ImpostaPulsanti({{cmdSalva_, true}, {cmdAiuto_, true}, {cmdEsci_, true}}); }
void Componen::PulsantiSolaLettura() { ImpostaPulsanti({{cmdSalva_, false}, {cmdAiuto_, true}, {cmdEsci_, true}}); }

// --- leaving a site, moves and the jump ---

// The shown site is checked and written when the user changed it and the application can still be
// changed; false when it stays shown (a check failed, or the window closed after a failed write).
bool Componen::LasciaSede() {
  // An unchanged site is not checked at all, so one stored with incomplete data can still be
  // browsed past. The checks start only once the user has edited it.
  if (gDomandaStampata || DatiInvariati()) return true;
  if (!ControllaDati()) return false;
  return ScriviSede();
}

// The shown site is settled before the lists move, because a failed check must leave both the
// position and the fields where they are. The flag marks any write made here as a consequence of
// moving, not as a request to save.
void Componen::NavigaSedi(Direzione dove) {
  salvataggioEsplicito_ = false;
  if (!LasciaSede()) return;
  EseguiConRiprova([this, &dove] { liste_.Muovi(dove); }, QStringLiteral("NavigaSedi"));
  const qint64 codice = liste_.codice();
  // Only a step back can arrive at the first site and only a step forward at the last, so at most
  // one end is looked up. With codes 3, 5 and 8, Precedente from 5 lands on 3 and sets the
  // first-site buttons, while from 8 it lands on 5 and sets the middle ones.
  if (dove == Direzione::Primo) PulsantiPrimo();
  else if (dove == Direzione::Ultimo) PulsantiUltimo();
  else if (dove == Direzione::Precedente && codice == CercaFirstComp()) PulsantiPrimo();
  else if (dove == Direzione::Successivo && codice == CercaLastComp()) PulsantiUltimo();
  else PulsantiCentro();
  MostraSede();
  update();
}

void Componen::cmdVai_Click() {
  salvataggioEsplicito_ = false;
  if (!LasciaSede()) return;
  ui::service().setWaitCursor(true);
  // Declared outside the inner block so that the answer outlives the list window, which is
  // destroyed before the jump begins.
  std::optional<SedeScelta> scelta;
  {
    FrmEleSedi elenco(sede_.codice, this);
    ui::service().showModal(elenco);
    scelta = elenco.Scelta();
  }
  ui::service().resetCursor();
  // The list's answer: the chosen site, else the shown one stays.
  Vai = scelta.has_value();
  // On a cancelled choice gSedeVai gets the shown site's code and gSedeVaiOcc is not touched.
  gSedeVai = Vai ? scelta->codice : sede_.codice;
  if (!Vai) return;
  gSedeVaiOcc = scelta->occasionale;
  const qint64 codice = scelta->codice.toLongLong();
  // The kind goes along with the code, because components and occasional sites are numbered in
  // separate columns and a number alone does not say which is meant.
  if (!EseguiConRiprovaValore([&] { return liste_.VaiA(codice, scelta->occasionale); },
                              QStringLiteral("cmdVai_Click")))
    return;  // no longer there: the shown site stays
  ControllaPuls(liste_.codice());
}

// A jump can land anywhere, so both ends are tested here, whereas NavigaSedi can rely on the
// direction. The middle set goes first as the default that a match then overrides.
void Componen::ControllaPuls(qint64 codice) {
  PulsantiCentro();
  if (codice == CercaFirstComp()) PulsantiPrimo();
  if (codice == CercaLastComp()) PulsantiUltimo();
  MostraSede();
  update();
}

// --- Salva, Esci, help ---

void Componen::cmdSalva_Click() { SalvaSede(); }

void Componen::cmdEsci_Click() {
  // Annulla keeps the window open, No closes it and drops the changes, and Yes closes it only if
  // SalvaSede succeeds. A printed application or an unchanged site closes without a question.
  if (!gDomandaStampata && !DatiInvariati()) {
    const QString testo = QStringLiteral("Sono stati modificati uno o più dati della ") +
                          (liste_.occasionale() ? QStringLiteral("Sede Occasionale") : QStringLiteral("Componente")) +
                          QStringLiteral("\nSalvare le modifiche ?");
    const int risposta = ui::MsgBox(testo, ui::vbYesNoCancel + ui::vbInformation, kTitolo);
    if (risposta == ui::vbCancel) return;
    if (risposta == ui::vbYes && !SalvaSede()) return;
  }
  Chiudi();
}

void Componen::cmdAiuto_Click() { MostraAiuto(static_cast<std::int16_t>(contestoAiuto_)); }

void Componen::SSTab1_Click() {
  const int scheda = SSTab1_->currentIndex();
  // The other tabs leave the help context alone; coming back to one of the first two restores the
  // window's own.
  if (scheda == 0 || scheda == 1) {
    contestoAiuto_ = kContestoAiuto;
    ImpostaContestoAiuto(this, kContestoAiuto);
  }
}

// Only a single character is padded: "7" becomes "07", while "12" and an empty text come back
// unchanged.
QString Componen::DueCifre(const QString& testo) {
  return testo.size() == 1 ? QStringLiteral("0") + testo : testo;
}

QString Componen::ValoreStringa(const QVariant& valore) { return NonNull_Str(valore); }

// The constructor already does the loading, so its outcome is known before anything is shown and a
// failed load never opens the window. The cursor is reset on both paths.
void MostraComponen(QWidget* parent) {
  Componen finestra(parent);
  if (finestra.CaricamentoRiuscito()) ui::service().showModal(finestra);
  ui::service().resetCursor();
}
