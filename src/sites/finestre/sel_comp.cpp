/*
 * Offers a combo of sites in a fixed-size dialog whose behaviour follows the mode taken from
 * gChiamante in the constructor. CaricaMain or CaricaATS fills the combo and sets pronta_, which
 * Mostra tests before showing and event uses to close a dialog with nothing to offer. The confirm
 * and cancel handlers then branch on the stored mode. The choice is kept in members and also
 * written to program-wide globals, so a change to one copy has to reach the other.
 */
#include "sites/finestre/sel_comp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/debug_message.h"
#include "shared/destinazione_sede.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/text_helpers.h"
#include "sites/apertura_corsi.h"

const QString SelComp::kTitolo = QStringLiteral("Selezione SEDE INTERESSATA");

namespace {

// The two destinations CaricaMain accepts; ConfermaMain compares with the same constants to decide
// what follows the choice.
const QString kCorsi = QStringLiteral("frmCorsi");
const QString kHandi = QStringLiteral("frmHandi");

}  // namespace

SelComp::SelComp(AperturaCorsi* corsi, QWidget* parent) : QDialog(parent), corsi_(corsi) {
  ui::setFixedFrame(*this);
  // Esc and the system's close act as Annulla.
  ui::onCloseRequest(*this, [this] { cmdAnnul_Click(); });
  setObjectName(QStringLiteral("SelComp"));
  setWindowTitle(kTitolo);
  QPalette sfondo = palette();
  sfondo.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(sfondo);
  setAutoFillBackground(true);

  auto* v = new QVBoxLayout(this);
  lblDescri_ = ui::named<QLabel>(this, QStringLiteral("lblDescri"));
  lblDescri_->setAlignment(Qt::AlignCenter);
  QFont descrizione(QStringLiteral("Arial"), 9, QFont::Bold, true);
  lblDescri_->setFont(descrizione);
  ui::setLabelColor(lblDescri_, ui::kLabelNormal);
  v->addWidget(lblDescri_);

  cmbCompo_ = new ui::LookupCombo(QStringLiteral("cmbCompo"), this);
  // Fixed pitch, so that the cells of the rows line up.
  QFont righe(QStringLiteral("Courier New"));
  righe.setPointSizeF(9.75);
  righe.setStyleHint(QFont::TypeWriter);
  righe.setFixedPitch(true);
  cmbCompo_->setFont(righe);
  v->addWidget(cmbCompo_);

  auto* h = new QHBoxLayout;
  h->addStretch(1);
  cmdConfer_ = new ui::PictureButton(QStringLiteral("cmdConfer"), QStringLiteral("imgConferma"), this);
  cmdConfer_->setToolTip(QStringLiteral("Conferma"));
  cmdAnnul_ = new ui::PictureButton(QStringLiteral("cmdAnnul"), QStringLiteral("imgAnnulla"), this);
  cmdAnnul_->setToolTip(QStringLiteral("Annulla"));
  h->addWidget(cmdConfer_);
  h->addWidget(cmdAnnul_);
  v->addLayout(h);
  connect(cmdConfer_, &QToolButton::clicked, this, &SelComp::cmdConfer_Click);
  connect(cmdAnnul_, &QToolButton::clicked, this, &SelComp::cmdAnnul_Click);
  setFixedSize(700, 130);
  CentraForm(this);

  // Both globals are read here once and kept in modo_ and destinazione_, so a later change to them
  // does not affect a picker already built. With any other caller modo_ stays Nessuno and pronta_
  // stays false, and Conferma does nothing.
  if (gChiamante == QLatin1String("Main")) {
    modo_ = Modo::Main;
    destinazione_ = gFormDestinazione;
    CaricaMain();
  } else if (gChiamante == QLatin1String("frmComposizioneATS")) {
    modo_ = Modo::ATS;
    CaricaATS();
  }
}

void SelComp::Mostra() {
  if (pronta_) ui::service().showModal(*this);
}

// Covers a picker shown by other means than Mostra, which skips one that is not ready. The zero
// timer puts done() off until control is back in the event loop, so the dialog is not closed from
// inside its own activation event.
bool SelComp::event(QEvent* evento) {
  // A picker with nothing to offer goes as soon as it shows.
  if (evento->type() == QEvent::WindowActivate && !pronta_)
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
  return QDialog::event(evento);
}

