/*
 * Builds the window that chooses between all sites and one site, and turns that choice into the
 * site globals the confirmation window reads. The constructor lays out the options, fills the list
 * from the sites with courses, then narrows the window according to gModoStampa. The option and
 * list handlers decide when Conferma is available. Confirming goes from the chosen row to
 * LeggiRigaSede, to ImpostaSceltaSede and then to a modal StBozza, whose result is kept for the
 * caller.
 */
#include "printing/sel_bozza.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_requests.h"
#include "printing/globali_stampa.h"
#include "printing/sedi_stampa.h"
#include "printing/st_bozza.h"
#include "shared/aiuto.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"

namespace {
constexpr std::int16_t kAiutoStampa = 8000;
}

SelBozza::SelBozza(CorseStampa corse, UsciteStampa uscite, QWidget* parent)
    : QDialog(parent), corse_(std::move(corse)), uscite_(std::move(uscite)) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("SelBozza"));
  setStyleSheet(QStringLiteral("QDialog#SelBozza { background-color: #E0E0E0; }"));
  ImpostaContestoAiuto(this, kAiutoStampa);
  // The mode is read while the window is being built, so gModoStampa must be set before
  // construction.
  const bool definitivo = gModoStampa == kStampaDefinitivo;

  auto* v = new QVBoxLayout(this);
  auto* lblTipoStampa = Etichetta(QString(), this, QStringLiteral("lblTipoStampa"));
  lblTipoStampa->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  v->addWidget(lblTipoStampa);
  v->addWidget(Etichetta(QStringLiteral("Opzioni possibili:"), this));
  OpzTuttiComp_ = ui::named<QRadioButton>(this, QStringLiteral("OpzTuttiComp"), QStringLiteral("Stampa di tutte le sedi che hanno gestito corsi"));
  OpzSelcomp_ = ui::named<QRadioButton>(this, QStringLiteral("OpzSelcomp"), QStringLiteral("Seleziona la sede per cui si desidera stampare la bozza"));
  v->addWidget(OpzTuttiComp_);
  v->addWidget(OpzSelcomp_);
  // The list hangs below its option, joined to it by three connector lines.
  auto* g = new QGridLayout;
  QFrame* linee[3];
  for (int i = 0; i < 3; ++i) {
    linee[i] = ui::named<QFrame>(this, QStringLiteral("Line%1").arg(i + 1));
    // The middle line is the horizontal one, 14 by 3; the other two are vertical, 3 by 12.
    linee[i]->setFrameShape(i == 1 ? QFrame::HLine : QFrame::VLine);
    linee[i]->setFixedSize(i == 1 ? QSize(14, 3) : QSize(3, 12));
  }
  // The two vertical lines stack in column 0 and the horizontal one leads from the lower of them
  // to the list in column 2.
  g->addWidget(linee[0], 0, 0, Qt::AlignHCenter);
  g->addWidget(linee[2], 1, 0, Qt::AlignHCenter);
  g->addWidget(linee[1], 1, 1, Qt::AlignVCenter);
  cmbCompoSt_ = NuovaLista(QStringLiteral("cmbCompoSt"), this);
  cmbCompoSt_->setMinimumWidth(520);
  g->addWidget(cmbCompoSt_, 1, 2);
  g->setColumnStretch(2, 1);
  v->addLayout(g);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  cmdConfe_ = Pulsante(QStringLiteral("cmdConfe"), QStringLiteral("Conferma"), this);
  auto* cmdAnnul = Pulsante(QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"), this);
  pulsanti->addWidget(cmdConfe_);
  pulsanti->addWidget(cmdAnnul);
  v->addLayout(pulsanti);

  connect(OpzSelcomp_, &QRadioButton::clicked, this, &SelBozza::OpzSelcomp_Click);
  connect(OpzTuttiComp_, &QRadioButton::clicked, this, &SelBozza::OpzTuttiComp_Click);
  connect(cmbCompoSt_, &ui::LookupCombo::clicked, this, &SelBozza::cmbCompoSt_Click);
  connect(cmdConfe_, &QPushButton::clicked, this, &SelBozza::cmdConfe_Click);
  connect(cmdAnnul, &QPushButton::clicked, this, &QDialog::reject);

  CaricaSedi();
  if (definitivo) {
    setWindowTitle(QStringLiteral("Stampa Originale"));
    lblTipoStampa->setText(QStringLiteral("Stampa del modulo di domanda originale."));
    // A final print always covers every site.
    OpzSelcomp_->setEnabled(false);
    OpzSelcomp_->setStyleSheet(QStringLiteral("color: #808080;"));
    cmbCompoSt_->setEnabled(false);
    cmbCompoSt_->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    // Loses the connectors too, since the option and the list they join are disabled here.
    for (QFrame* l : linee) l->hide();
  } else {
    setWindowTitle(QStringLiteral("Stampa Bozza"));
    lblTipoStampa->setText(QStringLiteral("Stampa della bozza della domanda."));
  }
  adjustSize();
  CentraForm(this);
}

void SelBozza::CaricaSedi() {
  // The key travels with the row as item data, because LeggiRigaSede needs it to recover kind and
  // code.
  for (const SedeStampa& s : SediConCorsiStampa()) cmbCompoSt_->addEntry(s.testo, s.chiave());
}

void SelBozza::OpzSelcomp_Click() {
  if (!OpzSelcomp_->isChecked()) return;
  cmbCompoSt_->setEnabled(true);
  // A single site can be confirmed only with a row selected; index -1 means none.
  cmdConfe_->setEnabled(cmbCompoSt_->listIndex() >= 0);
}

void SelBozza::OpzTuttiComp_Click() {
  // The selected row is not cleared, so going back to the single site finds Conferma available at
  // once.
  cmbCompoSt_->setEnabled(false);
  cmdConfe_->setEnabled(true);
}

void SelBozza::cmbCompoSt_Click() {
  if (cmbCompoSt_->listIndex() >= 0) cmdConfe_->setEnabled(true);
}

void SelBozza::cmdConfe_Click() {
  // Stays empty for all sites, which ImpostaSceltaSede takes as no site filter.
  std::optional<SceltaSede> scelta;
  if (OpzSelcomp_->isChecked() && !cmbCompoSt_->text().isEmpty())
    scelta = LeggiRigaSede(cmbCompoSt_->text(), cmbCompoSt_->selectedData());
  // Must come before StBozza is built: its constructor copies the site globals into its labels.
  ImpostaSceltaSede(scelta);
  // The runs and outputs are passed as copies, so the members still serve the next confirmation.
  StBozza conferma(corse_, uscite_, this);
  ui::service().showModal(conferma);
  // Only ever raised: a later print that is broken off does not undo an earlier whole one.
  if (conferma.originaleStampato()) originaleStampato_ = true;
}
