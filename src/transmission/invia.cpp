/*
 * Builds the confirmation window and, on Conferma, runs the send dialog Trasmis on top of it.
 * stampa_ and prompt_ are held here just to be handed to that dialog. Annulla rejects the window
 * without opening it. Once Trasmis closes, this window is accepted whatever happened there, so an
 * accepted result means that the operator confirmed, not that the application was sent.
 */
#include "transmission/invia.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"
#include "transmission/trasmis.h"
#include "transmission/voci_finestra.h"

Invia::Invia(StampaDomanda& stampa, PromptEMail& prompt, QWidget* parent)
    : QDialog(parent), stampa_(stampa), prompt_(prompt) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("Invia"));
  setWindowTitle(QStringLiteral("Invio domanda"));
  ImpostaContestoAiuto(this, kContestoAiuto);
  auto* v = new QVBoxLayout(this);
  v->addWidget(RiquadroOperatore(this));
  struct Riga {
    const char* testo;
    QColor colore;
  };
  // The order of the rows is the order on screen. The loop below gives each row its label,
  // wrapping and colour, so a new line of text needs just an entry here.
  const Riga righe[] = {
      {"INVIO ALLA REGIONE DELLA DOMANDA", Qt::blue},
      {"Operazioni che dovranno essere effettuate:", Qt::black},
      {"1.  Copia della domanda su floppy disk", Qt::black},
      {"2.  Stampa del modulo di domanda originale e in copia  da        consegnare agli uffici regionali", Qt::black},
      {"3.  Invio della domanda alla Regione tramite INTERNET", Qt::black},
      {"ATTENZIONE ! ! !", Qt::red},
      {"Dopo aver inviato la domanda NON SARA' PIU' POSSIBILE MODIFICARE NESSUN DATO", Qt::red},
  };
  for (const Riga& r : righe) {
    auto* l = new QLabel(QString::fromUtf8(r.testo), this);
    l->setWordWrap(true);
    ui::setLabelColor(l, r.colore);
    v->addWidget(l);
  }
  auto* h = new QHBoxLayout;
  auto* conferma = Pulsante(QStringLiteral("cmdConf"), QStringLiteral("Conferma"), this);
  auto* annulla = Pulsante(QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"), this);
  auto* aiuto = new ui::PictureButton(QStringLiteral("cmdAiuto"), QStringLiteral("imgHelp"), this);
  aiuto->setToolTip(QStringLiteral("Aiuto"));
  h->addWidget(conferma);
  h->addWidget(annulla);
  h->addStretch();
  h->addWidget(aiuto);
  v->addLayout(h);
  connect(conferma, &QPushButton::clicked, this, &Invia::cmdConf_Click);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(aiuto, &QToolButton::clicked, this, [] { MostraAiuto(kContestoAiuto); });
  CentraForm(this);
}

void Invia::cmdConf_Click() {
  ui::service().setWaitCursor(true);
  {
    // Trasmis lives on the stack with this window as its parent. The inner block destroys it
    // before accept runs, so it is gone while its parent is still open.
    Trasmis finestra(stampa_, prompt_, this);
    ui::service().showModal(finestra);
  }
  accept();
}