void SelComp::CaricaMain() {
  // Set ahead of the checks; the branch for an empty list takes it back, and Mostra then shows
  // nothing.
  pronta_ = true;
  if (destinazione_ == kCorsi) {
    ImpostaContestoAiuto(this, kContestoCorsi);
    lblDescri_->setText(QStringLiteral("Selezionare la Sede Interessata per la gestione dei Corsi"));
  } else if (destinazione_ == kHandi) {
    ImpostaContestoAiuto(this, kContestoHandi);
    lblDescri_->setText(QStringLiteral("Selezionare la Sede Interessata per la gestione degli Interventi Handicap"));
  } else {
    ui::MsgBox(QStringLiteral("ANOMALIA: valore di 'prossima scheda da caricare' sconosciuto. Contattare il servizio "
                              "di assistenza ORVEK riportando questo messaggio."),
               ui::vbCritical, kTitolo);
    ui::EndProgram();
  }

  cmbCompo_->clearEntries();
  const QList<VoceSede> sedi =
      EseguiConRiprovaValore([] { return SediOperatore(CorsiDB, gGrOpe, OperCorrente()); }, kTitolo);
  for (const VoceSede& sede : sedi) cmbCompo_->addEntry(sede.testo, sede.codice);
  if (sedi.isEmpty()) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: nessuna sede interessata trovata per l'Operatore selezionato.\n"
                              "Impossibile gestire corsi."),
               ui::vbCritical, QStringLiteral("Funzione non disponibile"));
    pronta_ = false;
    return;
  }
  const std::optional<qint64> conCorsi =
      EseguiConRiprovaValore([] { return SedeConCorsi(CorsiDB, gGrOpe, OperCorrente()); }, kTitolo);
  // Without a site from SedeConCorsi, or when its code is not among the rows, riga is negative and
  // row 0 is selected. Row 0 exists because an empty list has already returned above. With codes
  // 5, 8, 12 and conCorsi at 8, row 1 is selected.
  const int riga = conCorsi ? cmbCompo_->findData(*conCorsi) : -1;
  cmbCompo_->setListIndex(riga < 0 ? 0 : riga);
}

void SelComp::CaricaATS() {
  lblDescri_->setText(QStringLiteral("Se l'operatore ") + gGrupOpeATS + QStringLiteral(" - ") + gOperatoreATS +
                      QStringLiteral(" eroga formazione selezionare il componente"));
  setWindowTitle(QStringLiteral("Selezione Sede Accreditata"));
  // Ready even when ComponentiATS gives no component, because the empty row added below is a valid
  // answer in itself.
  pronta_ = true;
  ImpostaContestoAiuto(this, kContestoATS);
  cmbCompo_->clearEntries();
  const QList<VoceSede> componenti = EseguiConRiprovaValore(
      [] { return ComponentiATS(CorsiDB, gGrupOpeATS, gOperatoreATS.toLongLong()); }, kTitolo);
  // Added without a code and ahead of the components, so the rows with a code start at index 1. No
  // row is selected here; ConfermaATS also accepts a combo without a selection.
  cmbCompo_->addEntry(QString());
  for (const VoceSede& componente : componenti) cmbCompo_->addEntry(componente.testo, componente.codice);
}

void SelComp::cmdConfer_Click() {
  if (modo_ == Modo::Main) ConfermaMain();
  else if (modo_ == Modo::ATS) ConfermaATS();
}

// Only the ATS mode takes its answer back. In mode Main the site stored by an earlier Conferma
// stays in sedeScelta_ and in the globals, since that Conferma has already been acted on.
void SelComp::cmdAnnul_Click() {
  if (modo_ == Modo::ATS) {
    componenteATS_.clear();
    gComponenteATS.clear();
  }
  done(QDialog::Rejected);
}

