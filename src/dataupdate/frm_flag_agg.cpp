/*
 * Asks which of two updates to run and carries the selection out before closing. OK either fills
 * the operator selection window from the CorsiOper table and shows it, or opens the company list;
 * the outcome ends up in scelta_ and gSceltaAggiornamento. Cancelling at either level leaves
 * Annulla there. The window stays open when a runtime error interrupts the work.
 */
#include "dataupdate/frm_flag_agg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dataupdate/finestra_attesa.h"
#include "dataupdate/frm_inst_oper.h"
#include "dataupdate/registro_db.h"
#include "operator/finestre/frm_scarico_aziende.h"
#include "platform/db/recordset.h"
#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/form_helpers.h"
#include "shared/pacchetto_testo.h"

frmFlagAgg::frmFlagAgg(FinestraAttesa& main, QWidget* parent) : QDialog(parent), main_(main) {
  // A close request takes the same path as Annulla, so the choice is recorded and the waiting
  // panel hidden in that case too.
  ui::onCloseRequest(*this, [this] { cmdAnnulla_Click(); });
  setObjectName(QStringLiteral("frmFlagAgg"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
  ImpostaContestoAiuto(this, 18000);

  auto* label1 =
      ui::named<QLabel>(this, QStringLiteral("Label1"),
                        QStringLiteral("Scegliere il tipo di aggiornamento da effettuare. E' possibile scegliere se "
                                       "aggiornare i dati relativi all'operatore, componenti, sedi occasionali e "
                                       "sedi utilizzate, oppure l'elenco delle aziende interessate."));
  label1->setFrameShape(QFrame::Box);
  label1->setWordWrap(true);
  optAggiorna_ = ui::named<QRadioButton>(this, QStringLiteral("optAggiorna"), QStringLiteral("Aggiorna base dati"));
  optAggiorna_->setChecked(true);
  optAziende_ = ui::named<QRadioButton>(this, QStringLiteral("optAziende"), QStringLiteral("Aggiorna Componenti ATS"));
  auto* label2 =
      ui::named<QLabel>(this, QStringLiteral("Label2"),
                        QStringLiteral("Nota: l'operazione di aggiornamento base dati comporta la cancellazione dei "
                                       "dati della Sede Legale inseriti dall'Operatore (tel., fax, e-mail, persona "
                                       "di rif.). Il componente Sede Legale potrebbe infatti cambiare. Sarà "
                                       "pertanto necessario reinserirli."));
  label2->setWordWrap(true);
  auto* cmdOK = ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
  auto* cmdAnnulla = ui::named<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
  // Without this Qt makes each button of a dialog an automatic default, and Enter could press the
  // one that has the focus.
  for (QPushButton* b : {cmdOK, cmdAnnulla}) b->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmFlagAgg::cmdOK_Click);
  connect(cmdAnnulla, &QPushButton::clicked, this, &frmFlagAgg::cmdAnnulla_Click);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdOK);
  pulsanti->addWidget(cmdAnnulla);
  pulsanti->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1);
  layout->addWidget(optAggiorna_);
  layout->addWidget(optAziende_);
  layout->addWidget(label2);
  layout->addLayout(pulsanti);
  resize(440, 260);
  CentraForm(this);
}

// Sets the member and the global text together; changing one alone would let the caller and the
// readers of gSceltaAggiornamento see different answers.
void frmFlagAgg::Scegli(SceltaAggiornamento scelta) {
  scelta_ = scelta;
  gSceltaAggiornamento = TestoSceltaAggiornamento(scelta);
}

void frmFlagAgg::cmdAnnulla_Click() {
  Scegli(SceltaAggiornamento::Annulla);
  // Hidden here because a cancelled choice starts no further work; the OK path leaves the panel as
  // it is.
  main_.nascondiAttesa();
  done(QDialog::Rejected);
}

// The choice is set to Aggiornamento first and taken back to Annulla at the end unless the
// selection window was accepted. An exception on the way leaves it at Aggiornamento, with this
// window still open for another OK or for Annulla.
void frmFlagAgg::AggiornaOperatori() {
  Scegli(SceltaAggiornamento::Aggiornamento);
  frmInstOper selezione(this);
  selezione.SvuotaLista();
  const QString tabella = QStringLiteral("CorsiOper");
  db::Recordset& rs = ApriCondiviso(tabella);
  try {
    for (; !rs.eof(); rs.moveNext()) {
      // The code goes through an integer and back to text, so it carries no leading zeros or
      // blanks: a stored "00123" would be listed as 123. Equal operators then give equal items,
      // which the exact comparison of TrovaDoppi needs.
      const QString voce = VoceOperatore(rs.text(u"GrupOpe"), QString::number(rs.value(u"Operatore").toLongLong()));
      if (!selezione.TrovaDoppi(voce)) selezione.AggiungiVoce(voce);
    }
  } catch (...) {
    // Closes the shared recordset on the error path too, then lets the first error go up to
    // cmdOK_Click.
    ChiudiSenzaErrori({tabella});
    throw;
  }
  // Closed before the selection window opens, so the table is not held while the user chooses and
  // downloads.
  ChiudiCondiviso(tabella);
  selezione.ImpostaIstruzioni(QStringLiteral("Impostare la lista in modo che contenga gli Operatori da "
                                             "aggiornare/inserire"));
  // Only a confirmed download goes on to the update; a cancelled selection updates nothing.
  if (ui::service().showModal(selezione) != QDialog::Accepted) Scegli(SceltaAggiornamento::Annulla);
  ui::service().resetCursor();
}

void frmFlagAgg::cmdOK_Click() {
  try {
    if (optAggiorna_->isChecked())
      AggiornaOperatori();
    else
      scelta_ = FrmScaricoAziende::Mostra();  // the list sets gSceltaAggiornamento itself
  } catch (const ui::ProgramEnd&) {
    // The end of the program must travel on up; it is not an error to show in the box below.
    throw;
  } catch (const plat::RuntimeError& e) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + QStringLiteral("\r\n") + e.description(),
               ui::vbCritical, QStringLiteral("Errore imprevisto"));
    return;
  }
  // Accepted even when the inner selection was cancelled: the caller has to read scelta(), not the
  // dialog result.
  done(QDialog::Accepted);
}
