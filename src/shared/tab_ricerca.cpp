/*
 * Runs the search dialog that the table windows share: Carica opens the source and attaches it to
 * the grid, Cerca moves the recordset's current row, and Conferma has ScriviRisultati read the
 * model's current row. Searches and confirmations go through Esegui, so a Retry runs the whole
 * action again. Accept and reject both end in done, which detaches the model before the source is
 * closed.
 */
#include "shared/tab_ricerca.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/recordset.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/elementi_finestra.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"

QString gCodComune;
QString gDesComune;
QString gCapComune;
QString gSigProvComune;
QString gCodStatoEstero;
QString gDesStatoEstero;
int gCodIstituto = 0;
QString gDesIstituto;
db::Filter gFiltroRicerca;

TabRicerca::TabRicerca(const Aspetto& aspetto, QWidget* parent) : QDialog(parent) {
  setObjectName(aspetto.nome);
  setWindowTitle(aspetto.titolo);
  // Fixed dialog border; the frame's close button rejects, as Annulla does.
  ui::setFixedFrame(*this);

  auto* colonna = new QVBoxLayout(this);
  colonna->setSizeConstraint(QLayout::SetFixedSize);

  auto* ricerca = new QHBoxLayout;
  auto* etichetta = new QLabel(aspetto.etichetta, this);
  casella_ = ui::named<QLineEdit>(this, aspetto.nomeCasella);
  casella_->installEventFilter(this);
  FiltraCasella(casella_, KeyMaiuscolo);
  auto* cerca = ui::named<QPushButton>(this, QStringLiteral("cmdCerca2"), QStringLiteral("Cerca"));
  cerca->setToolTip(QStringLiteral("Cerca"));
  // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed elsewhere
  // in the window could then start a search.
  cerca->setAutoDefault(false);
  etichetta->setBuddy(casella_);
  ricerca->addWidget(etichetta);
  ricerca->addWidget(casella_, 1);
  ricerca->addWidget(cerca);
  colonna->addLayout(ricerca);

  auto* titoloGriglia = new QLabel(aspetto.titoloGriglia, this);
  titoloGriglia->setAlignment(Qt::AlignCenter);
  QFont grassetto = titoloGriglia->font();
  grassetto.setBold(true);
  titoloGriglia->setFont(grassetto);
  colonna->addWidget(titoloGriglia);

  modello_ = new db::RecordsetModel(this);
  modello_->setColumns(aspetto.campi, aspetto.intestazioni);
  griglia_ = GrigliaRecordset(aspetto.nomeGriglia, this, modello_);
  griglia_->setMinimumSize(560, 300);
  colonna->addWidget(griglia_);

  auto* pulsanti = new QHBoxLayout;
  conferma_ = new ui::PictureButton(QStringLiteral("cmdSele2"), QStringLiteral("imgConferma"), this);
  conferma_->setToolTip(QStringLiteral("Conferma"));
  annulla_ = new ui::PictureButton(QStringLiteral("cmdEsci2"), QStringLiteral("imgAnnulla"), this);
  annulla_->setToolTip(QStringLiteral("Annulla"));
  pulsanti->addStretch(1);
  pulsanti->addWidget(conferma_);
  pulsanti->addWidget(annulla_);
  colonna->addLayout(pulsanti);

  connect(cerca, &QPushButton::clicked, this, [this] { Esegui([this] { Cerca(); }); });
  connect(conferma_, &QToolButton::clicked, this, [this] { Esegui([this] { Conferma(); }); });
  connect(annulla_, &QToolButton::clicked, this, &QDialog::reject);
}

TabRicerca::~TabRicerca() {
  // Covers a window destroyed without passing through done. The model is a child object that Qt
  // deletes later, so it is still valid here.
  modello_->setRecordset(nullptr);
}

void TabRicerca::Carica() {
  ApriSorgente();
  EseguiConRiprova([this] {
    modello_->setRecordset(&Sorgente());
    modello_->refresh();
  });
  if (RipristinaPuntatore()) ui::service().resetCursor();
}

void TabRicerca::Esegui(const std::function<void()>& azione) {
  // A database error inside a handler: the Retry/Cancel box, as everywhere in the program.
  EseguiConRiprova(azione);
}

bool TabRicerca::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto != casella_ || evento->type() != QEvent::KeyPress) return QDialog::eventFilter(oggetto, evento);
  auto* tasto = static_cast<QKeyEvent*>(evento);
  if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
    Esegui([this] { Cerca(); });
    // Consumed, so Enter does not travel on to QDialog, which would press a default button.
    return true;
  }
  return false;
}

void TabRicerca::Cerca() {
  db::Recordset& rs = Sorgente();
  ui::service().setWaitCursor(true);
  std::optional<db::Bookmark> prima;
  // The place is kept only when there is a current row; before the first or past the last there is
  // none to return to.
  if (!rs.bof() && !rs.eof()) prima = rs.bookmark();
  const QString testo = casella_->text();
  bool trovato = true;
  if (rs.recordCount() == 0) {
    // An empty table counts as a failed search, except when an empty text asks for no find at all.
    trovato = testo.isEmpty() && !CercaAncheVuoto();
  } else {
    // The find starts from the first row each time, so the same text gives the same row again
    // rather than the next match.
    rs.moveFirst();
    if (!testo.isEmpty() || CercaAncheVuoto()) trovato = rs.find(Criterio(testo));
  }
  if (!trovato) {
    NessunaCorrispondenza();
    if (prima) rs.setBookmark(*prima);
  }
  ui::service().resetCursor();
}

QString TabRicerca::TestoColonna(int colonna) const {
  const int riga = modello_->currentRow();
  if (riga < 0 || colonna >= modello_->columnCount()) return QString();
  return modello_->data(modello_->index(riga, colonna)).toString();
}

void TabRicerca::Conferma() {
  // A current row whose first column is empty is refused just like no row.
  if (TestoColonna(0).isEmpty()) {
    NessunaSelezione();
    return;
  }
  // Must come before accept: done detaches the model, and TestoColonna would then have no row to
  // read.
  ScriviRisultati();
  accept();
}

void TabRicerca::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  CentraForm(this);
}

void TabRicerca::done(int risultato) {
  // Keeps the source from being closed twice if done is called again. ChiudiSorgente is called
  // here and not from the destructor, where the derived override can no longer be reached.
  if (!chiusa_) {
    chiusa_ = true;
    modello_->setRecordset(nullptr);
    ChiudiSorgente();
  }
  QDialog::done(risultato);
}
