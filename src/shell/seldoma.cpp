/*
 * Lets the user pick an operator and then one of its applications, with the QryDomande recordset
 * as the common ground. The operator item is cut into gruppo_, codice_ and denominazione_, which
 * filter the recordset; the model shows the result in the grid. The recordset's position stands
 * for the highlighted row, and confirming or deleting reads the number from there, not from the
 * grid. The choice ends in gNumDoma, where 0 means no application. The recordset belongs to DE and
 * outlives the window, so the model is detached from it before the window goes.
 */
#include "shell/seldoma.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/avvio_stato.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/text_helpers.h"
#include "shell/nuova_domanda.h"
#include "transmission/connessione.h"

namespace {

const QString kTitolo = QStringLiteral("Selezione Domanda");

// The grid shows the two flags as "Sì" / "No".
class ModelloDomande : public db::RecordsetModel {
 public:
  using db::RecordsetModel::RecordsetModel;
  // Columns 2 and 3 are answered here for display, and the remaining columns go to the base class.
  // A null flag converts to false and so reads "No". Alignment is centred for every column.
  QVariant data(const QModelIndex& indice, int ruolo) const override {
    if (ruolo == Qt::DisplayRole && indice.column() >= 2 && recordset()) {
      const QVariant v = recordset()->valueAt(indice.row(), recordset()->fieldIndex(
                                                                 indice.column() == 2 ? u"DomandaStampata" : u"DomandaTrasmessa"));
      return v.toBool() ? QStringLiteral("Sì") : QStringLiteral("No");
    }
    if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return db::RecordsetModel::data(indice, ruolo);
  }
};

db::Recordset& rsQryDomande() { return DE.rs(u"QryDomande"); }

}  // namespace

Seldoma::Seldoma(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  // Closing the window takes the same path as the cancel button, so it is subject to the same test
  // on gNumDoma.
  ui::onCloseRequest(*this, [this] { cmdAnnul_Click(); });
  setObjectName(QStringLiteral("Seldoma"));
  setWindowTitle(kTitolo);
  setStyleSheet(QStringLiteral("QDialog#Seldoma { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);

  auto* riquadro = new QFrame(this);
  riquadro->setStyleSheet(QStringLiteral("QFrame { background-color: #C0C0C0; border-radius: 3px; }"));
  auto* vr = new QVBoxLayout(riquadro);
  auto* label1 =
      ui::named<QLabel>(riquadro, QStringLiteral("Label1"), QStringLiteral("Operatore Presentatore della Domanda"));
  label1->setStyleSheet(QStringLiteral("color: #0000C0; font-family: Arial; font-size: 8.25pt;"));
  vr->addWidget(label1);
  cmbOpe_ = ui::named<ui::WholeItemsCombo>(riquadro, QStringLiteral("cmbOpe"));
  cmbOpe_->setEditable(false);
  cmbOpe_->setStyleSheet(QStringLiteral("QComboBox { color: #404040; background: white; font-family: Arial; font-size: 9pt; }"));
  vr->addWidget(cmbOpe_);
  v->addWidget(riquadro);

  modello_ = new ModelloDomande(this);
  // The order matters: ModelloDomande::data takes column 2 as the printed flag and column 3 as the
  // transmitted one.
  modello_->setColumns({QStringLiteral("NumDoma"), QStringLiteral("Domanda"), QStringLiteral("DomandaStampata"),
                        QStringLiteral("DomandaTrasmessa")},
                       {QStringLiteral("n. domada"), QStringLiteral("progr. domanda"), QStringLiteral("stampata"),
                        QStringLiteral("trasmessa ")});
  grdDomande_ = ui::named<QTableView>(this, QStringLiteral("grdDomande"));
  grdDomande_->setModel(modello_);
  grdDomande_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDomande_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdDomande_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDomande_->verticalHeader()->setDefaultSectionSize(20);
  // The columns share the width, none narrower than its caption.
  QHeaderView* intestazione = grdDomande_->horizontalHeader();
  intestazione->setSectionResizeMode(QHeaderView::Stretch);
  // Section 1 can be given its own mode only while it exists, hence the test for more than one
  // column. The mode is set again each time the number of columns changes.
  connect(intestazione, &QHeaderView::sectionCountChanged, this, [intestazione](int, int colonne) {
    if (colonne > 1) intestazione->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  });
  grdDomande_->setMinimumHeight(190);
  v->addWidget(grdDomande_);
  // Connected after setModel, which gives the view a new selection model. This handler and the
  // next keep grid and recordset on the same row; the comparison with currentRow() stops them from
  // calling each other in circles.
  connect(grdDomande_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid() && modello_->currentRow() != i.row()) modello_->setCurrentRow(i.row());
  });
  connect(modello_, &db::RecordsetModel::currentRowChanged, this, [this](int riga) {
    if (riga < 0) grdDomande_->selectionModel()->clearSelection();
    else grdDomande_->selectRow(riga);
  });
  connect(grdDomande_, &QTableView::doubleClicked, this, [this] { cmdConfer_Click(); });

  auto* pannello = new QFrame(this);
  pannello->setFrameShape(QFrame::StyledPanel);
  auto* hp = new QHBoxLayout(pannello);
  const QFont grassetto(QStringLiteral("MS Sans Serif"), 8, QFont::Bold);
  auto* inserisci =
      ui::named<QPushButton>(pannello, QStringLiteral("cmdInserisci"), QStringLiteral("Inserisci Nuova Domanda"));
  auto* elimina = ui::named<QPushButton>(pannello, QStringLiteral("cmdElimina"), QStringLiteral("Elimina Domanda"));
  for (QPushButton* b : {inserisci, elimina}) {
    b->setFont(grassetto);
    b->setToolTip(b->text());
    // Push buttons in a QDialog are auto-default, so without this the Enter key could start an
    // insertion or a deletion.
    b->setAutoDefault(false);
    hp->addWidget(b);
  }
  hp->addStretch(1);
  auto* conferma = new ui::PictureButton(QStringLiteral("cmdConfer"), QStringLiteral("imgConferma"), pannello);
  conferma->setToolTip(QStringLiteral("Seleziona la Domanda evidenziata nella griglia"));
  auto* annulla = new ui::PictureButton(QStringLiteral("cmdAnnul"), QStringLiteral("imgAnnulla"), pannello);
  annulla->setToolTip(QStringLiteral("Annulla"));
  hp->addWidget(conferma);
  hp->addWidget(annulla);
  v->addWidget(pannello);

  // The waiting panel stands over the grid, outside the layout: showing it moves nothing.
  auto* attesa =
      ui::named<QGroupBox>(this, QStringLiteral("panel_Attesa"), QStringLiteral("Operazione in corso. Attendere..."));
  attesa->setAlignment(Qt::AlignHCenter);
  // Without a filled background the grid would show through the panel.
  attesa->setAutoFillBackground(true);
  panelAttesa_ = attesa;

  // activated is emitted for a choice made by the user, not for setCurrentIndex, so code that
  // moves the list has to call cmbOpe_Click itself, as CaricaOperatori does.
  connect(cmbOpe_, qOverload<int>(&QComboBox::activated), this, [this] { cmbOpe_Click(); });
  connect(inserisci, &QPushButton::clicked, this, &Seldoma::cmdInserisci_Click);
  connect(elimina, &QPushButton::clicked, this, &Seldoma::cmdElimina_Click);
  connect(conferma, &QToolButton::clicked, this, &Seldoma::cmdConfer_Click);
  connect(annulla, &QToolButton::clicked, this, &Seldoma::cmdAnnul_Click);

  // At 15 twips a pixel, 6435 / 15 = 429 and 5445 / 15 = 363.
  setFixedSize(429, 363);  // 6435 x 5445 twips
  CentraForm(this);
  Form_Load();
}

