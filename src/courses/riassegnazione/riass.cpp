/*
 * Runs the dialog that moves courses between sites. The source site decides what the course list
 * and the target list offer, and the radio buttons decide whether one course or the whole list
 * goes. cmdConfer_Click checks the choices, then SpostaCorsi gathers them, asks for the
 * responsible component when the move needs one and hands everything to the database function of
 * the same name. Each list starts with an empty item that carries no code, which is how a missing
 * choice is recognised.
 */
#include "courses/riassegnazione/riass.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "courses/riassegnazione/riassegnazione.h"
#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "sites/finestre/compo_res.h"

const QString Riass::kTitolo = QStringLiteral("Riassegnazione Corsi");

namespace {

// Built from the globals at each use, so the lists and the move refer to the application current
// at that moment.
DomandaRiass DomandaCorrente() { return {gNumDoma, gGrOpe, OperCorrente()}; }

// A list emptied down to its first, empty item.
void Svuota(ui::LookupCombo* lista) {
  // The empty item must stay at index 0: the handlers select it after a reload, and SpostaCorsi
  // counts the courses from 1.
  lista->clearEntries();
  lista->addEntry(QString());
}

void AggiungiSedi(ui::LookupCombo* lista, const QList<VoceSede>& sedi) {
  for (const VoceSede& s : sedi) lista->addEntry(s.testo, s.codice);
}

// The code an item carries; none on the empty item.
std::optional<qint64> Codice(const ui::LookupCombo* lista) {
  const QVariant v = lista->selectedData();
  if (!v.isValid()) return std::nullopt;
  return v.toLongLong();
}

QLabel* Richiesta(const QString& nome, const QString& testo, QWidget* parent) {
  auto* l = ui::named<QLabel>(parent, nome, testo);
  // Weight -1 keeps the default weight, and the last argument makes the prompt italic.
  l->setFont(QFont(QStringLiteral("Arial"), 9, -1, true));
  ui::setLabelColor(l, ui::kLabelNormal);
  return l;
}

}  // namespace

Riass::Riass(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("Riass"));
  setWindowTitle(kTitolo);
  const QFont grassetto(QStringLiteral("Arial"), 9, QFont::Bold);
  auto* v = new QVBoxLayout(this);
  lblDescri_ = Richiesta(QStringLiteral("lblDescri"), QStringLiteral("Selezionare la sede dalla quale spostare il/i corsi"), this);
  cmbSedeDa_ = NuovaLista(QStringLiteral("cmbSedeDa"), this);
  Label1_ = Richiesta(QStringLiteral("Label1"), QStringLiteral("Selezionare il/i corsi da spostare"), this);
  OpzTuttiCorsi_ = ui::named<QRadioButton>(this, QStringLiteral("OpzTuttiCorsi"), QStringLiteral(" Tutti i corsi della sede selezionata"));
  OpzCorso_ = ui::named<QRadioButton>(this, QStringLiteral("OpzCorso"), QStringLiteral(" Corso"));
  cmbCorso_ = NuovaLista(QStringLiteral("cmbCorso"), this);
  Label2_ = Richiesta(QStringLiteral("Label2"), QStringLiteral("Selezionare la sede su cui spostare il/i corsi"), this);
  cmbSedeA_ = NuovaLista(QStringLiteral("cmbSedeA"), this);
  lblCombo_ = ui::named<QLabel>(this, QStringLiteral("lblCombo"), QStringLiteral("Nota: insieme con i corsi, verranno spostati sulla sede selezionata anche gli "
                                          "eventuali accorpati. Spostando un corso da una sede occ. ad un'altra, il "
                                          "componente responsabile rimarrà invariato."));
  lblCombo_->setWordWrap(true);
  cmdConfer_ = Pulsante(QStringLiteral("cmdConfer"), QStringLiteral("Sposta"), this);
  cmdAnnul_ = Pulsante(QStringLiteral("cmdAnnul"), QStringLiteral("Esci"), this);
  // The three prompts are left out to keep the italic font of Richiesta. cmdAiuto_ cannot be
  // listed here because AggiungiPulsanti sets it further down.
  for (QWidget* w : std::initializer_list<QWidget*>{cmbSedeDa_, OpzTuttiCorsi_, OpzCorso_, cmbCorso_, cmbSedeA_,
                                                    lblCombo_, cmdConfer_, cmdAnnul_})
    w->setFont(grassetto);

  v->addWidget(lblDescri_);
  v->addWidget(cmbSedeDa_);
  v->addWidget(Label1_);
  v->addWidget(OpzTuttiCorsi_);
  auto* corso = new QHBoxLayout;
  corso->addWidget(OpzCorso_);
  corso->addWidget(cmbCorso_, 1);
  v->addLayout(corso);
  v->addWidget(Label2_);
  v->addWidget(cmbSedeA_);
  v->addWidget(lblCombo_);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(cmdConfer_);
  pulsanti->addWidget(cmdAnnul_);
  AggiungiPulsanti(pulsanti, this, {{&cmdAiuto_, "cmdAiuto", "imgHelp", ""}});
  v->addLayout(pulsanti);

  connect(cmbSedeDa_, &ui::LookupCombo::clicked, this, &Riass::cmbSedeDa_Click);
  connect(OpzCorso_, &QRadioButton::clicked, this, &Riass::OpzCorso_Click);
  connect(OpzTuttiCorsi_, &QRadioButton::clicked, this, &Riass::OpzTuttiCorsi_Click);
  connect(cmdConfer_, &QPushButton::clicked, this, &Riass::cmdConfer_Click);
  connect(cmdAnnul_, &QPushButton::clicked, this, &Riass::cmdAnnul_Click);
  connect(cmdAiuto_, &QToolButton::clicked, this, &Riass::cmdAiuto_Click);
  resize(640, 330);
  CentraForm(this);
  // Comes last because it fills the lists created above, with the handlers already connected.
  Form_Load();
}

