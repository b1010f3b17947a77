/*
 * Shows a small frameless prompt with one address box and turns its outcome into the bool that
 * PromptEMail callers wait for. The confirm button and Enter both lead to imgConferma_Click, which
 * checks the text, writes it as the user value "E-Mail" and then accepts. A failed check or write
 * leaves the dialog open for another try. Cancelling rejects it, and Mostra then returns false.
 */
#include "transmission/frm_mail_agg_inst.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/email_check.h"
#include "shared/form_helpers.h"
#include "shared/registro_utente.h"
#include "transmission/casella_email.h"

// A new dialog is built for each call, so text typed in an earlier, cancelled prompt does not
// carry over: the box starts from the stored address.
bool PromptMailAggInst::Mostra() {
  frmMailAggInst prompt;
  return ui::service().showModal(prompt) == QDialog::Accepted;
}

frmMailAggInst::frmMailAggInst(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMailAggInst"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("frmMailAggInst { border: 1px solid gray; }"));
  auto* etichetta = new QLabel(QStringLiteral("Inserire l'indirizzo e-mail"), this);
  txtEMail_ = ui::named<QLineEdit>(this, QStringLiteral("txtEMail"));
  EMailMemorizzataAlFocus(txtEMail_);
  auto* imgConferma = new ui::PictureButton(QStringLiteral("imgConferma"), QStringLiteral("imgConferma"), this);
  imgConferma->setToolTip(QStringLiteral("Conferma"));
  auto* imgAnnulla = new ui::PictureButton(QStringLiteral("imgAnnulla"), QStringLiteral("imgAnnulla"), this);
  imgAnnulla->setToolTip(QStringLiteral("Annulla"));
  // Picture buttons take no focus: the box keeps it while they are clicked.
  imgConferma->setFocusPolicy(Qt::NoFocus);
  imgAnnulla->setFocusPolicy(Qt::NoFocus);
  connect(imgConferma, &QToolButton::clicked, this, &frmMailAggInst::imgConferma_Click);
  connect(imgAnnulla, &QToolButton::clicked, this, &frmMailAggInst::imgAnnulla_Click);
  // Enter in the box confirms the address.
  ui::setDefaultButton(*this, *imgConferma);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(imgConferma);
  pulsanti->addWidget(imgAnnulla);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(etichetta);
  layout->addWidget(txtEMail_);
  layout->addLayout(pulsanti);
  resize(300, 110);
  CentraForm(this);
  // The first focus comes as the prompt opens.
  txtEMail_GotFocus();
}

// The focus is set after the base class has handled the show event, so the user can type as soon
// as the window appears.
void frmMailAggInst::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  txtEMail_->setFocus();
}

void frmMailAggInst::txtEMail_GotFocus() { MostraEMailMemorizzata(txtEMail_); }

void frmMailAggInst::imgConferma_Click() {
  if (!ControllaEMail(txtEMail_)) return;
  // The callers read the stored address: one that is not stored is not confirmed.
  if (!ScriviValoreUtente(QStringLiteral("E-Mail"), txtEMail_->text())) {
    // The text passed the check but was not saved, so the flag must not report a usable address:
    // FrmnReg, for one, reads the stored value and not this box.
    gEMailValida = false;
    ui::MsgBox(TestoValoreNonMemorizzato(QStringLiteral("l'indirizzo e-mail")), ui::vbCritical,
               QStringLiteral("E-Mail"));
    return;
  }
  accept();
}

void frmMailAggInst::imgAnnulla_Click() { reject(); }