// The model is a child widget's companion deleted later, by the base destructor, so it can still
// be reached here to let go of the recordset.
Seldoma::~Seldoma() { modello_->setRecordset(nullptr); }

bool Seldoma::event(QEvent* evento) {
  // Drops a wait cursor whenever the window becomes active, also when it regains activation after
  // a dialog over it has closed. The event then goes on to QDialog as usual.
  if (evento->type() == QEvent::WindowActivate) ui::service().resetCursor();
  return QDialog::event(evento);
}

void Seldoma::Form_Load() {
  // While this is set, cmbOpe_Click takes the operator without touching the grid. The grid is then
  // filled once, by the call at the end.
  gAvvioInCorso = true;
  panelAttesa_->hide();
  ImpostaContestoAiuto(this, kContestoAiuto);
  // A register recordset without a usable connection is bound again and the step repeated.
  const RimedioAutomatico ricollega{db::kErrConnection, [] { DE.rs(u"CorsiOper").setActiveConnection(&CorsiDB); }};
  // CaricaOperatori may run again after an error, so it has to be repeatable: it empties the list
  // and accepts a recordset that is already open.
  EseguiConRiprova([this] { CaricaOperatori(); }, QString(), ricollega);
  gAvvioInCorso = false;
  AggiornaGriglia();
}

