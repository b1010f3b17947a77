/*
 * Shows a frameless notice that stops a CLIENT installation connected to an empty database.
 * VerificaPrimaInstallazione opens it modally; the exit button and a close request both end the
 * program, while the help button leaves the notice open.
 */
#include "startup/frm_avviso.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/form_helpers.h"

FrmAvviso::FrmAvviso(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmAvviso"));
  setWindowTitle(QStringLiteral("Installazione Versione Client"));
  // setWindowFlags replaces all the flags, so Qt::Dialog is given again to keep this a window of
  // its own. Without a title bar, the style sheet's border marks its edge.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  // The same number as in cmdAiuto_Click; change the two together.
  ImpostaContestoAiuto(this, 15000);
  setStyleSheet(QStringLiteral("FrmAvviso { border: 1px solid gray; }"));

  auto* attenzione = new QLabel(QStringLiteral("ATTENZIONE"), this);
  attenzione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  auto* testo = new QLabel(QStringLiteral("E' stata effettuata una connessione ad una Base Dati VUOTA. E' impossibile "
                                          "continuare l'esecuzione del programma da una installazione di tipo CLIENT."),
                           this);
  testo->setWordWrap(true);
  auto* testo2 = new QLabel(QStringLiteral("Per procedere, completare il primo avvio della procedura dall'installazione "
                                           "di tipo SERVER, sarà poi possibile avviare le installazioni CLIENT."),
                            this);
  testo2->setWordWrap(true);
  auto* cmdAiuto = new ui::PictureButton(QStringLiteral("cmdAiuto"), QStringLiteral("imgHelp"), this);
  cmdAiuto->setToolTip(QStringLiteral("Conferma"));
  auto* cmdEsci = new ui::PictureButton(QStringLiteral("cmdEsci"), QStringLiteral("imgExit"), this);
  cmdEsci->setToolTip(QStringLiteral("Esci"));
  connect(cmdAiuto, &QToolButton::clicked, this, &FrmAvviso::cmdAiuto_Click);
  connect(cmdEsci, &QToolButton::clicked, this, &FrmAvviso::cmdEsci_Click);

  auto* pulsanti = new QVBoxLayout;
  pulsanti->addWidget(cmdAiuto);
  pulsanti->addWidget(cmdEsci);
  pulsanti->addStretch();
  auto* testi = new QVBoxLayout;
  testi->addWidget(attenzione);
  testi->addWidget(testo);
  testi->addWidget(testo2);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(testi, 1);
  layout->addLayout(pulsanti);
  setMinimumWidth(420);
  // The size is worked out once the wrapped texts have their minimum width of 420, and the
  // centring comes last because it depends on the final size.
  adjustSize();
  CentraForm(this);
}

void FrmAvviso::cmdAiuto_Click() { MostraAiuto(15000); }

// The caller also ends the program after the dialog, so the start goes no further either way.
void FrmAvviso::cmdEsci_Click() { ui::EndProgram(); }
