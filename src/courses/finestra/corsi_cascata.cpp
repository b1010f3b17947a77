// The course window's look-up lists and the action cascade: each choice refills the lists below
// it, nested in the choice; levels with a single choice are locked.
#include <QLineEdit>

#include "courses/errori_corso.h"
#include "courses/finestra/corsi.h"
#include "courses/voci_corso.h"
#include "platform/text/rounding.h"
#include "platform/ui/lookup_combo.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/debug_message.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"

namespace {

// Empties the list, adds the blank entry and the entries; nothing is selected.
void Riempi(ui::LookupCombo* lista, const QList<Voce>& voci, const QVariant& datoVuoto = QVariant()) {
  lista->clearEntries();
  lista->addEntry(QString(), datoVuoto);
  for (const Voce& v : voci) lista->addEntry(v.testo, v.dato);
}

}  // namespace

// --- the fills: each traps its errors with the course-anomaly sequence under its own name ---

void Corsi::IniCompoResp() {
  MsgDebug(QStringLiteral("Nuova gestione a livello di componente per le Sedi Occasionali"));
  EseguiConAnomalia(*this, QStringLiteral("IniCompoResp"), CancellaAnomalia::CorsoEAccorp, [this] {
    Riempi(cmbCompoResp_, VociCompoResp(CorsiDB, gGrOpe, OperCorrente(), gNumDoma, gSedeInteressata));
  });
}

void Corsi::IniAsse() {
  EseguiConAnomalia(*this, QStringLiteral("IniAsse"), CancellaAnomalia::CorsoEAccorp,
                    [this] { Riempi(cmbAsse_, VociAsse(CorsiDB)); });
}

void Corsi::IniMisura() {
  EseguiConAnomalia(*this, QStringLiteral("IniMisura"), CancellaAnomalia::CorsoEAccorp,
                    [this] { Riempi(cmbMisura_, VociMisura(CorsiDB, CodiceVoce(cmbAsse_->text()))); });
}

void Corsi::IniAzione() {
  EseguiConAnomalia(*this, QStringLiteral("IniAzione"), CancellaAnomalia::CorsoEAccorp, [this] {
    Riempi(cmbAzione_, VociAzione(CorsiDB, CodiceVoce(cmbAsse_->text()), CodiceVoce(cmbMisura_->text())));
  });
}

void Corsi::IniComp() {
  QList<Voce> voci;
  EseguiConAnomalia(*this, QStringLiteral("IniComp"), CancellaAnomalia::Corso, [&] {
    voci = VociTipologia(CorsiDB, stato_.azione);
    Riempi(CmbTipologia_, voci, 0);
  });
  // A single typology is chosen at once, with what follows from it.
  if (voci.size() == 1) CmbTipologia_->setListIndex(1);
}

void Corsi::IniDesta() {
  EseguiConAnomalia(*this, QStringLiteral("IniDesta"), CancellaAnomalia::CorsoEAccorp, [this] {
    const QList<Voce> voci = VociDestinatari(CorsiDB, stato_.azione, stato_.CodTipologiaScelta);
    for (ui::LookupCombo* c : cmbDest_) Riempi(c, voci);
  });
}

void Corsi::IniOra() {
  EseguiConAnomalia(*this, QStringLiteral("IniOra"), CancellaAnomalia::Corso,
                    [this] { Riempi(cmbOra_, VociOrari(CorsiDB)); });
}

void Corsi::IniScol() {
  EseguiConAnomalia(*this, QStringLiteral("IniScol"), CancellaAnomalia::Corso, [this] {
    Riempi(cmbScol_, VociScolarita(CorsiDB, stato_.azione, stato_.CodTipologiaScelta));
  });
}

void Corsi::IniDurata() {
  EseguiConAnomalia(*this, QStringLiteral("IniDurata"), CancellaAnomalia::Corso, [this] {
    Riempi(cmbDurata_, VociDurata(CorsiDB, stato_.azione, stato_.CodTipologiaScelta));
  });
}

void Corsi::IniComboTORVIS() {
  EseguiConAnomalia(*this, QStringLiteral("IniComboTORVIS"), CancellaAnomalia::CorsoEAccorp,
                    [this] { Riempi(cmbAmbitoTerr_, VociAmbitiTerr(CorsiDB)); });
}

// The default number of students: the largest of the action and typology, unless it is 99 or the
// application is printed in final form. The box stays locked against typing.
void Corsi::IniNumAll() {
  try {
    const std::optional<double> massimo = MassimoAllievi(CorsiDB, stato_.azione, stato_.CodTipologiaScelta);
    if (!massimo) return;
    const int allievi = txt::toWhole(*massimo);
    if (allievi == 99 || gDomandaStampata) return;
    txtNumAll_->setEnabled(true);
    txtNumAll_->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; }"));
    ImpostaCasella(txtNumAll_, QString::number(allievi));
  } catch (const plat::RuntimeError& e) {
    MsgErroreCorsi(QStringLiteral("IniNumAll"), e);
  }
}

// --- the click handling of the lists ---

void Corsi::cmbAsse_Click() {
  IniMisura();
  if (cmbMisura_->count() > 1) cmbMisura_->setListIndex(1);
}

void Corsi::cmbMisura_Click() {
  IniAzione();
  if (cmbAzione_->count() > 1) cmbAzione_->setListIndex(1);
}

void Corsi::cmbAzione_Click() {
  stato_.azione = {CodiceVoce(cmbAsse_->text()), CodiceVoce(cmbMisura_->text()), CodiceVoce(cmbAzione_->text()), true};
  // A blank action leaves the typologies as they are.
  if (!cmbAzione_->text().trimmed().isEmpty()) IniComp();
}

void Corsi::CmbTipologia_Click() {
  stato_.CodTipologiaScelta =
      CmbTipologia_->text().isEmpty() ? QStringLiteral("0") : QString::number(CmbTipologia_->selectedData().toLongLong());
  IniDesta();
  for (ui::LookupCombo* c : cmbDest_) c->setListIndex(0);
  IniScol();
  cmbScol_->setListIndex(0);
  IniDurata();
  IniNumAll();
}

void Corsi::cmbDurata_Click() {
  if (!cmbDurata_->text().trimmed().isEmpty()) IniSpese();
}

void Corsi::cmbAmbitoTerr_Click() {
  EseguiConRiprova(
      [this] {
        const QString ambito = cmbAmbitoTerr_->text();
        Riempi(cmbSettProd_, ambito.isEmpty() ? QList<Voce>() : VociSettoriProd(CorsiDB, ambito.left(2)));
        cmbSettProd_->setListIndex(0);
      },
      QStringLiteral("cmbAmbitoTerr_Click"));
}

// --- locking the levels with a single choice ---

void Corsi::BloccaCombo(QWidget* controllo) {
  if (!controllo || !controllo->objectName().startsWith(QStringLiteral("cmb"), Qt::CaseInsensitive)) return;
  auto* lista = qobject_cast<ui::LookupCombo*>(controllo);
  if (!lista) return;
  const bool unica = lista->count() == 2;  // the blank entry and one choice
  if (stato_.NuovoCorso) {
    if (unica) {
      lista->setListIndex(1);
      lista->setEnabled(false);
    } else {
      lista->setEnabled(true);
      lista->setListIndex(0);
    }
  } else {
    lista->setEnabled(!unica);
  }
}

void Corsi::BloccaComboAzione() {
  BloccaCombo(cmbAsse_);
  BloccaCombo(cmbMisura_);
  BloccaCombo(cmbAzione_);
}
