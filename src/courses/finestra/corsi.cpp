// The course window: load, activation, closing, tab change, the enabling of its controls, the
// button sets and the commands it runs itself.
#include "courses/finestra/corsi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <utility>

#include "controls/boxbase/twips.h"
#include "courses/errori_corso.h"
#include "courses/finestra/casella_delega.h"
#include "courses/interrogazioni_corsi.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/form_helpers.h"

namespace {

const QString kTitolo = QStringLiteral("Corsi proposti");

// The recordset belongs to DE and is looked up by name at each call. Form_Load opens, sorts and
// filters it, and done() closes it.
db::Recordset& rsQryCorsi() { return DE.rs(u"QryCorsi"); }

// Handling the pending events lets the wait cursor show before the long work that follows, but it
// also means that queued events run inside this call. The cursor is left on: each caller puts it
// back on its way out.
void Attesa() {
  ui::service().setWaitCursor(true);
  QCoreApplication::processEvents();
}

}  // namespace

// The order matters: Costruisci makes the widgets that the connections below use, and Form_Load
// comes last because filling and choosing in the lists relies on the cascade being connected
// already.
Corsi::Corsi(RegoleCorsi& regole, QWidget* parent) : QDialog(parent), regole_(regole) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  Costruisci();
  CollegaSpese();
  connect(SSTab1_, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  connect(cmbAsse_, &ui::LookupCombo::clicked, this, &Corsi::cmbAsse_Click);
  connect(cmbMisura_, &ui::LookupCombo::clicked, this, &Corsi::cmbMisura_Click);
  connect(cmbAzione_, &ui::LookupCombo::clicked, this, &Corsi::cmbAzione_Click);
  connect(CmbTipologia_, &ui::LookupCombo::clicked, this, &Corsi::CmbTipologia_Click);
  connect(cmbDurata_, &ui::LookupCombo::clicked, this, &Corsi::cmbDurata_Click);
  connect(cmbAmbitoTerr_, &ui::LookupCombo::clicked, this, &Corsi::cmbAmbitoTerr_Click);
  connect(cmdSalva_, &QToolButton::clicked, this, &Corsi::cmdSalva_Click);
  connect(cmdInserisci_, &QToolButton::clicked, this, &Corsi::cmdInserisci_Click);
  connect(cmdEsci_, &QToolButton::clicked, this, &Corsi::cmdEsci_Click);
  connect(cmdAiuto_, &QToolButton::clicked, this, &Corsi::cmdAiuto_Click);
  // The record commands of the course rules.
  navigazione_.Collega(this, [this](Direzione direzione) {
    ui::service().setWaitCursor(true);
    regole_.NavigaCorsi(*this, direzione);
    ui::service().resetCursor();
  });
  connect(cmdVai_, &QToolButton::clicked, this, [this] { regole_.Vai(*this); });
  connect(cmdElimina_, &QToolButton::clicked, this, [this] { regole_.Elimina(*this); });
  connect(cmdStampa_, &QToolButton::clicked, this, [this] { regole_.Stampa(*this); });
  connect(cmdDuplica_, &QToolButton::clicked, this, [this] { regole_.Duplica(*this); });
  CollegaSchedeLaterali();
  CentraForm(this);
  Form_Load();
}

Corsi::~Corsi() {
  // The models only borrow the recordsets of DE, so they let go of them before the window goes.
  modelloPartner_->setRecordset(nullptr);
  modelloSottoVoci_->setRecordset(nullptr);
}

// A step of the load: its errors go to the course-anomaly sequence, Retry runs it again.
void Corsi::Passo(const std::function<void()>& passo) {
  EseguiConAnomalia(*this, QStringLiteral("Corsi_Load"), CancellaAnomalia::CorsoEAccorp, passo);
}

