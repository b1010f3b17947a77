/*
 * Shows the members of the current application's ATS in a grid and lets the user add or remove
 * them or change their accredited site. The rows come from the QryATSAtt recordset held by DE,
 * which outlives the window; the grid model is only attached to it for a time. A command takes the
 * selected row or a company picked in another window, writes through TentaAggiornamento and then
 * has RileggiMembri close the query and bind it again. Choices pass between the windows through
 * globals such as gGrupOpeAzienda, gGrupOpeATS and gChiamante, which must be set or cleared before
 * the other window opens.
 */
#include "operator/finestre/frm_composizione_ats.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "operator/finestre/frm_elenco_aziende.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/accesso_concorrente.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/elementi_finestra.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/text_helpers.h"
#include "sites/finestre/sel_comp.h"

namespace {

// Serves both as the dialog's object name and as the value put in gChiamante. The style sheet in
// Costruisci spells the same name out, so the two must change together or the background colour is
// lost.
const QString kModo = QStringLiteral("frmComposizioneATS");
const QString kSelezionare = QStringLiteral("selezionare una componente.");

// Grid columns read back by the commands.
constexpr int kColGruppo = 1, kColOperatore = 2, kColComponente = 5;

}  // namespace

FrmComposizioneATS::FrmComposizioneATS(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  // Closing from the title bar takes the same way out as the exit button, so the recordset is
  // detached there too.
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  // The widgets must exist before the connections below use their pointers.
  Costruisci();
  connect(cmdAggiungiEnte_, &QPushButton::clicked, this, &FrmComposizioneATS::cmdAggiungiEnte_Click);
  connect(cmdCancellaEnte_, &QPushButton::clicked, this, &FrmComposizioneATS::cmdCancellaEnte_Click);
  connect(cmdSedeAccreditata_, &QPushButton::clicked, this, &FrmComposizioneATS::cmdSedeAccreditata_Click);
  connect(cmdRimuoviSede_, &QPushButton::clicked, this, &FrmComposizioneATS::cmdRimuoviSede_Click);
  connect(cmdAiuto_, &QToolButton::clicked, this, &FrmComposizioneATS::cmdAiuto_Click);
  connect(cmdEsci_, &QToolButton::clicked, this, &FrmComposizioneATS::cmdEsci_Click);
  CentraForm(this);
  // Runs within the constructor, so the warning about a printed application appears before the
  // window itself.
  Form_Load();
}

// The model is a child of the dialog and is destroyed after this body, while the recordset lives
// on in DE. Detaching here covers an end that did not pass through cmdEsci_Click.
FrmComposizioneATS::~FrmComposizioneATS() { modello_->setRecordset(nullptr); }

db::Recordset& FrmComposizioneATS::rsQryATSAtt() { return DE.rs(u"QryATSAtt"); }