void Seldoma::CaricaOperatori() {
  db::Recordset& rs = DE.rs(u"CorsiOper");
  if (!rs.isOpen()) rs.open();
  // The register is shared with other users of DE, and a filter left on it would hide operators
  // from the list.
  rs.clearFilter();
  rs.setSort(QStringLiteral("GrupOpe, Operatore"));
  cmbOpe_->clear();
  int corrente = -1;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QString gruppo = rs.text(u"GrupOpe");
    const QString codice = QString::number(rs.value(u"Operatore").toLongLong());
    // count() is read before the item is added, so it is the zero-based index the item is about to
    // get; -1 means that the current operator was not met.
    if (gruppo == gGrOpe && codice == gOper) corrente = cmbOpe_->count();
    cmbOpe_->addItem(gruppo + QStringLiteral("  ") + codice + QStringLiteral("  ") + rs.text(u"Denominazione"));
  }
  rs.close();
  // With an empty register the operator fields stay as they were, and AggiornaGriglia applies no
  // operator filter.
  if (cmbOpe_->count() == 0) return;
  // No current operator, or one that is not in the register, falls back to the first item.
  if (gGrOpe.isEmpty() || OperCorrente() == 0 || corrente < 0) corrente = 0;
  cmbOpe_->setCurrentIndex(corrente);
  cmbOpe_Click();
}

// Cuts the item built by CaricaOperatori at its double blanks: "A  123  Nome" gives group "A",
// code 123 and name "Nome". A missing code converts to 0.
void Seldoma::cmbOpe_Click() {
  const QString voce = cmbOpe_->currentText();
  gruppo_ = voce.left(1);
  codice_ = EstraiParte(voce, QStringLiteral("  "), 1).toLongLong();
  denominazione_ = EstraiParte(voce, QStringLiteral("  "), 2);
  if (!gAvvioInCorso) AggiornaGriglia();
}

// Filters, positions, then shows: the recordset is placed on its row before the model is attached
// and refreshed, and the row the model then reports is the one selected in the grid. Callers that
// changed the table must requery first, since an open recordset is not read again here.
void Seldoma::AggiornaGriglia() {
  db::Recordset& rs = rsQryDomande();
  rs.setUpdateCriteria(db::UpdateCriteria::Key);
  if (!rs.isOpen()) rs.open();
  rs.setFilter(cmbOpe_->count() ? FiltroOperatore(gruppo_, codice_) : db::Filter::none());
  // The current application, when it is this operator's, is the highlighted row; else the first.
  if (!rs.find(db::eq(QStringLiteral("NumDoma"), gNumDoma)) && rs.recordCount() > 0) rs.moveFirst();
  modello_->setRecordset(&rs);
  modello_->refresh();
  const int riga = modello_->currentRow();
  if (riga >= 0) grdDomande_->selectRow(riga);
  else grdDomande_->clearSelection();
}

// Reads the recordset's position, which the handlers set in the constructor keep in step with the
// grid. A closed recordset, or one standing before the first or after the last row, counts as no
// choice.
int Seldoma::numeroEvidenziato() const {
  const db::Recordset& rs = rsQryDomande();
  if (!rs.isOpen() || rs.bof() || rs.eof()) return 0;
  return rs.value(u"NumDoma").toInt();
}

// Needs a current record, so cmdElimina_Click asks for it only after numeroEvidenziato has given a
// number other than 0.
bool Seldoma::StampataEvidenziata() const { return rsQryDomande().value(u"DomandaStampata").toBool(); }

void Seldoma::cmdConfer_Click() {
  db::Recordset& rs = rsQryDomande();
  if (rs.recordCount() == 0) {
    ui::MsgBox(QStringLiteral("E' necessario inserire una domanda"), ui::vbCritical, kTitolo);
    return;
  }
  // Taken before the recordset is closed, because afterwards numeroEvidenziato would give 0.
  const int numero = numeroEvidenziato();
  if (numero == 0) {
    ui::MsgBox(QStringLiteral("E' necessario selezionare una domanda"), ui::vbCritical, kTitolo);
    return;
  }
  gNumDoma = numero;
  // The model lets go before the recordset closes, so that the grid does not read from a closed
  // one.
  modello_->setRecordset(nullptr);
  rs.close();
  SalvaVarINI();
  accept();
}

void Seldoma::cmdAnnul_Click() {
  // With a current application the window closes and gNumDoma keeps its value. With none,
  // cancelling cannot simply close it: "Sì" leaves the window open for a choice and "No" ends the
  // program.
  if (gNumDoma != 0) {
    modello_->setRecordset(nullptr);
    rsQryDomande().close();
    QDialog::reject();
    return;
  }
  if (ui::MsgBox(QStringLiteral("E' necessario selezionare una domanda. Premere SI' per selezionarla oppure NO per "
                                "terminare l'applicativo"),
                 ui::vbYesNo | ui::vbExclamation, kTitolo) == ui::vbNo)
    ui::EndProgram();
}