// The load is cut into steps so that Retry repeats only the one that failed. A step therefore has
// to bear being run twice, which is why the recordsets are closed first if they are found open.
void Corsi::Form_Load() {
  Passo([this] {
    ImpostaContestoAiuto(this, kContestoCorsi);
    stato_.ContestoAiuto = kContestoCorsi;
    stato_.PrimaAttivazione = true;
  });
  Passo([this] {
    lblGrOpe_->setText(gGrOpe);
    lblOpe_->setText(gOper.trimmed());
    lblCompo_->setText(gSedeInteressata.trimmed());
    lblDenCompo_->setText(gDesSede);
    lblDesProv_->setText(gIntestazioneRegione);
  });
  Passo([] {
    db::Recordset& rs = rsQryCorsi();
    if (rs.isOpen()) rs.close();  // left open by a window that did not close it
    rs.open();
  });
  Passo([this] {
    db::Recordset& rs = DE.rs(u"ValoriChk");
    if (rs.isOpen()) rs.close();
    rs.open();
    stato_.NuovoCorso = false;
  });
  IniCompoResp();
  IniAsse();
  IniMisura();
  IniAzione();
  IniDesta();
  IniOra();
  IniComboTORVIS();
  Passo([this] { regole_.CollegaGriglie(*this); });
  Passo([this] { SSTab1_->setCurrentIndex(0); });
  // The filter is set before the count below, which chooses between the empty window and the first
  // course.
  Passo([] {
    // The site's courses, in the order of their number.
    rsQryCorsi().setSort(QStringLiteral("Corso, Accorp"));
    rsQryCorsi().setFilter(gFiltroSede);
  });
  Attesa();
  ui::service().setWaitCursor(false);
  Passo([this] {
    if (rsQryCorsi().recordCount() == 0) {
      stato_.NessunCorso = true;
      stato_.CorsoSalvato = false;
      PulisciCampi();
      PulsantiNessunCorso();
      PulsantiNavigazioneOff();
      AbilitaControlli(false);
    } else {
      stato_.NessunCorso = false;
      stato_.CorsoSalvato = true;
      // This comes before AggControl because it switches off the partner buttons and the
      // delegation texts whatever its argument; run afterwards, it would undo what the loader had
      // enabled there.
      AbilitaControlli(true);
      rsQryCorsi().moveFirst();
      regole_.AggControl(*this);
      PulsantiCorso();
      // The window stands on the first course, so with two or more only Next, Last and Vai are of
      // use; with a single one there is nowhere to go.
      if (DueOPiuCorsi()) PulsantiPrimoCorso();
      else PulsantiNavigazioneOff();
    }
  });
  ui::service().resetCursor();
  if (gDomandaStampata) {
    ui::MsgBox(QStringLiteral("Domanda già inviata alla Provincia\nNon sarà possibile modificare i dati dei corsi"),
               ui::vbExclamation, kTitolo);
    // The lock is laid over the normal load, so the course is shown first and the button sets and
    // controls chosen above are then replaced. Browsing stays possible when there are two or more
    // courses.
    Passo([this] {
      PulsantiSolaLetturaCorso();
      if (!stato_.NessunCorso && DueOPiuCorsi()) PulsantiPrimoCorso();
      else PulsantiNavigazioneOff();
      AbilitaControlli(false);
    });
  }
  update();
}

