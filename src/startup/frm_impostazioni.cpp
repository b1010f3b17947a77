/*
 * Asks on the first run for the working mode and the database file. ControllaImpostazioni shows
 * the dialog modally and writes the choices to the settings file only after it was accepted; this
 * class itself sets only globals. The full path is kept in percorso_ while the box shows a
 * shortened one. As long as the settings hold no version, showing or activating the window also
 * opens frmServerClient.
 */
#include "startup/frm_impostazioni.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/avvio_stato.h"
#include "shared/file_ini.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "startup/frm_server_client.h"

namespace {

constexpr int kLunghezzaVisibile = 55;

}  // namespace

// A path of 55 characters is shown whole; one of 56 becomes its first 55 and three dots, 58 in
// all. The end with the file name is lost, so the result serves for display only.
QString TestoPercorsoBreve(const QString& percorso) {
  if (percorso.size() <= kLunghezzaVisibile) return percorso;
  return percorso.left(kLunghezzaVisibile) + QStringLiteral("...");
}

// Returns the message of the first check that fails, or an empty string when the file can be
// taken. testoCasella only tells whether something was chosen; the other checks need the full
// path, since the box may hold a shortened one.
QString ControllaFileBaseDati(const QString& testoCasella, const QString& percorso) {
  if (testoCasella.isEmpty()) return QStringLiteral("Selezionare una base dati.");
  const QString nome = QFileInfo(percorso).fileName();
  // Only the name's last three characters count, in either case: "dati.mdb" gives "MDB" and
  // passes, "dati.accdb" gives "CDB" and is refused.
  if (nome.right(3).toUpper() != u"MDB") return QStringLiteral("Il file selezionato non è un database Microsoft Access.");
  if (!QFileInfo(percorso).isFile()) return QStringLiteral("File inesistente.");
  return QString();
}

Frm_Impostazioni::Frm_Impostazioni(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_Impostazioni"));
  setWindowTitle(QStringLiteral("Impostazioni modalità di funzionamento"));
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  setStyleSheet(QStringLiteral("QDialog { background-color: #E0E0E0; }"));

  // Load: the help file named by the settings, relative to the program folder.
  gIni().setSezione(QStringLiteral("Help"));
  // The dialog sets up the help itself because ControllaImpostazioni runs before Inizializza,
  // which does it in an ordinary start.
  gFileHelp = gPathApp + gIni().Leggi(QStringLiteral("FILEHELP"), QString());
  if (!QFileInfo(gFileHelp).isFile())
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbExclamation, QStringLiteral("Imposta Aiuto"));
  ImpostaContestoAiuto(this, 15000);
  AttivaTastoAiuto();

  auto* modalita = new QLabel(
      QStringLiteral("Scegliere la modalità di funzionamento: Indicare se la procedura sarà utilitzzata in ambiente "
                     "locale o in rete (multiutenza). Le impostazioni potranno anche essere cambiate in un secondo "
                     "momento."),
      this);
  optLocale_ = ui::named<QRadioButton>(this, QStringLiteral("opt_Locale"), QStringLiteral("Locale"));
  // Radio buttons of one parent exclude each other, so with one checked from the start there is
  // always a choice and Cmd_Ok_Click need read only optInRete_.
  optLocale_->setChecked(true);
  optInRete_ = ui::named<QRadioButton>(this, QStringLiteral("opt_InRete"), QStringLiteral("In rete"));
  auto* percorso = new QLabel(
      QStringLiteral("Indicare ora il percorso completo del database selezionandolo dalla relativa finestra di dialogo "
                     "premendo il pulsante \"Sfoglia...\"."),
      this);
  for (QLabel* riquadro : {modalita, percorso}) {
    riquadro->setWordWrap(true);
    riquadro->setFrameShape(QFrame::Box);
  }
  txtDatabase_ = ui::named<QLineEdit>(this, QStringLiteral("txtDatabase"));
  // The text can come only from cmdSfoglia_Click, which keeps the box in step with percorso_.
  txtDatabase_->setReadOnly(true);
  auto* cmdSfoglia = ui::named<QPushButton>(this, QStringLiteral("cmdSfoglia"), QStringLiteral("Sfoglia..."));
  connect(cmdSfoglia, &QPushButton::clicked, this, &Frm_Impostazioni::cmdSfoglia_Click);

  auto* cmdOk = new ui::PictureButton(QStringLiteral("Cmd_Ok"), QStringLiteral("imgSalva"), this);
  cmdOk->setToolTip(QStringLiteral("Salva"));
  auto* cmdHelp = new ui::PictureButton(QStringLiteral("cmdHelp"), QStringLiteral("imgHelp"), this);
  cmdHelp->setToolTip(QStringLiteral("Help"));
  auto* cmdEsci = new ui::PictureButton(QStringLiteral("cmdEsci"), QStringLiteral("imgExit"), this);
  cmdEsci->setToolTip(QStringLiteral("Esci dall'installazione"));
  connect(cmdOk, &QToolButton::clicked, this, &Frm_Impostazioni::Cmd_Ok_Click);
  connect(cmdHelp, &QToolButton::clicked, this, &Frm_Impostazioni::cmdHelp_Click);
  connect(cmdEsci, &QToolButton::clicked, this, &Frm_Impostazioni::cmdEsci_Click);

  auto* opzioni = new QHBoxLayout;
  opzioni->addWidget(optLocale_);
  opzioni->addWidget(optInRete_);
  auto* riga = new QHBoxLayout;
  riga->addWidget(txtDatabase_, 1);
  riga->addWidget(cmdSfoglia);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmdOk);
  pulsanti->addWidget(cmdHelp);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdEsci);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(modalita);
  layout->addLayout(opzioni);
  layout->addWidget(percorso);
  layout->addLayout(riga);
  layout->addStretch();
  layout->addLayout(pulsanti);
  setMinimumWidth(440);
  adjustSize();
  CentraForm(this);
}

