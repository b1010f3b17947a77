/*
 * Collects a support request, checks it and posts it to the server. The constructor lays out the
 * fields, then in three retryable steps sets the help context, probes the system and fills header,
 * subject and sender. The probe results stay in sistema_ and browser_, which the header and the
 * posted data share. InviaMail_Click checks the input, posts through Inet_ and picks the message
 * to show from the reply.
 */
#include "shell/frm_email.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/email_check.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "shell/richiesta_assistenza.h"
#include "shell/sonde_sistema.h"
#include "transmission/connessione.h"
#include "transmission/controlla_versione.h"
#include "transmission/errori_server.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitolo = QStringLiteral("Contatta l'assistenza");
const QString kGrigio = QStringLiteral("background-color: #E0E0E0;");
const QString kAzzurro = QStringLiteral("background-color: #C0C0FF;");

// Colours the frame instead of hiding it, since the button sits inside the frame and would vanish
// with it. The selector names the frame itself, so the colour does not pass down to the button.
void mostra(QFrame* r, bool visibile) {
  r->setProperty("visibile", visibile);
  r->setStyleSheet(visibile ? QStringLiteral("QFrame#%1 { background-color: #C0C0FF; }").arg(r->objectName())
                            : QString());
}

}  // namespace

frmEmail::frmEmail(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEmail"));
  setWindowTitle(kTitolo);
  ui::setFixedFrame(*this);
  QPalette sfondo = palette();
  sfondo.setBrush(QPalette::Window, QBrush(ui::PictureStore::pixmap(QStringLiteral("imgSfondoForm"))));
  setPalette(sfondo);

  txtMittente_ = ui::named<QLineEdit>(this, QStringLiteral("txtMittente"));
  txtOggetto_ = ui::named<QLineEdit>(this, QStringLiteral("txtOggetto"));
  TxtMessaggioFX_ = ui::named<QPlainTextEdit>(this, QStringLiteral("TxtMessaggioFX"));
  txtNumTel_ = ui::named<QLineEdit>(this, QStringLiteral("txtNumTel"));
  TxtRif_ = ui::named<QLineEdit>(this, QStringLiteral("TxtRif"));
  TxtProb_ = ui::named<QPlainTextEdit>(this, QStringLiteral("TxtProb"));
  for (QWidget* c :
       std::initializer_list<QWidget*>{txtMittente_, txtOggetto_, TxtMessaggioFX_, txtNumTel_, TxtRif_, TxtProb_})
    c->setFont(QFont(QStringLiteral("Tahoma")));
  txtOggetto_->setReadOnly(true);
  TxtMessaggioFX_->setReadOnly(true);
  for (QPlainTextEdit* a : {TxtMessaggioFX_, TxtProb_}) a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  InviaMail_ = ui::named<QPushButton>(this, QStringLiteral("InviaMail"), QStringLiteral("Invia Messaggio"));
  cmdEsci_ = ui::named<QPushButton>(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
  // Highlight rectangles slightly larger than their buttons, around them.
  ShpInvia_ = ui::named<QFrame>(this, QStringLiteral("ShpInvia"));
  ShpEsci_ = ui::named<QFrame>(this, QStringLiteral("ShpEsci"));
  for (QFrame* r : {ShpInvia_, ShpEsci_}) {
    QPushButton* b = r == ShpInvia_ ? InviaMail_ : cmdEsci_;
    r->setFrameShape(QFrame::NoFrame);
    // Adding the button to this layout makes it a child of the frame; the 3 pixel margins are the
    // rim where the highlight colour shows.
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(3, 3, 3, 3);
    l->addWidget(b);
    b->setStyleSheet(kGrigio);
    b->setMouseTracking(true);
    b->installEventFilter(this);
  }
  // Without tracking, Qt sends move events only while a mouse button is held down, and
  // mouseMoveEvent could not clear the highlights on a plain hover.
  setMouseTracking(true);

  auto* layout = new QVBoxLayout(this);
  auto* campi = new QFormLayout;
  campi->addRow(QStringLiteral("Mittente"), txtMittente_);
  campi->addRow(QStringLiteral("Oggetto"), txtOggetto_);
  campi->addRow(QStringLiteral("Intestazione del messaggio"), TxtMessaggioFX_);
  campi->addRow(new QLabel(QStringLiteral("Testo del messaggio"), this));
  campi->addRow(QStringLiteral("Numero di Telefono: "), txtNumTel_);
  campi->addRow(QStringLiteral("Persona di Riferimento: "), TxtRif_);
  campi->addRow(QStringLiteral("Problema Riscontrato: "), TxtProb_);
  layout->addLayout(campi);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch();
  bottoni->addWidget(ShpInvia_);
  bottoni->addWidget(ShpEsci_);
  layout->addLayout(bottoni);
  resize(482, 547);

  connect(InviaMail_, &QPushButton::clicked, this, [this] { InviaMail_Click(); });
  connect(cmdEsci_, &QPushButton::clicked, this, [this] {
    mostra(ShpEsci_, false);
    close();
  });

  mostra(ShpInvia_, false);
  mostra(ShpEsci_, false);
  // Each step is tried again after its message; a step that keeps failing ends with Cancel.
  for (int passo = 0; passo < 3;) {
    try {
      if (passo == 0) ImpostaContestoAiuto(this, 18500);
      // Has to come before step 2, whose header reads both members. If a probe fails and the user
      // cancels, the member not yet assigned stays empty and its line in the header is blank.
      if (passo == 1) {
        sistema_ = TestoSistema();
        browser_ = VersioneIE();
      }
      if (passo == 2) {
        TxtMessaggioFX_->setPlainText(intestazione());
        txtOggetto_->setText(OggettoAssistenza(TestoVersione()));
        // Reads the key that InviaMail_Click writes, so an address stored by an earlier request
        // comes back here.
        txtMittente_->setText(LeggiValoreUtente(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail...")));
      }
      ++passo;
    } catch (const plat::RuntimeError& e) {
      const int r = ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + kCrLf + e.description(),
                               ui::vbCritical | ui::vbRetryCancel, QStringLiteral("Errore durante l'invio della posta"));
      if (r != ui::vbRetry) ++passo;
    }
  }
}

// System and browser come from members filled once, while StatoMemoria is called each time, so the
// memory figures on screen are those of the moment the header was built.
QString frmEmail::intestazione() const {
  return QStringList{QStringLiteral("RICHIESTA ASSISTENZA"),
                     QString(),
                     QStringLiteral("Operatore: ") + gGrOpe + QStringLiteral(" - ") + gOper + QStringLiteral("    ") +
                         gDenominazioneOP,
                     QString(),
                     QStringLiteral("Sistema Operativo: "),
                     sistema_,
                     browser_,
                     QString(),
                     QStringLiteral("Stato della Memoria:"),
                     StatoMemoria()}
      .join(kCrLf);
}

// Lights the frame of the button under the pointer and turns the other off in the same step, and
// recolours a button while it is pressed. Events are only observed and go on to QDialog, so clicks
// still work.
bool frmEmail::eventFilter(QObject* watched, QEvent* event) {
  auto* bottone = qobject_cast<QPushButton*>(watched);
  if (bottone && (bottone == InviaMail_ || bottone == cmdEsci_)) {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::Enter:
        mostra(ShpInvia_, bottone == InviaMail_);
        mostra(ShpEsci_, bottone == cmdEsci_);
        break;
      case QEvent::MouseButtonPress: bottone->setStyleSheet(kAzzurro); break;
      case QEvent::MouseButtonRelease: bottone->setStyleSheet(kGrigio); break;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A move that reaches the dialog itself turns both highlights off.
void frmEmail::mouseMoveEvent(QMouseEvent* event) {
  mostra(ShpInvia_, false);
  mostra(ShpEsci_, false);
  QDialog::mouseMoveEvent(event);
}

// Works in a fixed order: sender check, storing the address, required fields, post, reply. A
// failed check ends the call before anything is sent. The window stays open whatever the outcome,
// so the text can be corrected and sent again.
void frmEmail::InviaMail_Click() {
  mostra(ShpInvia_, false);
  try {
    // An empty result means the address is accepted; otherwise it is the message to show.
    const QString messaggio = ControllaIndirizzoEMail(txtMittente_->text());
    if (!messaggio.isEmpty()) {
      ui::MsgBox(messaggio, ui::vbCritical, QStringLiteral("Controllo Email"));
      return;
    }
    // The request goes on with the address typed; only the next one will not show it.
    if (!ScriviValoreUtente(QStringLiteral("E-Mail"), txtMittente_->text()))
      ui::MsgBox(TestoValoreNonMemorizzato(QStringLiteral("l'indirizzo e-mail")), ui::vbExclamation, kTitolo);
    // Tested in this order, and only the first empty field is reported and gets the focus. With
    // the phone filled in and the other two empty, the message asks for the contact person.
    const struct {
      QWidget* campo;
      QString testo;
      const char* messaggio;
    } obbligatori[] = {
        {txtNumTel_, txtNumTel_->text(), "Indicare un numero di telefono."},
        {TxtRif_, TxtRif_->text(), "Indicare una persona di riferimento."},
        {TxtProb_, TxtProb_->toPlainText(), "Indicare il problema riscontrato."},
    };
    for (const auto& o : obbligatori) {
      if (o.testo.isEmpty()) {
        ui::MsgBox(QString::fromUtf8(o.messaggio), ui::vbCritical, QStringLiteral("Contatta l'Assistenza"));
        ui::service().setFocus(o.campo);
        return;
      }
    }

    DatiRichiesta d;
    d.mittente = txtMittente_->text();
    d.oggetto = txtOggetto_->text();
    d.gruppo = gGrOpe;
    d.operatore = gOper;
    d.denominazione = gDenominazioneOP;
    d.sistema = sistema_;
    d.browser = browser_;
    // Read afresh, so the figures posted may differ from those in the header on screen.
    d.memoria = StatoMemoria();
    d.telefono = txtNumTel_->text();
    d.riferimento = TxtRif_->text();
    d.problema = TxtProb_->toPlainText();

    ui::service().setWaitCursor(true);
    Inet_.RichiestaServer(Scambio::Assistenza, net::formBody(CampiPost(d)));
    ui::service().setWaitCursor(false);
    // Used twice: for the service kept in the global gServizio, which both error messages take,
    // and for the server name in the HTML one.
    const QString indirizzo = Connessione().leggi(QStringLiteral("ASSISTENZA"));
    gServizio = ServizioDi(indirizzo);
    // An accepted reply is shown as it is. Otherwise the text is searched for an opening angle
    // bracket followed by h or H, as in the html or head tag of a page: if found, the HTML message
    // is used, if not, the reply is treated as plain text.
    if (Inet_.Risposto(Scambio::Assistenza)) {
      ui::MsgBox(Inet_.Risposta, ui::vbInformation, kTitolo);
    } else if (!Inet_.Risposta.contains(QLatin1String("<h")) && !Inet_.Risposta.contains(QLatin1String("<H"))) {
      MostraErroreRestituito(gServizio, Inet_.Risposta);
    } else {
      MostraErroreServerHtml(NomeServer(indirizzo), gServizio, Inet_.Risposta);
    }
  } catch (const plat::RuntimeError& e) {
    // An exception from the request skips setWaitCursor(false), so the pointer is put back here,
    // before the box opens.
    ui::service().resetCursor();
    ui::MsgBox(QString::number(e.number()) + QStringLiteral(" - ") + e.description(), ui::vbCritical,
               gTitoloProgramma);
  }
}