void FrmComposizioneATS::Costruisci() {
  setObjectName(kModo);
  setWindowTitle(QStringLiteral("Sezione A.5 - Composizione ATS"));
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  setStyleSheet(QStringLiteral("QDialog#frmComposizioneATS { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);

  auto* domanda = ui::named<QGroupBox>(this, QStringLiteral("frmOperPres"), QStringLiteral(" Domanda selezionata"));
  auto* d = new QHBoxLayout(domanda);
  lblGrOpePres_ = Riquadro(QStringLiteral("lblGrOpePres"), domanda, Qt::AlignHCenter);
  lblGrOpePres_->setFixedWidth(26);
  lblOpePres_ = Riquadro(QStringLiteral("lblOpePres"), domanda, Qt::AlignRight);
  lblOpePres_->setFixedWidth(60);
  lblDenOpePres_ = Riquadro(QStringLiteral("lblDenOpePres"), domanda, Qt::AlignLeft);
  lblProposta_ = Riquadro(QStringLiteral("lblProposta"), domanda, Qt::AlignRight);
  lblProposta_->setFixedWidth(60);
  d->addWidget(lblGrOpePres_);
  d->addWidget(lblOpePres_);
  d->addWidget(lblDenOpePres_, 1);
  d->addWidget(new QLabel(QStringLiteral("Domanda"), domanda));
  d->addWidget(lblProposta_);
  v->addWidget(domanda);

  auto* membri = ui::named<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Enti/consorzi appartenenti alla A.T.S."));
  auto* m = new QVBoxLayout(membri);
  modello_ = new db::RecordsetModel(this);
  // membroSelezionato reads cells by position, so this order is tied to the kCol constants:
  // GrupOpe is 1, Operatore 2 and Componente 5, counting from 0.
  modello_->setColumns({QStringLiteral("NumDoma"), QStringLiteral("GrupOpe"), QStringLiteral("Operatore"),
                        QStringLiteral("Denominazione"), QStringLiteral("Capofila"), QStringLiteral("Componente")},
                       {QStringLiteral("NumDoma"), QStringLiteral("Gruppo operatore"), QStringLiteral("Codice operatore"),
                        QStringLiteral("Denominazione operatore"), QStringLiteral("Capofila"),
                        QStringLiteral("Comp.Interessata")});
  grdATSAtt_ = GrigliaRecordset(QStringLiteral("grdATSAtt"), membri, modello_);
  grdATSAtt_->setMinimumSize(640, 220);
  LarghezzeColonne(grdATSAtt_, {});
  m->addWidget(grdATSAtt_, 1);
  auto* comandi = new QHBoxLayout;
  cmdAggiungiEnte_ = Pulsante(QStringLiteral("cmdAggiungiEnte"), QStringLiteral("Aggiungi Ente/cons."), membri);
  cmdCancellaEnte_ = Pulsante(QStringLiteral("cmdCancellaEnte"), QStringLiteral("Elimina Ente/cons."), membri);
  cmdSedeAccreditata_ = Pulsante(QStringLiteral("cmdSedeAccreditata"), QStringLiteral("Sede Accreditata"), membri);
  cmdSedeAccreditata_->setToolTip(QStringLiteral("Specificare una sede accreditata"));
  cmdRimuoviSede_ = Pulsante(QStringLiteral("cmdRimuoviSede"), QStringLiteral("Rimuovi Sede"), membri);
  cmdRimuoviSede_->setToolTip(QStringLiteral("rimuovere la sede accreditata specificata"));
  for (QPushButton* b : {cmdAggiungiEnte_, cmdCancellaEnte_, cmdSedeAccreditata_, cmdRimuoviSede_}) comandi->addWidget(b);
  comandi->addStretch(1);
  // Nothing ever shows the two site buttons.
  cmdSedeAccreditata_->hide();
  cmdRimuoviSede_->hide();
  m->addLayout(comandi);
  v->addWidget(membri, 1);

  auto* avvertenza = ui::named<QLabel>(this, QStringLiteral("lblAvvertenza"), QStringLiteral("(Per gli Enti che erogano formazione deve essere indicata la componente accreditata)"));
  QFont corsivo = font();
  corsivo.setItalic(true);
  avvertenza->setFont(corsivo);
  v->addWidget(avvertenza);

  auto* barra = new QHBoxLayout;
  // The helper gets the address of the member pointer and fills it, which the connections in the
  // constructor rely on.
  AggiungiPulsanti(barra, this, {{&cmdAiuto_, "cmdAiuto", "imgHelp", "Aiuto"}});
  barra->addStretch(1);
  AggiungiPulsanti(barra, this, {{&cmdEsci_, "cmdEsci", "imgExit", "Esci dalla Scheda piano formativo di area"}});
  v->addLayout(barra);
}

void FrmComposizioneATS::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  lblGrOpePres_->setText(gGrOpe);
  lblOpePres_->setText(TrimSpazi(gOper));
  lblDenOpePres_->setText(gDenominazioneOP);
  lblProposta_->setText(QString::number(gNumDoma));
  AggiornaGriglia();
  // A printed application can still be looked at: the four commands that change members are
  // disabled, the hidden ones included, while grid, help and exit keep working.
  if (gDomandaStampata) {
    ui::MsgBox(QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"),
               ui::vbExclamation, QStringLiteral("Sezione 2 - Piano Formativo di Area"));
    for (QPushButton* b : {cmdAggiungiEnte_, cmdCancellaEnte_, cmdSedeAccreditata_, cmdRimuoviSede_})
      b->setEnabled(false);
  }
}

void FrmComposizioneATS::Mostra() { ui::service().showModal(*this); }

void FrmComposizioneATS::AggiornaGriglia() {
  try {
    // The model lets go of the recordset first, so the grid does not follow it through the filter,
    // the sort and the move. It is attached again only when all of them have succeeded.
    modello_->setRecordset(nullptr);
    db::Recordset& rs = rsQryATSAtt();
    // Binding the grid opens the query when it is closed.
    if (!rs.isOpen()) rs.open();
    // Limits the shared query to the current application; membroSelezionato counts on this when it
    // takes the application number from gNumDoma and not from the row.
    rs.setFilter(db::eq(QStringLiteral("NumDoma"), gNumDoma));
    rs.setSort(kOrdineMembriATS);
    if (rs.recordCount() > 0) rs.moveFirst();  // sorting keeps the row it stood on
    modello_->setRecordset(&rs);
  } catch (const plat::RuntimeError&) {
    // The grid stays as the failing step left it; the next change binds it again.
  }
}

// Fresh rows from the database, then the grid bound to them.
void FrmComposizioneATS::RileggiMembri() {
  modello_->setRecordset(nullptr);
  // AggiornaGriglia opens the query only when it finds it closed, so without this step it would
  // filter and sort the rows already read and miss the change just made.
  rsQryATSAtt().close();
  AggiornaGriglia();
}

// Gives nothing when no row is current. The site stays a QVariant because a Null there means that
// none was specified, which cmdRimuoviSede_Click tests.
std::optional<MembroATS> FrmComposizioneATS::membroSelezionato() const {
  const int riga = modello_->currentRow();
  if (riga < 0) return std::nullopt;
  auto valore = [this, riga](int colonna) { return modello_->data(modello_->index(riga, colonna), Qt::EditRole); };
  return MembroATS{gNumDoma, valore(kColGruppo).toString(), valore(kColOperatore).toLongLong(), valore(kColComponente)};
}

void FrmComposizioneATS::cmdAggiungiEnte_Click() {
  // Cleared so that an empty group after the picker means that nothing was chosen; otherwise the
  // company of an earlier choice would be taken again.
  gGrupOpeAzienda.clear();
  gChiamante = kModo;
  {
    // The inner block destroys the picker before any message or the site window opens.
    FrmElencoAziende elenco(this);
    elenco.Mostra();
  }
  if (gGrupOpeAzienda.isEmpty()) return;
  // The applicant is the lead company and cannot also be a member. Group and code must both match:
  // the same code in another group is another company.
  if (gGrupOpeAzienda == gGrOpe && gOperatoreAzienda == gOper) {
    ui::MsgBox(QStringLiteral("Non è possibile inserire la Capofila tra le Componenti ATS."), ui::vbOKOnly,
               gTitoloProgramma);
    return;
  }
  const QString sede = ScegliSedeATS(gGrupOpeAzienda, gOperatoreAzienda, this);
  if (!sede.isEmpty()) {
    const MembroATS membro{gNumDoma, gGrupOpeAzienda, gOperatoreAzienda.toLongLong(), SedeDaRisposta(sede)};
    TentaAggiornamento([&membro] { InserisciMembroATS(CorsiDB, membro, false); });
  } else {
    MsgSedeNonIndicata();
  }
  // Reached whether the row was inserted, the insertion failed or no site was given, so the grid
  // shows what is stored in each case.
  RileggiMembri();
}

void FrmComposizioneATS::cmdCancellaEnte_Click() {
  // Without a row there is nothing to ask about.
  const std::optional<MembroATS> membro = membroSelezionato();
  if (!membro) return;
  if (ui::MsgBox(QStringLiteral("Confermi la rimozione della componente?"), ui::vbYesNo,
                 QStringLiteral("Cancellazione")) != ui::vbYes)
    return;
  // When the removal fails the grid keeps its rows and its selection, and nothing is read again.
  if (!TentaAggiornamento([&membro] { RimuoviMembroATS(CorsiDB, *membro); })) return;
  RileggiMembri();
}

void FrmComposizioneATS::cmdSedeAccreditata_Click() {
  const std::optional<MembroATS> membro = membroSelezionato();
  if (!membro) {
    ui::MsgBox(kSelezionare, ui::vbOKOnly, gTitoloProgramma);
    return;
  }
  const QString codice = QString::number(membro->operatore);
  const QString sede = ScegliSedeATS(membro->gruppo, codice, this);
  // An empty answer means no site was chosen and leaves the stored one alone. It must not be
  // passed on, because cmdRimuoviSede_Click uses an empty site to ask for removal.
  if (!sede.isEmpty()) ImpostaSedeAccreditata(membro->gruppo, codice, sede);
}

void FrmComposizioneATS::cmdRimuoviSede_Click() {
  const std::optional<MembroATS> membro = membroSelezionato();
  if (!membro) {
    ui::MsgBox(kSelezionare, ui::vbOKOnly, gTitoloProgramma);
    return;
  }
  // A member without a site has nothing to remove, so the user is told before being asked to
  // confirm.
  if (membro->componente.isNull()) {
    ui::MsgBox(QStringLiteral("Per la Componente ATS non è stata specificata la sede accreditata."), ui::vbOKOnly,
               gTitoloProgramma);
    return;
  }
  if (ui::MsgBox(QStringLiteral("Confermando l'operazione la sede specificata verrà rimossa. Procedere?"), ui::vbYesNo,
                 QStringLiteral("Cancellazione sede accreditata.")) != ui::vbYes)
    return;
  gGrupOpeATS = membro->gruppo;
  gOperatoreATS = QString::number(membro->operatore);
  // The empty site is the request to remove: it goes through the same function that sets one.
  gComponenteATS.clear();
  ImpostaSedeAccreditata(gGrupOpeATS, gOperatoreATS, gComponenteATS);
}

void FrmComposizioneATS::ImpostaSedeAccreditata(const QString& gruppo, const QString& codice, const QString& sede) {
  // The selection is read before the write, because RileggiMembri detaches the model and the
  // current row goes with it.
  std::optional<MembroATS> riga = membroSelezionato();
  TentaAggiornamento([&] {
    // The selected row, when it is this member's: another row of the same company keeps its site.
    if (!riga || riga->gruppo != gruppo || QString::number(riga->operatore) != codice)
      riga = PrimaRigaMembroATS(CorsiDB, gNumDoma, gruppo, codice.toLongLong());
    // The search by company may find no row either, in which case nothing is written.
    if (riga) ImpostaSedeMembroATS(CorsiDB, *riga, SedeDaRisposta(sede));
  });
  RileggiMembri();
}

void FrmComposizioneATS::cmdAiuto_Click() { MostraAiuto(kContestoAiuto); }

void FrmComposizioneATS::cmdEsci_Click() {
  // Detached before the dialog ends, so that the grid no longer depends on a query that others may
  // close or filter.
  modello_->setRecordset(nullptr);
  done(QDialog::Accepted);
}

// Returns the number of linked courses and explains the obstacle when there are some. Nothing is
// deleted or blocked here: the caller must stop when the result is above 0.
int FrmComposizioneATS::ControllaCorsiCollegati() {
  const int corsi =
      EseguiConRiprovaValore([] { return ContaCorsiCollegati(CorsiDB, gNumDoma); }, QStringLiteral("Elimina Scheda P.F.A."));
  if (corsi > 0)
    ui::MsgBox(QStringLiteral("ATTENZIONE: ") + QString::number(corsi) +
                   QStringLiteral(" corsi sono collegati alla presente scheda P.F.A.\r\n"
                                  "E' pertanto impossibile cancellarla. Per procedere all'eliminaizone, è necessario"
                                  " cancellare i corsi ad essa associata. Questa operazione può essere effettuata "
                                  "dalla finestra di gestione dei Corsi."),
               ui::vbCritical, QStringLiteral("Elimina Scheda P.F.A."));
  return corsi;
}

bool FrmComposizioneATS::ControllaCapofila() {
  ui::MsgBox(QStringLiteral("E' necessario indicare l'Ente/consorzio Capofila"), ui::vbCritical,
             QStringLiteral("Sezione 1.5 - Area Composizione ATS."));
  return false;
}

// Puts two spaces before a number below 10, so 7 becomes two spaces and 7, while 12 stays as it
// is.
QString FrmComposizioneATS::Formatta(int numero) {
  return (numero < 10 ? QStringLiteral("  ") : QString()) + QString::number(numero);
}

// The company goes to the site window through the globals, which must be set before SelComp is
// built. The site global is cleared so that an earlier choice cannot pass for a new one. An empty
// result means no site was chosen, and callers must check for it.
QString ScegliSedeATS(const QString& gruppo, const QString& codice, QWidget* parent) {
  gGrupOpeATS = gruppo;
  gOperatoreATS = codice;
  gChiamante = kModo;
  gComponenteATS.clear();
  SelComp sedi(nullptr, parent);
  sedi.Mostra();
  return sedi.componenteATS();
}

void MsgSedeNonIndicata() {
  ui::MsgBox(QStringLiteral("E' necessario indicare la sede accreditata.\r\n\r\nInserimento annullato."),
             ui::vbCritical, gTitoloProgramma);
}

// The query must be closed before the window is built, since the constructor already binds the
// grid. The call returns when the modal window is closed, and the window is destroyed on the way
// out.
void MostraComposizioneATS(QWidget* parent) {
  // Closed, the members' query reads the rows as they are now when the window binds it.
  DE.rs(u"QryATSAtt").close();
  FrmComposizioneATS finestra(parent);
  finestra.Mostra();
}