bool Frm_Impostazioni::event(QEvent* e) {
  // The question opens after the activation has been handled, not inside it.
  if (e->type() == QEvent::WindowActivate && !attivazionePendente_) {
    // Further activations that arrive before the timer fires are dropped, so they lead to one
    // question, not several.
    attivazionePendente_ = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared before the call, since Form_Activate may stay inside a modal dialog; the
      // activation that follows its closing can then ask again.
      attivazionePendente_ = false;
      Form_Activate();
    });
  }
  return QDialog::event(e);
}

// A spontaneous show comes from the window system, as when a minimised window is restored, and
// asks nothing here.
void Frm_Impostazioni::showEvent(QShowEvent* e) {
  // Sent before the window is on the screen.
  if (!e->spontaneous()) Form_Activate();
  QDialog::showEvent(e);
}

void Frm_Impostazioni::Form_Activate() {
  gIni().setSezione(QStringLiteral("Installazione"));
  // Read from the settings at each call, not remembered, so the question returns at every
  // activation until a version is there.
  gVersione = gIni().Leggi(QStringLiteral("Versione"), QString());
  if (!gVersione.isEmpty()) return;
  frmServerClient scelta(this);
  ui::service().showModal(scelta);
}

void Frm_Impostazioni::cmdSfoglia_Click() {
  ui::FileDialogRequest richiesta;
  richiesta.title = QStringLiteral("Scegliere il database");
  richiesta.filter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb");
  richiesta.initialDir = gPathApp;
  const QString scelto = ui::service().openFileName(richiesta);
  if (!scelto.isEmpty()) percorso_ = scelto;  // a cancelled dialog keeps the earlier choice
  // Cancelling the very first choice leaves percorso_ and the box empty, which
  // ControllaFileBaseDati then reports as no database selected.
  txtDatabase_->setText(TestoPercorsoBreve(percorso_));
  txtDatabase_->setToolTip(percorso_.size() > kLunghezzaVisibile ? percorso_ : QString());
}

QString Frm_Impostazioni::nomeScelto() const { return QFileInfo(percorso_).fileName(); }

void Frm_Impostazioni::Cmd_Ok_Click() {
  tipo_ = optInRete_->isChecked() ? QStringLiteral("Multiutenza") : QStringLiteral("StandAlone");
  // Set before the file is checked; after a refusal the next press sets it again from the buttons
  // as they then stand.
  gTipoInstallazione = tipo_;
  const QString errore = ControllaFileBaseDati(txtDatabase_->text(), percorso_);
  if (!errore.isEmpty()) {
    ui::MsgBox(errore, ui::vbCritical, QStringLiteral("Controllo dati"));
    return;
  }
  ImpostaPercorsoBaseDati(percorso_);
  // Gives the Accepted result that ControllaImpostazioni requires before it stores the choices;
  // with any other it ends the program.
  accept();
}

void Frm_Impostazioni::cmdHelp_Click() { MostraAiuto(15000); }

// Nothing here closes the dialog: unless the called function ends the program, the user is back at
// the same choices.
void Frm_Impostazioni::cmdEsci_Click() { ConfermaInterruzioneInstallazione(); }
