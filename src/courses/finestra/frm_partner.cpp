/*
 * Lets the user add a partner to the shown course or change one, through a modal sheet of three
 * text boxes. The constructor builds the widgets, connects them and, when it was given a fiscal
 * code, loads that row. codFiscale_ decides whether a save adds or changes, and salvata_ holds the
 * row last read or written, which the boxes are compared with on leaving. A save replaces "#",
 * checks the required fields and writes, in that order, and stops at the first step that fails.
 */
#include "courses/finestra/frm_partner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/dunbox/dunbox.h"
#include "courses/testo_sharp.h"
#include "platform/db/error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/accesso_concorrente.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/key_filters.h"

namespace {

// Each limit serves twice: as the box's maximum length and as the length the text must respect
// once "#" is replaced. NuovoDunbox casts it to qint16, so none may exceed 32767.
constexpr int kDenominazione = 50, kCodFiscale = 16, kAttivita = 4000;

Dunbox* NuovoDunbox(const QString& nome, QWidget* parent, int lunghezza, bool righe) {
  auto* box = new Dunbox(parent);
  box->setObjectName(nome);
  box->setMultiline(righe);
  box->setMaxLength(static_cast<qint16>(lunghezza));
  if (!righe) {
    box->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    box->setFontBold(true);
  }
  return box;
}

// Built anew from the globals at each read and write, so gCorso and gAccorp must keep naming the
// same course while the sheet is open.
ChiaveCorso CorsoMostrato() { return ChiaveCorso::DellaSede(gCorso, gAccorp); }

}  // namespace

FrmPartner::FrmPartner(QString codFiscale, QWidget* parent) : QDialog(parent), codFiscale_(std::move(codFiscale)) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  // Must come before the connections: it creates the boxes and buttons they use.
  Costruisci();
  connect(cmdSalva_, &QToolButton::clicked, this, &FrmPartner::cmdSalva_Click);
  connect(cmdEsci_, &QToolButton::clicked, this, &FrmPartner::cmdEsci_Click);
  // The slot changes the key in place through the reference, so the connection must be direct: a
  // queued one could not give the capital back to the box. The description box is left out and
  // keeps its case.
  for (Dunbox* box : {txtDenominazione_, txtCodFiscale_})
    connect(box, &Dunbox::KeyPress, this, [](qint16& tasto) { tasto = static_cast<qint16>(KeyMaiuscolo(tasto)); },
            Qt::DirectConnection);
  const std::pair<Dunbox*, int> limiti[] = {
      {txtDenominazione_, kDenominazione}, {txtCodFiscale_, kCodFiscale}, {txtAttivitaSvolta_, kAttivita}};
  // The lambda copies the box and its limit, because the array and the loop's bindings are gone
  // when the focus is lost. Here the result is ignored; SostituisciTutti repeats the check before
  // a save.
  for (const auto& [box, massimo] : limiti)
    connect(box, &Dunbox::LostFocus, this, [this, box = box, massimo = massimo] { Sostituisci(box, massimo); });
  CentraForm(this);
  Form_Load();
}

