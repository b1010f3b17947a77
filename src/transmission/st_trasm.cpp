/*
 * Shows the window that prints the draft and sends the application. The draft button hands over
 * directly to the StampaDomanda passed in. The send button goes through its conditions in a fixed
 * order, and the first one not met ends the attempt: a SERVER installation, at least one course,
 * then an anomaly check that finds nothing. Only after these does it open Invia, with the same
 * print and prompt objects. The check reads the current application from globals and reports its
 * progress through the wait panel that the constructor builds and hides.
 */
#include "transmission/st_trasm.h"

#include <QApplication>

#include "platform/runtime_error.h"
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/command_line.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/evidenzia.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "transmission/controllo_anomalie.h"
#include "transmission/invia.h"
#include "transmission/stampa_domanda.h"
#include "transmission/voci_finestra.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The label belongs to parent, which deletes it. Word wrap lets the long sentences take several
// lines instead of widening the window.
QLabel* Testo(QWidget* parent, const QString& nome, const QString& testo, const QColor& colore) {
  auto* l = new QLabel(testo, parent);
  l->setObjectName(nome);
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(9);
  f.setItalic(true);
  l->setFont(f);
  l->setWordWrap(true);
  ui::setLabelColor(l, colore);
  return l;
}

// Compares gVersione afresh at each call, so the constructor and a later click each see the value
// of their own moment. The comparison is case-sensitive.
bool Server() { return gVersione == QLatin1String("SERVER"); }

}  // namespace

StTrasm::StTrasm(StampaDomanda& stampa, PromptEMail& prompt, QWidget* parent)
    : QDialog(parent), stampa_(stampa), prompt_(prompt) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("StTrasm"));
  setWindowTitle(QStringLiteral("Stampa Modulo e Trasmissione Dati"));
  ImpostaContestoAiuto(this, kContestoAiuto);
  // The selector matches the object name set above, so a renamed window would lose its background.
  // Naming the dialog also keeps the colour from spreading to the child widgets.
  setStyleSheet(QStringLiteral("QDialog#StTrasm { background: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);
  auto* titolo = Testo(this, QStringLiteral("Label12"),
                       QStringLiteral("STAMPA DEL MODULO DI DOMANDA E TRASMISSIONE DEI DATI ALLA REGIONE VIA INTERNET"),
                       ui::kLabelNormal);
  titolo->setAlignment(Qt::AlignCenter);
  v->addWidget(titolo);
  v->addWidget(Testo(this, QStringLiteral("Gruppo"),
                     QStringLiteral("Produrre una stampa in formato bozza per controllare la correttezza dei dati immessi."),
                     Qt::black));
  v->addWidget(Testo(this, QStringLiteral("Label3"),
                     QStringLiteral("Una volta prodotta la stampa in formato definitivo non sarà più possibile modificare i "
                                    "dati della domanda."),
                     Qt::black));
  auto* g = new QGridLayout;
  auto* bozza = PulsanteConEtichetta(this, QStringLiteral("cmdStBozza"), QStringLiteral("imgStBozza"),
                                     QStringLiteral("LblStBozza"), QStringLiteral("Stampa Bozza"),
                                     [this] { cmdStBozza_Click(); });
  auto* invia = PulsanteConEtichetta(this, QStringLiteral("cmdInvia1"), QStringLiteral("imgMail"),
                                     QStringLiteral("LblInvia1"), QStringLiteral("Stampa Definitivo Invio Domanda"),
                                     [this] { cmdInvia1_Click(); }, QStringLiteral("imgInviaD"));
  auto* ritorna = PulsanteConEtichetta(this, QStringLiteral("cmdRitorna"), QStringLiteral("imgExit"),
                                       QStringLiteral("LblRitorna"), QStringLiteral("Ritorna alla schermata principale"),
                                       [this] { reject(); });
  int riga = 0;
  for (ui::PictureButton* p : {bozza, invia, ritorna}) {
    g->addWidget(p, riga, 0);
    // riga advances only here, after the button is placed, so that a button and its label share a
    // row: 0, 1 and 2.
    g->addWidget(p->twinLabel(), riga++, 1);
    // The normal pointer: only the hover effect gives a label the hand, while it lights it up.
    p->twinLabel()->unsetCursor();
  }
  // The wait panel of the anomaly check, laid over the buttons.
  panelAttesa_ = new QFrame(this);
  panelAttesa_->setObjectName(QStringLiteral("panel_Attesa"));
  panelAttesa_->setFrameShape(QFrame::Panel);
  panelAttesa_->setFrameShadow(QFrame::Raised);
  panelAttesa_->setAutoFillBackground(true);
  auto* va = new QVBoxLayout(panelAttesa_);
  va->addWidget(new QLabel(QStringLiteral("Controllo dati in corso. Attendere..."), panelAttesa_));
  pb1_ = new QProgressBar(panelAttesa_);
  pb1_->setObjectName(QStringLiteral("PB1"));
  va->addWidget(pb1_);
  // riga is 3 after the loop, so the panel spans the three button rows and both columns. A further
  // button in the list would be covered as well.
  g->addWidget(panelAttesa_, 0, 0, riga, 2, Qt::AlignCenter);
  panelAttesa_->hide();
  pb1_->hide();
  v->addLayout(g);
  invia->setEnabled(Server());  // grey label and the disabled picture elsewhere
  AttivaEvidenzia(this);
  // The layout decides the height, while the width is at least 460: a hint of 380 x 300 gives 460
  // x 300.
  setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
  CentraForm(this);
}

void StTrasm::cmdStBozza_Click() { stampa_.SelBozza(StampaDomanda::kBozza, this); }

void StTrasm::cmdInvia1_Click() {
  // The method is public, so the disabled button alone does not stop a direct call. Elsewhere than
  // on the SERVER it ends without a message.
  if (!Server()) return;
  int corsi = 0;
  try {
    QVariantList parametri;
    corsi = CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE ") + gFiltroOpe.toSql(parametri),
                           parametri)
                .toInt();
  } catch (const plat::RuntimeError& e) {
    // A failed count stops here with its own error, so it is not reported as an application
    // without courses.
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + kCrLf + e.description(), ui::vbCritical,
               QStringLiteral("Invio domanda"));
    return;
  }
  if (corsi == 0) {
    ui::MsgBox(QStringLiteral("Nessun corso: impossibile inviare la domanda!"), ui::vbCritical + ui::vbOKOnly,
               QStringLiteral("Invio domanda"));
    return;
  }
  // No message is needed here, because the check has already shown its own box.
  if (!ControlloAnomalie()) return;
  Invia finestra(stampa_, prompt_, this);
  ui::service().showModal(finestra);
}

