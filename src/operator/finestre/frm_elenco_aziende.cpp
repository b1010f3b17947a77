/*
 * Shows the shared recordset Operatori in a grid and lets the user pick one row. Opening sets sort
 * and filter, loads the recordset and binds the model to it; the group buttons then change the
 * filter, while the searches move the recordset's current row. Conferma copies the model's current
 * row into the global results, which is how the choice reaches the caller, since Mostra returns
 * nothing. Both exits go through Chiudi, which detaches the model before it closes the recordset.
 */
#include "operator/finestre/frm_elenco_aziende.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/elementi_finestra.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/key_filters.h"

// Opening the window does not reset these: they keep their values from the last choice until
// Conferma or AzzeraRisultati writes them again.
QString gGrupOpeAzienda;
QString gOperatoreAzienda;
QString gDenominazioneAzienda;
QString gTipoOperAzienda;
QString gCodFiscAzienda;
QString gPartitaIVAAzienda;
QString gProgrSedeLegAzienda;

namespace {

// This mode affects just the help context; the other one switches on the extra checks in
// cmdConferma_Click.
const QString kModoATS = QStringLiteral("frmComposizioneATS");
const QString kModoAziendeInteressate = QStringLiteral("frmAziendeInteressate");

// A step of the opening: its failure shows the normal pointer and the Retry/Cancel box.
void PassoApertura(const std::function<void()>& passo) {
  // The pointer is reset inside the attempt, before the error is thrown on, so the box never comes
  // up under a wait pointer. Errors of other types pass through with the pointer untouched.
  EseguiConRiprova(
      [&] {
        try {
          passo();
        } catch (const plat::RuntimeError&) {
          ui::service().resetCursor();
          throw;
        }
      },
      gTitoloProgramma);
}

// Every result but the VAT number, which Annulla leaves as it was.
void AzzeraRisultati(const QString& operatore) {
  gGrupOpeAzienda.clear();
  // The argument keeps the two callers apart: Annulla leaves "" here, a company refused as already
  // paired leaves "0". The group is empty in both cases, so that is the value to test.
  gOperatoreAzienda = operatore;
  gDenominazioneAzienda.clear();
  gTipoOperAzienda.clear();
  gCodFiscAzienda.clear();
  gProgrSedeLegAzienda.clear();
}

}  // namespace

// Costruisci has to run before Form_Load, which uses optTutti_ and modello_. A close request is
// sent to Annulla, so that way out clears the results too.
FrmElencoAziende::FrmElencoAziende(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdAnnulla_Click(); });
  Costruisci();
  CentraForm(this);
  Form_Load();
}

// Covers a window destroyed without passing through Chiudi: the model must let go of the
// recordset, which belongs to DE and not to this window.
FrmElencoAziende::~FrmElencoAziende() { modello_->setRecordset(nullptr); }

db::Recordset& FrmElencoAziende::rsOperatori() { return DE.rs(u"Operatori"); }