void SelComp::ConfermaMain() {
  MsgDebug(QStringLiteral("Filtrare le sedi, per ora lascio entrare nei corsi e poi, lì, permetto di scegliere solo le "
                          "componentio responsabili reali."));
  const int riga = cmbCompo_->listIndex();
  // Without a selected row nothing is stored and the picker stays open.
  if (riga < 0) return;
  // The row's text holds the code, " - " and the description. The cut is made at the first " - ",
  // so a description that contains another one stays whole: "12 - Nord - Est" gives the code "12"
  // from the item data and the description "Nord - Est".
  const VoceSede sede{cmbCompo_->itemData(riga).toLongLong(), cmbCompo_->itemText(riga)};
  sedeScelta_ = sede;
  // The description is the row after its code cell: the code itself is never part of it.
  ImpostaSedeInteressata(QString::number(sede.codice),
                         TrimSpazi(sede.testo.mid(sede.testo.indexOf(QStringLiteral(" - ")) + 3)));
  // Built afresh from gFiltroCorsiProp at each Conferma, so the conditions of sites chosen earlier
  // do not pile up: after sites 12 and 15 it holds only the condition for 15.
  gFiltroSedeCorsiProp = gFiltroCorsiProp && db::eq(QStringLiteral("SedeInteressata"), sede.codice);
  ui::service().setWaitCursor(true);
  // Lets queued events, repaints among them, run before the work below keeps the thread busy.
  QCoreApplication::processEvents();
  if (destinazione_ == kCorsi) {
    // corsi_ is null when the caller used the constructor's default; Conferma then only stores the
    // site and resets the cursor.
    if (corsi_) corsi_->MostraCorsi(gSedeInteressata, gDesSede, this);
    // The course window takes the wait cursor off while it loads; one that failed to load may not have.
    ui::service().resetCursor();
  } else if (destinazione_ == kHandi) {
    SchedeHandicap();
  }
}

// No window follows for the handicap sheets: the picker only says when the site has none.
void SelComp::SchedeHandicap() {
  const bool ha = EseguiConRiprovaValore([] { return HaCorsi(CorsiDB, gFiltroSede); }, QStringLiteral("HaCorsi"));
  // Takes off the wait cursor set by ConfermaMain, both for the quiet return and before the
  // message that waits for the user.
  ui::service().resetCursor();
  if (ha) return;
  // Only the opening depends on gDomandaStampata; each variant ends in a comma and a line break
  // because the shared ending continues the sentence.
  const QString inizio =
      gDomandaStampata ? QStringLiteral("Domanda già inviata alla Regione.\n"
                                        "Non sarà possibile modificare i dati delle schede handicap.\n\n"
                                        "Nessuna scheda handicap e nessun corso inserito per la sede selezionata,\n")
                       : QStringLiteral("Impossibile gestire le schede handicap:\n"
                                        "nessun corso inserito per la sede selezionata,\n");
  ui::MsgBox(inizio + QStringLiteral("oppure i corsi inseriti non prevedono\n"
                                     "l'integrazione di persone portatrici di handicap."),
             ui::vbCritical, QStringLiteral("Schede Handicap"));
}

void SelComp::ConfermaATS() {
  const int riga = cmbCompo_->listIndex();
  // Without a selection the QVariant is invalid and the answer becomes "0", as for a row that
  // carries no code; a row with code 15 gives "15".
  const QVariant codice = riga < 0 ? QVariant() : cmbCompo_->itemData(riga);
  componenteATS_ = codice.isValid() ? QString::number(codice.toLongLong()) : QStringLiteral("0");
  // Both copies are written before the duplicate check, and the check clears both when it refuses.
  // The dialog then stays open with no answer left behind.
  gComponenteATS = componenteATS_;
  if (ControllaAziendaDoppia()) done(QDialog::Accepted);
}

// Returns true when the choice may stand. The test reads componenteATS_, so ConfermaATS has to set
// it first; "0" is looked up as component 0, which means the choice of no component is checked for
// duplicates too.
bool SelComp::ControllaAziendaDoppia() {
  if (!ComponenteATSPresente(CorsiDB, gNumDoma, gGrupOpeATS, gOperatoreATS.toLongLong(), componenteATS_.toLongLong()))
    return true;
  ui::MsgBox(QStringLiteral("L'azienda è già stata selezionata per la domanda in compilazione."), ui::vbCritical,
             QStringLiteral("Selezione azienda"));
  componenteATS_.clear();
  gComponenteATS.clear();
  return false;
}
