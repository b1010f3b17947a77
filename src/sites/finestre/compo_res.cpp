/*
 * Asks for the component that will answer for the moved courses and leaves the answer in shared
 * globals. The constructor builds the window and ends with Form_Load, which fills the combo with
 * the current operator's components. Conferma turns the selected row into a code, stores it and
 * closes with Accepted; Annulla clears the flag and closes with Rejected once the user has agreed.
 */
#include "sites/finestre/compo_res.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/form_helpers.h"
#include "sites/elenco_sedi.h"

const QString CompoRes::kTitoloVerifica = QStringLiteral("Verifica Dati");

CompoRes::CompoRes(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("CompoRes"));
  setWindowTitle(QStringLiteral("Componente Responsabile"));
  QPalette sfondo = palette();
  sfondo.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(sfondo);
  setAutoFillBackground(true);

  auto* v = new QVBoxLayout(this);
  lblDescri_ =
      ui::named<QLabel>(this, QStringLiteral("lblDescri"),
                        QStringLiteral("Si sta eseguendo uno spostamento di corsi da un componente ad una sede "
                                       "occasionale. E' necessario specificare un componente responsabile per i "
                                       "corsi che saranno spostati."));
  lblDescri_->setWordWrap(true);
  QFont grassetto = lblDescri_->font();
  grassetto.setBold(true);
  lblDescri_->setFont(grassetto);
  v->addWidget(lblDescri_);

  Label1_ = ui::named<QLabel>(this, QStringLiteral("Label1"),
                              QStringLiteral("Selezionare il Componente Responsabile dall'elenco sottostante"));
  QFont corsivo = Label1_->font();
  corsivo.setItalic(true);
  Label1_->setFont(corsivo);
  ui::setLabelColor(Label1_, ui::kLabelNormal);
  v->addWidget(Label1_);

  cmbCompo_ = new ui::LookupCombo(QStringLiteral("cmbCompo"), this);
  cmbCompo_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  v->addWidget(cmbCompo_);

  auto* h = new QHBoxLayout;
  h->addStretch(1);
  cmdConfer_ = ui::named<QPushButton>(this, QStringLiteral("cmdConfer"), QStringLiteral("Conferma"));
  cmdAnnul_ = ui::named<QPushButton>(this, QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"));
  // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter could
  // press one of them and confirm or cancel by accident.
  for (QPushButton* b : {cmdConfer_, cmdAnnul_}) {
    b->setAutoDefault(false);
    h->addWidget(b);
  }
  h->addStretch(1);
  v->addLayout(h);
  connect(cmdConfer_, &QPushButton::clicked, this, &CompoRes::cmdConfer_Click);
  connect(cmdAnnul_, &QPushButton::clicked, this, &CompoRes::cmdAnnul_Click);
  setFixedSize(520, 170);
  // The load comes last because it fills cmbCompo_, which must exist by then.
  Form_Load();
}

void CompoRes::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  CentraForm(this);
  cmbCompo_->clearEntries();
  // The code travels as the entry's data, so confirming never has to parse the row text.
  for (const VoceSede& componente : ComponentiResponsabili(CorsiDB, gGrOpe, OperCorrente()))
    cmbCompo_->addEntry(componente.testo, componente.codice);
  // The first component is preselected; with an empty list nothing is selected here, and Conferma
  // has to deal with that.
  if (cmbCompo_->count() > 0) cmbCompo_->setListIndex(0);
}

void CompoRes::cmdConfer_Click() {
  const int riga = cmbCompo_->listIndex();
  // Without a selected row the window stays open and neither the globals nor scelto_ change.
  if (riga < 0) {
    ui::MsgBox(QStringLiteral("Selezionare un componente dalla lista."), ui::vbCritical, kTitoloVerifica);
    return;
  }
  scelto_ = cmbCompo_->itemData(riga).toLongLong();
  // The globals are set before done, because the caller reads them as soon as the window has
  // closed. The code is passed on as decimal text.
  gCompoResp = QString::number(*scelto_);
  gCompoRespScelto = true;
  done(QDialog::Accepted);
}

void CompoRes::cmdAnnul_Click() {
  // Any answer but Yes returns to the window with the selection intact.
  if (ui::MsgBox(QStringLiteral("Annulla l'operazione di spostamento ?"), ui::vbYesNo, kTitoloVerifica) != ui::vbYes)
    return;
  gCompoRespScelto = false;
  done(QDialog::Rejected);
}