void FrmElencoAziende::Costruisci() {
  setObjectName(QStringLiteral("frmElencoAziende"));
  setWindowTitle(QStringLiteral("Elenco Operatori"));
  QFont carattere(QStringLiteral("Tahoma"));
  carattere.setPointSizeF(8.25);
  setFont(carattere);
  setStyleSheet(QStringLiteral("QDialog#frmElencoAziende { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);

  auto* ricerche = new QGridLayout;
  struct Ricerca {
    QLineEdit** casella;
    const char *etichetta, *nome, *pulsante;
    int lunghezza;
    RicercaAzienda tipo;
  };
  // Each row holds the address of a member pointer, so the loop both creates the box and stores it
  // in its field. The lengths 16 and 11 are those of an Italian fiscal code and VAT number.
  const Ricerca righe[] = {
      {&txtRicOper_, "Denominazione Operatore", "txtRicOper", "cmdCerca", 32767, RicercaAzienda::Denominazione},
      {&txtRicCod_, "Codice fiscale", "txtRicCod", "cmdCercaCod", 16, RicercaAzienda::CodiceFiscale},
      {&txtRicPartitaIVA_, "Partita IVA", "txtRicPartitaIVA", "cmdCercaPartitaIVA", 11, RicercaAzienda::PartitaIVA},
  };
  for (int i = 0; i < 3; ++i) {
    const Ricerca& r = righe[i];
    *r.casella = ui::named<QLineEdit>(this, QString::fromLatin1(r.nome));
    (*r.casella)->setMaxLength(r.lunghezza);
    auto* cerca = new ui::PictureButton(QString::fromLatin1(r.pulsante), QString(), this);
    cerca->setText(QStringLiteral("Cerca"));
    cerca->setToolTip(QStringLiteral("Cerca"));
    ricerche->addWidget(new QLabel(QString::fromUtf8(r.etichetta), this), i, 0);
    ricerche->addWidget(*r.casella, i, 1);
    ricerche->addWidget(cerca, i, 2);
    // The handlers run long after this table is gone, so they capture copies of the box pointer
    // and of the search type, not the reference r.
    QLineEdit* casella = *r.casella;
    const RicercaAzienda tipo = r.tipo;
    connect(cerca, &QToolButton::clicked, this, [this, tipo, casella] { Cerca(tipo, casella); });
    connect(casella, &QLineEdit::returnPressed, this, [this, tipo, casella] { Cerca(tipo, casella); });
  }
  ricerche->setColumnStretch(1, 1);
  v->addLayout(ricerche);
  FiltraCasella(txtRicOper_, KeyMaiuscolo);
  FiltraCasella(txtRicCod_, KeyMaiuscolo);
  FiltraCasella(txtRicPartitaIVA_, KeyNumerico);

  auto* gruppi = new QGroupBox(QStringLiteral("Filtra per Gruppo Operatore"), this);
  auto* h = new QHBoxLayout(gruppi);
  // A QButtonGroup is exclusive by default: checking one button releases the others. The filter
  // itself is changed by the clicked handlers below.
  auto* esclusivi = new QButtonGroup(this);
  for (const char* g : {"A", "B", "C", "D", "F", ""}) {
    const QString gruppo = QString::fromLatin1(g);
    auto* o = Pulsante(gruppo.isEmpty() ? QStringLiteral("optTutti") : QStringLiteral("opt") + gruppo,
                       gruppo.isEmpty() ? QStringLiteral("Tutti") : gruppo, gruppi);
    o->setCheckable(true);
    esclusivi->addButton(o);
    h->addWidget(o);
    // Group F is never offered.
    if (gruppo.isEmpty()) optTutti_ = o;
    if (gruppo == QLatin1String("F")) o->setEnabled(false);
    else connect(o, &QPushButton::clicked, this, [this, gruppo] { optGruppo_Click(gruppo); });
  }
  v->addWidget(gruppi);

  modello_ = new db::RecordsetModel(this);
  // cmdConferma_Click reads these columns by position, 0 for GrupOpe up to 6 for ProgrSedeLeg; a
  // change of order here must be made there too.
  modello_->setColumns({QStringLiteral("GrupOpe"), QStringLiteral("Operatore"), QStringLiteral("Denominazione"),
                        QStringLiteral("TipoOper"), QStringLiteral("CodFisc"), QStringLiteral("PartitaIVA"),
                        QStringLiteral("ProgrSedeLeg")},
                       {QStringLiteral("Gr"), QStringLiteral("Op"), QStringLiteral("Denominazione"),
                        QStringLiteral("Tipo"), QStringLiteral("Codice Fiscale"), QStringLiteral("Partita IVA"),
                        QStringLiteral("SL")});
  grdOper_ = GrigliaRecordset(QStringLiteral("grdOper"), this, modello_);
  grdOper_->setMinimumSize(620, 280);
  LarghezzeColonne(grdOper_, {});
  connect(grdOper_, &QTableView::doubleClicked, this, [this] { cmdConferma_Click(); });
  v->addWidget(grdOper_, 1);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  ui::PictureButton *conferma = nullptr, *annulla = nullptr;
  AggiungiPulsanti(pulsanti, this,
                   {{&conferma, "cmdConferma", "imgConferma", "Conferma"},
                    {&annulla, "cmdAnnulla", "imgAnnulla", "Annulla"}});
  connect(conferma, &QToolButton::clicked, this, &FrmElencoAziende::cmdConferma_Click);
  connect(annulla, &QToolButton::clicked, this, &FrmElencoAziende::cmdAnnulla_Click);
  v->addLayout(pulsanti);
}

void FrmElencoAziende::Form_Load() {
  PassoApertura([this] {
    ImpostaContestoAiuto(this, gChiamante == kModoATS ? kContestoATS : kContestoAltro);
  });
  // setChecked does not emit clicked, so optGruppo_Click does not run here and the filter for the
  // whole register is set separately below.
  PassoApertura([this] { optTutti_->setChecked(true); });
  // Sort and filter are in place before the rows are read and the model is bound. Each step has
  // its own Retry, so a failure repeats that step alone.
  PassoApertura([] { rsOperatori().setSort(QStringLiteral("GrupOpe,Operatore")); });
  // Groups other than A to D are never shown.
  PassoApertura([] { rsOperatori().setFilter(FiltroTuttiGruppi()); });
  PassoApertura([this] {
    // On Retry the whole step runs again, so whether to open or requery is decided afresh from the
    // recordset's state at that moment.
    db::Recordset& rs = rsOperatori();
    // Read afresh: a download may have changed the register since it was last open.
    if (rs.isOpen()) rs.requery();
    else rs.open();
    // The model is bound after the rows are loaded, then refreshed.
    modello_->setRecordset(&rs);
    modello_->refresh();
  });
  ui::service().resetCursor();
}

void FrmElencoAziende::Mostra() { ui::service().showModal(*this); }

// The filter goes on the same recordset that the searches and RegistroVuoto use, not on the grid
// alone.
void FrmElencoAziende::optGruppo_Click(const QString& gruppo) {
  rsOperatori().setFilter(gruppo.isEmpty() ? FiltroTuttiGruppi() : FiltroGruppo(gruppo));
}

// The Cerca buttons and the Enter key go straight to Cerca, so a change in how searches behave
// belongs there rather than in these three.
void FrmElencoAziende::cmdCerca_Click() { Cerca(RicercaAzienda::Denominazione, txtRicOper_); }
void FrmElencoAziende::cmdCercaCod_Click() { Cerca(RicercaAzienda::CodiceFiscale, txtRicCod_); }
void FrmElencoAziende::cmdCercaPartitaIVA_Click() { Cerca(RicercaAzienda::PartitaIVA, txtRicPartitaIVA_); }

void FrmElencoAziende::Cerca(RicercaAzienda ricerca, const QLineEdit* casella) {
  CercaOperatore(CriterioRicerca(ricerca, casella->text()));
}

bool FrmElencoAziende::RegistroVuoto() {
  // Counts the recordset as it stands. True means the message has been shown already, so callers
  // just stop.
  if (rsOperatori().recordCount() > 0) return false;
  ui::MsgBox(QStringLiteral("Nessuna azienda presente in griglia.\r\n\r\nE' opportuno verificare i criteri di ricerca "
                            "inseriti o effettuare lo scarico delle aziende tramite la funzione 'Aggiorna base dati' -> "
                            "'Aggiorna aziende interessate'."),
             ui::vbExclamation, QStringLiteral("Elenco Aziende"));
  return true;
}

void FrmElencoAziende::CercaOperatore(const db::Filter& criterio) {
  ui::service().setWaitCursor(true);
  db::Recordset& rs = rsOperatori();
  if (!RegistroVuoto()) {
    // A bookmark exists only on a row, so none is taken when the position is before the first or
    // after the last.
    std::optional<db::Bookmark> prima;
    if (!rs.bof() && !rs.eof()) prima = rs.bookmark();
    // From the next row down, then from the top: every row can be found, the first one too.
    bool trovato = rs.find(criterio, 1);
    // With five rows, the current one the fourth and the one match the second, the first pass
    // looks at row 5 and fails; the second starts at row 1 and stops at row 2. If the current row
    // is the one match, the second pass comes back to it.
    if (!trovato) {
      rs.moveFirst();
      trovato = rs.find(criterio);
    }
    if (!trovato) {
      ui::MsgBox(QStringLiteral("Nessun Operatore trovato."), ui::vbExclamation, QStringLiteral("Ricerca Operatore"));
      // The failed searches have moved the position, so the row the user was on is selected again.
      if (prima) rs.setBookmark(*prima);
    }
  }
  ui::service().resetCursor();
}

void FrmElencoAziende::cmdConferma_Click() {
  if (RegistroVuoto()) return;
  const int riga = modello_->currentRow();
  auto testo = [this, riga](int colonna) { return modello_->data(modello_->index(riga, colonna)).toString(); };
  // A row with an empty group counts as no selection. The test on riga comes first, so no cell is
  // read for a negative row.
  if (riga < 0 || testo(0).isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare un Operatore oppure Uscire"), ui::vbExclamation, QString());
    return;
  }
  // The results are written before the checks because ControllaAziendaSelezionata takes the
  // company from these globals, not from the grid.
  gGrupOpeAzienda = testo(0);
  gOperatoreAzienda = testo(1);
  gDenominazioneAzienda = testo(2);
  gTipoOperAzienda = testo(3);
  gCodFiscAzienda = testo(4);
  gPartitaIVAAzienda = testo(5);
  gProgrSedeLegAzienda = testo(6);
  if (gChiamante == kModoAziendeInteressate) {
    // Tested before the pairing check, so a refused group costs no query.
    if (gGrupOpeAzienda == QLatin1String("A")) {
      ui::MsgBox(QStringLiteral("Non è possibile selezionare committenti di gruppo A"), ui::vbCritical,
                 gTitoloProgramma);
      return;
    }
    if (!ControllaAziendaSelezionata()) return;
  }
  Chiudi(QDialog::Accepted);
}

bool FrmElencoAziende::ControllaAziendaSelezionata() {
  // The answer is turned round for the caller: a pair found in the database gives false, none
  // gives true. A database error is handled by the retry helper and is not taken as an answer.
  const bool presente = EseguiConRiprovaValore(
      [] {
        return AziendaGiaSelezionata(CorsiDB, gNumDoma, gGrOpe, OperCorrente(), gGrupOpeAzienda,
                                     gOperatoreAzienda.toLongLong());
      },
      QStringLiteral("Selezione azienda"));
  if (!presente) return true;
  ui::MsgBox(QStringLiteral("L'azienda è già stata selezionata per questo operatore."), ui::vbCritical,
             QStringLiteral("Selezione azienda"));
  AzzeraRisultati(QStringLiteral("0"));
  return false;
}

void FrmElencoAziende::cmdAnnulla_Click() {
  // Cleared before the window closes, so the caller finds the empty group as soon as Mostra
  // returns.
  AzzeraRisultati(QString());
  Chiudi(QDialog::Rejected);
}

// Leaving closes the register; its filter and sort are set again at the next opening.
void FrmElencoAziende::Chiudi(int risultato) {
  // The register is released once per window; a further call just ends the dialog again.
  if (!chiusa_) {
    chiusa_ = true;
    // The model lets go first, so the grid does not read from a closed recordset.
    modello_->setRecordset(nullptr);
    rsOperatori().close();
  }
  // done ends the dialog directly and does not pass through reject, which is overridden to do
  // nothing.
  done(risultato);
}