void Seldoma::Attesa(bool attiva) {
  if (attiva) ui::service().setWaitCursor(true);
  else ui::service().resetCursor();
  if (attiva) {
    const QRect griglia = grdDomande_->geometry();
    // The panel is 50 high and starts 25 above the grid's centre, so it is centred vertically; 40
    // on the left and 80 less in width leave equal margins. The place is worked out at each
    // showing from the grid's geometry at that moment.
    panelAttesa_->setGeometry(griglia.x() + 40, griglia.center().y() - 25, griglia.width() - 80, 50);
    panelAttesa_->raise();
  }
  panelAttesa_->setVisible(attiva);
  // Paints at once: the callers go on working without returning to the event loop, and a deferred
  // update would come too late to show the panel.
  repaint();
}

void Seldoma::cmdInserisci_Click() {
  Attesa(true);
  // Must be taken before the globals change below, because a failed insertion puts this copy back.
  const Contesto copia = Contesto::Attuale();
  gFiltroOpe = FiltroOperatore(gruppo_, codice_);
  gGrOpe = gruppo_;
  gOper = QString::number(codice_);
  gDenominazioneOP = denominazione_;
  gProv.clear();
  gIntestazioneRegione.clear();

  db::Recordset& installazione = DE.rs(u"Installazione");
  // Closed and opened again so that its rows are read anew before the number is requested.
  installazione.close();
  installazione.open();
  const bool inserita = NuovoNumeroDomanda(this).has_value();
  repaint();

  if (inserita) {
    installazione.close();
    SalvaVarINI();
    // Fetches the rows again, so that AggiornaGriglia can find the new application among them.
    rsQryDomande().requery();
    AggiornaGriglia();
    // The panel and the wait cursor go before the message, which waits for the user.
    Attesa(false);
    ui::MsgBox(QStringLiteral("Domanda inserita correttamente e \nselezionata automaticamente."), ui::vbInformation,
               gTitoloProgramma);
    return;
  }
  Attesa(false);
  // Gives the globals back the operator they held before the attempt; the list and the grid stay
  // on the operator chosen here.
  copia.Applica();
  ui::MsgBox(QStringLiteral("Ritiro del numero di registrazione nuova domanda dal server ") + NomeServer(gUrl) +
                 QStringLiteral(" non riuscito.\nE' pertanto impossibile inserire la domanda."),
             ui::vbCritical, gTitoloProgramma);
}

void Seldoma::cmdElimina_Click() {
  db::Recordset& rs = rsQryDomande();
  if (rs.recordCount() == 0) {
    ui::MsgBox(QStringLiteral("Nessuna riga da eliminare."), ui::vbInformation, QStringLiteral("Elimina Domanda"));
    return;
  }
  const int numero = numeroEvidenziato();
  if (numero == 0) {
    ui::MsgBox(QStringLiteral("Selezionare una domanda da eliminare."), ui::vbInformation, QStringLiteral("Elimina Domanda"));
    return;
  }
  if (ui::MsgBox(QStringLiteral("Confermi la cancellazione della domanda n. ") + QString::number(numero) + QStringLiteral(" ?"),
                 ui::vbOKCancel | ui::vbInformation, gTitoloProgramma) != ui::vbOK)
    return;
  // A printed application is refused even after the confirmation above, and nothing has been
  // changed by then.
  if (StampataEvidenziata()) {
    ui::MsgBox(QStringLiteral("Domanda già stampata in definitivo. Non è possibile cancellarla"), ui::vbCritical,
               QStringLiteral("Elimina Domanda"));
    return;
  }
  // Settled before the deletion, because AggiornaGriglia moves the highlight to another row.
  const bool corrente = numero == gNumDoma;
  if (corrente &&
      ui::MsgBox(QStringLiteral("Si sta cercando di cancellare la domanda attualmente selezionata.\n"
                                "Se si procede verrà selezionata automaticamente un'altra domanda per lo stesso operatore e "
                                "stessa provincia.\nContinuare?"),
                 ui::vbOKCancel | ui::vbExclamation, QStringLiteral("Elimina Proposta")) != ui::vbOK)
    return;

  Attesa(true);
  // No affected row means that another workstation deleted the application first. That is reported
  // and not treated as an error, and the refresh below removes the row from the grid either way.
  EseguiConRiprova([numero] {
    if (CorsiDB.execute(QStringLiteral("DELETE FROM Installazione WHERE NumDoma = ?"), {numero}) == 0)
      ui::MsgBox(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "),
                 ui::vbExclamation, QStringLiteral("Accesso concorrente"));
  });
  rs.requery();
  AggiornaGriglia();
  // If 12 was current and is deleted, AggiornaGriglia no longer finds it and goes to the
  // operator's first row, say 15, which becomes current and is saved. With no row left gNumDoma
  // becomes 0, nothing is saved, and cmdAnnul_Click then asks for a choice before the window can
  // be left.
  if (corrente) {
    const int altra = numeroEvidenziato();
    gNumDoma = altra;
    if (altra != 0) SalvaVarINI();
  }
  Attesa(false);
}