void StTrasm::Attesa(bool attiva) {
  panelAttesa_->setVisible(attiva);
  pb1_->setVisible(attiva);
  if (attiva) {
    panelAttesa_->raise();
    ui::service().setWaitCursor(true);
  } else {
    ui::service().resetCursor();
  }
  // Lets the panel and the cursor change appear before the check occupies this thread.
  QApplication::processEvents();
}

bool StTrasm::ControlloAnomalie() {
  // Range and value are set before the panel is shown, so a second check does not start with the
  // bar where the previous one left it.
  pb1_->setRange(1, 10);
  pb1_->setValue(1);
  Attesa(true);
  const DomandaControllata domanda{gFiltroOpe, gGrOpe, gOper, gNumDoma};
  EsitoControllo esito;
  // Any result other than Errore leaves the loop at once. Errore leaves it too unless the command
  // line is DEBUG in any letter case; esito then still holds Errore, which makes the method return
  // false.
  for (;;) {
    esito = CercaAnomalie(CorsiDB, domanda, [this](int valore) { pb1_->setValue(valore); });
    if (esito.tipo != EsitoControllo::Tipo::Errore) break;
    ui::MsgBox(QStringLiteral("Errore in Controllo Anomalie - ") + esito.testo, ui::vbCritical,
               QStringLiteral("Stampa Definitiva"));
    // A developer may have the check run again; otherwise the error stops the send.
    if (RigaComando().toUpper() != QLatin1String("DEBUG")) break;
    ui::MsgBox(QStringLiteral("Resume"), ui::vbOKOnly);
  }
  if (esito.tipo == EsitoControllo::Tipo::Anomalia)
    ui::MsgBox(esito.testo, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Stampa non disponibile"));
  // Every way out of the loop passes here, so the panel and the wait cursor do not outlast the
  // check.
  Attesa(false);
  return esito.tipo == EsitoControllo::Tipo::Nessuna;
}