void Riass::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  CaricaSediDa();
  cmbSedeDa_->setListIndex(0);
  OpzTuttiCorsi_->setChecked(true);
  // setChecked does not emit clicked, so the handler is called directly to disable the course
  // list.
  OpzTuttiCorsi_Click();
}

void Riass::CaricaSediDa() {
  Svuota(cmbSedeDa_);
  AggiungiSedi(cmbSedeDa_, SediDaRiass(CorsiDB, DomandaCorrente()));
}

void Riass::CaricaCorsiSede() {
  Svuota(cmbCorso_);
  const std::optional<qint64> da = Codice(cmbSedeDa_);
  // Without a source site the list keeps just its empty item.
  if (!da) return;
  for (const VoceCorsoRiass& c : CorsiSedeRiass(CorsiDB, DomandaCorrente(), *da)) cmbCorso_->addEntry(c.testo, c.corso);
}

void Riass::CaricaSediA() {
  Svuota(cmbSedeA_);
  const std::optional<qint64> da = Codice(cmbSedeDa_);
  if (!da) return;
  AggiungiSedi(cmbSedeA_, SediARiass(CorsiDB, DomandaCorrente(), *da));
}

void Riass::cmbSedeDa_Click() {
  // Both lists are rebuilt and set to their empty item, so a course or target chosen for the
  // previous site cannot stay selected.
  CaricaCorsiSede();
  cmbCorso_->setListIndex(0);
  CaricaSediA();
  cmbSedeA_->setListIndex(0);
}

void Riass::OpzCorso_Click() { cmbCorso_->setEnabled(true); }

void Riass::OpzTuttiCorsi_Click() {
  // An empty list has no index 0 to select, hence the check on the count.
  if (cmbCorso_->count() > 0) cmbCorso_->setListIndex(0);
  cmbCorso_->setEnabled(false);
}

void Riass::Rifiuta(const QString& messaggio, QWidget* fuoco) {
  ui::MsgBox(messaggio, ui::vbCritical, kTitolo);
  // The focus moves after the modal box has closed, so the user lands on the control to correct.
  fuoco->setFocus();
}

void Riass::cmdConfer_Click() {
  // Both sites are checked before the mode, since SpostaCorsi needs their codes in either case.
  if (!Codice(cmbSedeDa_)) return Rifiuta(QStringLiteral("Selezionare la sede da cui spostare il/i corsi"), cmbSedeDa_);
  if (!Codice(cmbSedeA_)) return Rifiuta(QStringLiteral("Selezionare la sede su cui spostare il/i corsi"), cmbSedeA_);
  if (OpzTuttiCorsi_->isChecked()) return SpostaCorsi(QStringLiteral("Tutti"));
  if (!cmbCorso_->selectedData().isValid())
    return Rifiuta(QStringLiteral("Selezionare il corso o i corsi da spostare"), cmbCorso_);
  SpostaCorsi(QStringLiteral("Uno"));
}

void Riass::SpostaCorsi(const QString& modo) {
  Spostamento s;
  s.domanda = DomandaCorrente();
  // Neither code is tested here: the caller must have made sure that both sites are selected, as
  // cmdConfer_Click does.
  s.da = *Codice(cmbSedeDa_);
  s.a = *Codice(cmbSedeA_);
  s.compoResp = CompoRespPer(s.da, s.a);
  if (s.compoResp == CompoRespRiass::Imposta) {
    // The picker answers through these two globals. They are reset first so that an earlier choice
    // is not taken for a new one when it closes without a choice.
    gCompoResp = QStringLiteral("0");
    gCompoRespScelto = false;
    {
      CompoRes picker(this);
      ui::service().showModal(picker);
    }
    // Nothing has been written yet, so leaving the picker without a choice simply drops the move.
    if (!gCompoRespScelto) return;
    s.compoRespScelto = gCompoResp.toLongLong();
  } else {
    gCompoRespScelto = true;
  }
  if (modo == QLatin1String("Uno")) {
    s.corsi << cmbCorso_->selectedData().toString();
  } else {
    // Index 0 is the empty item. A component site also lists merged courses, so number 5 with
    // Accorp 0 and 1 is collected twice; the database function skips the repeat.
    for (int i = 1; i < cmbCorso_->count(); ++i) s.corsi << cmbCorso_->itemData(i).toString();
  }
  ui::service().setWaitCursor(true);
  try {
    ::SpostaCorsi(CorsiDB, s);
  } catch (const plat::RuntimeError& e) {
    // Rolled back: nothing moved, and the lists still show what is stored.
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Errore in Riass.SpostaCorsi - %1 - %2").arg(e.number()).arg(e.description()),
               ui::vbCritical, gTitoloProgramma);
    // Returns before the reload below, so the selections stay in place for another try.
    return;
  }
  ui::service().resetCursor();
  ui::MsgBox(QStringLiteral("RIASSEGNAZIONE EFFETTUATA. Sono stati spostati anche gli eventuali accorpati."),
             ui::vbInformation, kTitolo);
  // A source site left without courses drops out of the list and the target may now belong in it,
  // so the sites are read again and the choices start over.
  CaricaSediDa();
  cmbSedeDa_->setListIndex(0);
  OpzTuttiCorsi_->setChecked(true);
  OpzTuttiCorsi_Click();
}

void Riass::cmdAnnul_Click() { done(QDialog::Rejected); }

void Riass::cmdAiuto_Click() { MostraAiuto(kContestoAiuto); }