bool Corsi::event(QEvent* evento) {
  // Activation comes back after every message box or switch of window, so Form_Activate has to
  // bear being run many times.
  if (evento->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(evento);
}

void Corsi::Form_Activate() {
  update();
  if (stato_.NessunCorso && stato_.PrimaAttivazione && !gDomandaStampata) {
    // Cleared before the question: closing the box activates the window again, and with the flag
    // still set the question would be asked a second time.
    stato_.PrimaAttivazione = false;
    if (ui::MsgBox(QStringLiteral("Nessun corso.\nVuoi inserirne uno ? "), ui::vbYesNo, kTitolo) == ui::vbYes)
      PremiInserisci();
  }
  stato_.PrimaAttivazione = false;
}

void Corsi::done(int risultato) {
  // The closing work is done once even if done() is called again; the result still reaches QDialog
  // each time.
  if (!scaricata_) {
    scaricata_ = true;
    if (rsQryCorsi().isOpen()) rsQryCorsi().close();
    gChiamante = QStringLiteral("Main");
  }
  QDialog::done(risultato);
}

void Corsi::SSTab1_Click() {
  ImpostaContestoAiuto(this, kContestoCorsi);
  stato_.ContestoAiuto = kContestoCorsi;
  const int scheda = SSTab1_->currentIndex();
  // The shown tab is recorded before the save, because the save may change tab and enter this
  // function again. Example: from tab 1 to tab 2 with an unsaved new course, precedente is 1 and
  // schedaMostrata_ becomes 2. If the save fails and tab 2 is still in front, the window goes back
  // to 1; if a check has brought tab 0 forward, it is left there.
  const int precedente = std::exchange(schedaMostrata_, scheda);
  // A new course is stored before its cost estimate is edited. One that stays unstored (its checks
  // refused it and brought their own tab forward, or its save was given up) shows no estimate: typed
  // there, it would belong to a course without number, which its insertion does not store.
  if (scheda >= 2 && scheda <= 4 && stato_.NuovoCorso && !stato_.CorsoSalvato) {
    cmdSalva_Click();
    if (stato_.NuovoCorso && SSTab1_->currentIndex() == scheda) SSTab1_->setCurrentIndex(precedente);
  }
}

void Corsi::AbilitaControlli(bool abilita) {
  // The responsible component can be chosen only for an occasional site, even when everything else
  // is enabled.
  cmbCompoResp_->setEnabled(abilita && SedeOccasionale(lblCompo_->text()));
  for (QWidget* w : std::initializer_list<QWidget*>{txtQuali_, cmbAsse_, cmbMisura_, cmbAzione_, CmbTipologia_})
    w->setEnabled(abilita);
  for (ui::LookupCombo* c : cmbDest_) c->setEnabled(abilita);
  for (QWidget* w : std::initializer_list<QWidget*>{cmbScol_, cmbOra_, txtNumAll_, txtNumCFU_}) w->setEnabled(abilita);
  // These boxes are not typed into: CollegaSpese connects only the costs, percentages and hours,
  // and their text comes from the calculator through MostraSpese.
  for (Campo c : {Campo::TotIter, Campo::OreFormazione, Campo::OreTutoring}) CasellaSpesa(c, 0)->setEnabled(false);
  cmbDurata_->setEnabled(abilita);
  for (Campo c : {Campo::Param202, Campo::Param2124, Campo::Param221, Campo::NumOre221, Campo::Param75,
                  Campo::NumOre75, Campo::P70, Campo::P71, Campo::P72, Campo::P73, Campo::P74})
    CasellaSpesa(c, 0)->setEnabled(abilita);
  for (QWidget* w : std::initializer_list<QWidget*>{chkTORVISNonPres_, Label33_, Label50_, Label69_, cmbAmbitoTerr_,
                                                     cmbSettProd_, cmbFigProf_})
    w->setEnabled(abilita);
  for (QCheckBox* c : caratteristiche_) c->setEnabled(abilita);
  for (QCheckBox* c : questionario_) c->setEnabled(abilita);
  for (QAbstractButton* o : OptPartner_->buttons()) o->setEnabled(abilita);
  // The partner grid stays on in a locked window too, so its rows can still be looked through,
  // while its three buttons go off in both cases. A caller that wants them on must enable them
  // after this call.
  GrdPartner_->setEnabled(true);
  for (QPushButton* b : {CmdInsPartner_, CmdModPartner_, CmdCancPartner_}) b->setEnabled(false);
  for (QAbstractButton* o : OptDelega_->buttons()) o->setEnabled(abilita);
  GrdSottoVociSpesa_->setEnabled(abilita);
  txtDelegaDescrizione_->setEnabled(false);
  txtDelegaMotivazioni_->setEnabled(false);
  // A printed application shows the two buttons that open the delegation texts whole.
  for (ui::PictureButton* b : {cmdDelegaDescrizione_, cmdDelegaMotivazioni_}) {
    b->setEnabled(gDomandaStampata);
    b->setVisible(gDomandaStampata);
  }
  if (!gDomandaStampata) AllargaDelega();
  // Tabs 5 to 9 are off in every state. Tabs 2 to 4 are left alone here, since IniSpese switches
  // them by the course's duration.
  for (int scheda = 5; scheda <= 9; ++scheda) SSTab1_->setTabEnabled(scheda, false);
}

// The delegation texts take the room of their hidden buttons, once.
void Corsi::AllargaDelega() {
  // AbilitaControlli runs many times in the life of the window; without this flag the boxes would
  // grow at each call. At 96 dots per inch the 690 twips are 46 pixels.
  if (delegaAllargata_) return;
  delegaAllargata_ = true;
  const int piu = controls::toPixels(690);
  for (QWidget* w : std::initializer_list<QWidget*>{txtDelegaDescrizione_, txtDelegaMotivazioni_, ShpDelegaDescrizione_,
                                                     ShpDelegaMotivazioni_})
    w->resize(w->width() + piu, w->height());
}

// The seven record buttons, in the order Inserisci, Aiuto, Esci, Elimina, Salva, Stampa, Duplica:
// each takes its state and, with it, its picture.
void Corsi::ImpostaPulsanti(const std::array<bool, 7>& stati) {
  // This order is the contract with the sets below: a button moved here must be moved in each of
  // their lists too.
  const std::array<ui::PictureButton*, 7> pulsanti = {cmdInserisci_, cmdAiuto_, cmdEsci_, cmdElimina_,
                                                      cmdSalva_,     cmdStampa_, cmdDuplica_};
  for (size_t i = 0; i < pulsanti.size(); ++i) pulsanti[i]->setEnabled(stati[i]);
}

void Corsi::PulsantiNessunCorso() { ImpostaPulsanti({true, true, true, false, false, false, false}); }
void Corsi::PulsantiCorso() { ImpostaPulsanti({true, true, true, true, true, true, true}); }
// While a course is being inserted only Aiuto, Esci and Salva are left on.
void Corsi::PulsantiInserimento() { ImpostaPulsanti({false, true, true, false, true, false, false}); }
void Corsi::PulsantiSolaLetturaCorso() {
  // Aiuto and Esci stay on, and Stampa only if there is a course to print.
  ImpostaPulsanti({false, true, true, false, false, !stato_.NessunCorso, false});
}

// The navigation buttons, in the order First, Previous, Next, Last, Vai.
void Corsi::ImpostaNavigazione(const std::array<bool, 5>& stati) {
  // The bar takes the first four states; Vai is a button apart and takes the fifth.
  navigazione_.Abilita({stati[0], stati[1], stati[2], stati[3]});
  cmdVai_->setEnabled(stati[4]);
}

void Corsi::PulsantiPrimoCorso() { ImpostaNavigazione({false, false, true, true, true}); }
void Corsi::PulsantiUltimoCorso() { ImpostaNavigazione({true, true, false, false, true}); }
void Corsi::PulsantiCorsoIntermedio() { ImpostaNavigazione({true, true, true, true, true}); }
void Corsi::PulsantiNavigazioneOff() { ImpostaNavigazione({false, false, false, false, false}); }

// The three queries read the database afresh: courses another workstation added or removed count.
bool Corsi::DueOPiuCorsi() {
  bool due = false;
  // CancellaAnomalia::Corso makes the box's Yes delete every row of the shown number, merged
  // courses included, whereas the load's steps limit it to the shown Accorp. After an error the
  // call returns only once a Retry has succeeded, so the result is a real answer.
  EseguiConAnomalia(*this, QStringLiteral("CountCorsi"), CancellaAnomalia::Corso,
                    [&] { due = CountCorsi(CorsiDB, gFiltroSede); });
  return due;
}

void Corsi::AggiornaNavigazione(const QString& chiaveCorso) {
  Attesa();
  // Runs one of the two key searches under the course-anomaly sequence, with the search's own name
  // as the title of the error box.
  auto chiave = [this](const char* titolo, QString (*cerca)(db::Connection&, const db::Filter&)) {
    QString trovata;
    EseguiConAnomalia(*this, QString::fromLatin1(titolo), CancellaAnomalia::Corso,
                      [&] { trovata = cerca(CorsiDB, gFiltroSede); });
    return trovata;
  };
  // The count is tested first because a lone course is both first and last: compared by key it
  // would get the first course's set, with Next and Last on. The last key is searched for only
  // when the course is not the first.
  if (!DueOPiuCorsi()) PulsantiNavigazioneOff();
  else if (chiaveCorso == chiave("CercaFirstCors", CercaFirstCors)) PulsantiPrimoCorso();
  else if (chiaveCorso == chiave("CercaLastCors", CercaLastCors)) PulsantiUltimoCorso();
  else PulsantiCorsoIntermedio();
  ui::service().setWaitCursor(false);
  QCoreApplication::processEvents();
}

void Corsi::cmdAiuto_Click() { MostraAiuto(static_cast<std::int16_t>(stato_.ContestoAiuto)); }

void Corsi::cmdSalva_Click() {
  Attesa();
  // Set before the rules run, to tell a plain save from the one cmdInserisci_Click makes on
  // leaving the course.
  stato_.LasciaCorso = false;
  regole_.SalvaCorso(*this);
  ui::service().resetCursor();
}

void Corsi::cmdInserisci_Click() {
  Attesa();
  if (!stato_.NessunCorso) {
    // The shown course is checked and stored first, without a question.
    stato_.LasciaCorso = true;
    // If the shown course is refused, the insertion stops here with the fields and the state flags
    // not yet touched by it.
    if (!regole_.MemorizzaCorsoMostrato(*this)) {
      ui::service().resetCursor();
      return;
    }
  }
  // SSTab1_Click reads these two flags: together they make the first move to tabs 2 to 4 store the
  // course.
  stato_.NuovoCorso = true;
  stato_.CorsoSalvato = false;
  // Enabled before clearing, since PulisciCampi ends up in AzzeraSpese, which switches off the
  // hours frame and the first year's frame.
  AbilitaControlli(true);
  PulisciCampi();
  PulsantiInserimento();
  PulsantiNavigazioneOff();
  SSTab1_->setCurrentIndex(0);
  // An occasional site names its responsible component first.
  ui::service().setFocus(SedeOccasionale(lblCompo_->text()) ? static_cast<QWidget*>(cmbCompoResp_) : cmbAsse_);
  ui::service().resetCursor();
  if (!gDomandaStampata) BloccaComboAzione();
}

void Corsi::cmdEsci_Click() {
  // With no course and none being inserted there is nothing to store, so the window closes without
  // asking the rules. On an empty site where an insertion has begun, NuovoCorso is true and Esci
  // decides.
  if ((stato_.NessunCorso && !stato_.NuovoCorso) || regole_.Esci(*this)) Chiudi();
}

// click() does nothing on a disabled button, so this respects the button's state; PremiSalva calls
// its handler directly and runs whatever the state of Salva.
void Corsi::PremiInserisci() { cmdInserisci_->click(); }
void Corsi::PremiSalva() { cmdSalva_Click(); }
void Corsi::Chiudi() { done(QDialog::Accepted); }

void Corsi::MostraAvanzamento(int valore) {
  ProgrBarSalva_->setValue(valore);
  ProgrBarSalva_->show();
  // Painted at once, because a save in progress does not return to the event loop that would
  // otherwise draw the bar.
  ProgrBarSalva_->repaint();
}

void Corsi::NascondiAvanzamento() { ProgrBarSalva_->hide(); }

void Corsi::SelezionaScheda(int scheda) { SSTab1_->setCurrentIndex(scheda); }

void MostraCorsi(const QString& sede, const QString& desSede, RegoleCorsi& regole, QWidget* parent) {
  // The site must be set before the window is built, because its constructor loads the courses
  // from these globals. The wait cursor set below is taken off by Form_Load.
  ImpostaSedeInteressata(sede, desSede);
  ui::service().setWaitCursor(true);
  QCoreApplication::processEvents();
  Corsi finestra(regole, parent);
  ui::service().showModal(finestra);
}