void FrmPartner::Costruisci() {
  setObjectName(QStringLiteral("FrmPartner"));
  setWindowTitle(QStringLiteral("Dati Anagrafici Soggetto Partner"));
  setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  setStyleSheet(QStringLiteral("QDialog#FrmPartner { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  txtDenominazione_ = NuovoDunbox(QStringLiteral("txtDenominazione"), this, kDenominazione, false);
  txtCodFiscale_ = NuovoDunbox(QStringLiteral("txtCodFiscale"), this, kCodFiscale, false);
  txtAttivitaSvolta_ = NuovoDunbox(QStringLiteral("txtAttivitaSvolta"), this, kAttivita, true);
  txtDenominazione_->setMinimumWidth(420);
  txtCodFiscale_->setMinimumWidth(180);
  txtAttivitaSvolta_->setMinimumSize(560, 160);
  g->addWidget(Etichetta(QStringLiteral(" Denominazione"), this), 0, 0);
  g->addWidget(Etichetta(QStringLiteral(" Codice Fiscale"), this), 0, 1);
  g->addWidget(txtDenominazione_, 1, 0);
  g->addWidget(txtCodFiscale_, 1, 1);
  g->addWidget(Etichetta(QStringLiteral(" Descrizione e quantificazione dell'attività svolta e del rapporto di partnership"),
                         this),
               2, 0, 1, 2);
  g->addWidget(txtAttivitaSvolta_, 3, 0, 1, 2);
  v->addLayout(g, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  // Receives the addresses of the button members, which the constructor and Form_Load then use.
  AggiungiPulsanti(pulsanti, this,
                   {{&cmdAiuto_, "cmdAiuto", "imgHelp", "Aiuto "},
                    {&cmdSalva_, "cmdSalva", "imgSalva", "Salva Modifiche "},
                    {&cmdEsci_, "cmdEsci", "imgExit", "Esci "}});
  v->addLayout(pulsanti);
}

void FrmPartner::Form_Load() {
  cmdAiuto_->setEnabled(true);
  cmdEsci_->setEnabled(true);
  const bool modificabile = !gDomandaStampata;
  cmdSalva_->setEnabled(modificabile);
  txtAttivitaSvolta_->setEnabled(modificabile);
  txtDenominazione_->setEnabled(modificabile);
  // The fiscal code of a stored partner is its key: it cannot change.
  txtCodFiscale_->setEnabled(modificabile && codFiscale_.isEmpty());
  // A new partner has no row to read: the boxes stay as built and salvata_ stays empty.
  if (!codFiscale_.isEmpty()) AggControl();
}

void FrmPartner::AggControl() {
  try {
    salvata_ = LeggiPartner(CorsiDB, CorsoMostrato(), codFiscale_);
    // A partner that is not found becomes an error, so the boxes are never filled from an empty
    // salvata_. After a failed load SaveModif stays false, and Esci asks before leaving.
    if (!salvata_) throw db::Error(db::ErrorKind::NoCurrentRow);
    txtDenominazione_->setText(salvata_->denominazione);
    txtCodFiscale_->setText(salvata_->codFiscale);
    txtAttivitaSvolta_->setText(salvata_->attivitaSvolta);
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore in FrmPartner.AggControl - ") + QString::number(e.number()) + QStringLiteral(" - ") +
                   e.description(),
               ui::vbCritical, gTitoloProgramma);
  }
}

// The fiscal code comes first here, although the sheet shows the name first. All three values are
// texts, so the compiler would not notice two of them swapped.
RigaPartner FrmPartner::Riquadri() const {
  return {txtCodFiscale_->Text(), txtDenominazione_->Text(), txtAttivitaSvolta_->Text()};
}

bool FrmPartner::Sostituisci(Dunbox* box, int massimo) {
  // A disabled box cannot have been edited, so it passes as it is and never gets the focus.
  if (!box->Enabled()) return true;
  // A box that keeps the focus has just been refused on leaving it: no second box for the same text.
  const bool avvisa = !box->shownBox().widget()->hasFocus();
  // Each "#" adds four characters: with the limit of 50, a name of 47 characters holding one "#"
  // would become 51 and is refused.
  const std::optional<QString> sostituito = SostituisciSharp(box->Text(), massimo, avvisa);
  if (!sostituito) {
    ui::service().setFocus(box);
    return false;
  }
  if (*sostituito != box->Text()) box->setText(*sostituito);
  return true;
}

bool FrmPartner::SostituisciTutti() {
  // Stops at the first box refused, so the user gets one message at most and the focus stays on
  // the box to correct.
  return Sostituisci(txtDenominazione_, kDenominazione) && Sostituisci(txtCodFiscale_, kCodFiscale) &&
         Sostituisci(txtAttivitaSvolta_, kAttivita);
}

bool FrmPartner::ControllaPartner() {
  return ControllaCampoVuoto(txtDenominazione_, QStringLiteral("Inserire la denominazione")) &&
         ControllaCampoVuoto(txtCodFiscale_, QStringLiteral("Inserire il codice fiscale")) &&
         ControllaCampoVuoto(txtAttivitaSvolta_, QStringLiteral("Inserire la descrizione delle attività svolte"));
}

// An empty codFiscale_ adds a row, any other changes the row with that code. Only a plain success
// returns true, which makes the callers close the sheet; the other paths return false after
// settling by themselves whether it stays open.
bool FrmPartner::ScriviPartner() {
  // Taken once, so that salvata_ later holds exactly the values that were written.
  const RigaPartner riga = Riquadri();
  try {
    ::ScriviPartner(CorsiDB, CorsoMostrato(), riga, codFiscale_);
    // From here on the sheet is changing this row: a further save would update it instead of
    // adding it again.
    codFiscale_ = riga.codFiscale;
    salvata_ = riga;
    return true;
  } catch (const db::Error& e) {
    if (e.kind() == db::ErrorKind::DuplicateKey) {
      ui::MsgBox(QStringLiteral("Il soggetto partner '") + riga.codFiscale + QStringLiteral("' è stato già inserito.\n") +
                     QStringLiteral("Cambiare il codice fiscale e riprovare a salvare."),
                 ui::vbCritical, gTitoloProgramma);
      // Without a key the next save adds a row under the code the user types.
      codFiscale_.clear();
      ui::service().setFocus(txtCodFiscale_);
      return false;
    }
    if (e.kind() == db::ErrorKind::RowChanged) {
      if (!ChiediReinserimento()) {
        // Declining to insert the row again gives up the edit. The false that follows keeps the
        // caller from closing the sheet a second time as accepted.
        done(QDialog::Rejected);
        return false;
      }
      // The empty key makes this an insertion instead of a change of the row.
      if (TentaAggiornamento([&] { ::ScriviPartner(CorsiDB, CorsoMostrato(), riga, QString()); })) {
        codFiscale_ = riga.codFiscale;
        salvata_ = riga;
        ui::MsgBox(QStringLiteral("Partner reinserito."), ui::vbInformation, QStringLiteral("Accesso concorrente"));
      }
      // False even when the partner was inserted again: the sheet stays open on it, and since key
      // and salvata_ are up to date, Esci then finds nothing to save.
      return false;
    }
    // Any other failure: the sheet keeps its mode; Retry saves again, Cancel leaves.
    if (RiprovaAggiornamento(e, QStringLiteral("cmdModIter_Click - Accesso concorrente"))) cmdSalva_Click();
    else done(QDialog::Rejected);
    // False even when the retry saved: the nested cmdSalva_Click has then closed the sheet itself.
    return false;
  }
}

// The "#" goes first, so the checks and the write see the final text.
bool FrmPartner::SalvaPartner() { return SostituisciTutti() && ControllaPartner() && ScriviPartner(); }

// True means there is nothing to save. A new partner gives false even with its boxes empty, so
// Esci asks in that case too.
bool FrmPartner::SaveModif() {
  if (codFiscale_.isEmpty() || !salvata_) return false;
  return Riquadri() == *salvata_;
}

void FrmPartner::cmdSalva_Click() {
  if (SalvaPartner()) done(QDialog::Accepted);
}

void FrmPartner::cmdEsci_Click() {
  // A sheet that only shows the partner has nothing to save.
  if (gDomandaStampata || SaveModif()) {
    // Leaves through done, because this class overrides reject to do nothing.
    done(QDialog::Rejected);
    return;
  }
  switch (ui::MsgBox(QStringLiteral("Sono stati modificati uno o più dati del PARTNER\nSalvare le modifiche ?"),
                     ui::vbYesNoCancel | ui::vbInformation, QStringLiteral("Sezione 1 - Operatore"))) {
    case ui::vbYes:
      // A save that fails leaves the sheet open with the text typed, as Cancel does.
      if (SalvaPartner()) done(QDialog::Accepted);
      break;
    case ui::vbNo: done(QDialog::Rejected); break;
    default: break;
  }
}
