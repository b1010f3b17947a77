/*
 * Lists the courses selected by the current site filter and gives the chosen one back to the
 * caller. The constructor builds and connects the widgets, then calls Form_Load, which fills the
 * list only when gChiamante is "Vai"; that global and gFiltroSede must therefore be set before the
 * dialog is created. Each row carries its course key as item data, and confirming copies that key
 * into scelta_ and closes with Accepted. Cancelling or closing the window ends with Rejected and
 * leaves scelta_ as it was.
 */
#include "courses/finestra/ele_corsi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/elementi_finestra.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/interrogazioni.h"

namespace {

// The key is kept in item data so that the choice never has to be cut out of the displayed text.
constexpr int kCorso = Qt::UserRole;
constexpr int kAccorp = Qt::UserRole + 1;

}  // namespace

// "12", "03" and "Fisica" give "12 03 - Fisica"; an empty accorp leaves two spaces before the
// dash.
QString RigaEleCorsi(const QString& corso, const QString& accorp, const QString& desQualif) {
  return corso + QLatin1Char(' ') + accorp + QStringLiteral(" - ") + desQualif;
}

EleCorsi::EleCorsi(CorsoElenco mostrato, QWidget* parent) : QDialog(parent), mostrato_(std::move(mostrato)) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdEsci2_Click(); });
  setObjectName(QStringLiteral("EleCorsi"));
  setWindowTitle(QStringLiteral("Elenco Corsi inseriti"));
  auto* v = new QVBoxLayout(this);
  const QFont tahoma(QStringLiteral("Tahoma"), 9, QFont::Bold);
  lblIstruzioni_ =
      ui::named<QLabel>(this, QStringLiteral("lblIstruzioni"), QStringLiteral("Selezionare il corso che si vuole gestire"));
  lblEtichetta_ = ui::named<QLabel>(this, QStringLiteral("lblEtichetta"), QStringLiteral("Corso - accorpamento - (priorità) - denominazione"));
  for (QLabel* l : {lblIstruzioni_, lblEtichetta_}) {
    l->setFont(tahoma);
    v->addWidget(l);
  }
  lstAllCorsi_ = ui::named<QListWidget>(this, QStringLiteral("lstAllCorsi"));
  lstAllCorsi_->setFont(QFont(QStringLiteral("Arial"), 9));
  lstAllCorsi_->setSelectionMode(QAbstractItemView::SingleSelection);
  v->addWidget(lstAllCorsi_, 1);

  // The pictures come with the load, as the mode wants them.
  auto* h = new QHBoxLayout;
  AggiungiPulsanti(h, this, {{&cmdSele2_, "cmdSele2", "", "Conferma"},
                             {&cmdStampaElenco_, "cmdStampaElenco", "", "Stampa elenco priorità"}});
  h->addStretch(1);
  AggiungiPulsanti(h, this, {{&cmdEsci2_, "cmdEsci2", "", "Annulla"}});
  v->addLayout(h);
  // No picture of its own: the button shows what it does.
  cmdStampaElenco_->setText(cmdStampaElenco_->toolTip());
  cmdStampaElenco_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Measured after the text and the text-only style are set, since both change the size hint.
  cmdStampaElenco_->setFixedWidth(cmdStampaElenco_->sizeHint().width() + 12);
  connect(cmdSele2_, &QToolButton::clicked, this, &EleCorsi::cmdSele2_Click);
  connect(cmdEsci2_, &QToolButton::clicked, this, &EleCorsi::cmdEsci2_Click);
  connect(cmdStampaElenco_, &QToolButton::clicked, this, &EleCorsi::cmdStampaElenco_Click);
  // Goes through the button, so a double click does nothing while the button is disabled.
  connect(lstAllCorsi_, &QListWidget::itemDoubleClicked, this, [this] { cmdSele2_->click(); });
  resize(520, 360);
  CentraForm(this);
  Form_Load();
}

void EleCorsi::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  cmdEsci2_->setPictures(QStringLiteral("imgAnnulla"));
  // In another mode the list stays empty and cmdSele2_Click finds no row to confirm.
  if (gChiamante != QLatin1String("Vai")) return;
  cmdSele2_->setPictures(QStringLiteral("imgConferma"));
  int scelta = 0;
  EseguiConRiprova(
      [&] {
        // The block may run again after a failure, so it first drops the rows and the position
        // left by the previous attempt.
        lstAllCorsi_->clear();
        scelta = 0;
        db::Recordset rs(&CorsiDB);
        QVariantList p;
        rs.open(QStringLiteral("SELECT * FROM QryCorsi WHERE ") + gFiltroSede.toSql(p) +
                    QStringLiteral(" ORDER BY Corso, Accorp"),
                p);
        for (; !rs.eof(); rs.moveNext()) {
          const QString corso = rs.text(u"Corso"), accorp = rs.text(u"Accorp");
          auto* voce = new QListWidgetItem(RigaEleCorsi(corso, accorp, rs.text(u"DesQualif")), lstAllCorsi_);
          voce->setData(kCorso, corso);
          voce->setData(kAccorp, accorp);
          // The item has already joined the list, so the third row gives 3 - 1 = 2. Without a
          // match the first row is chosen.
          if (corso == mostrato_.corso && accorp == mostrato_.accorp) scelta = lstAllCorsi_->count() - 1;
        }
      },
      gTitoloProgramma);
  if (lstAllCorsi_->count() > 0) lstAllCorsi_->setCurrentRow(scelta);
}

bool EleCorsi::event(QEvent* evento) {
  // The caller left the hourglass on.
  if (evento->type() == QEvent::WindowActivate) ui::service().resetCursor();
  return QDialog::event(evento);
}

void EleCorsi::cmdSele2_Click() {
  const QListWidgetItem* voce = lstAllCorsi_->currentItem();
  // The current row can be unselected, for example after Ctrl+click; the dialog then stays open.
  if (!voce || !voce->isSelected()) return;
  scelta_ = CorsoElenco{voce->data(kCorso).toString(), voce->data(kAccorp).toString()};
  done(QDialog::Accepted);
}

void EleCorsi::cmdEsci2_Click() { done(QDialog::Rejected); }

void EleCorsi::cmdStampaElenco_Click() {
  try {
    StampaElencoPriorita();
  } catch (const plat::RuntimeError& e) {
    // The number is filled in before the description, so a "%1" inside the description is not
    // replaced.
    ui::MsgBox(QStringLiteral("Errore in EleCorsi.cmdStampaElenco - %1 - %2").arg(e.number()).arg(e.description()),
               ui::vbCritical, gTitoloProgramma);
  }
}
