/*
 * Builds the options dialog, fills it from two stores and writes it back: the installation type
 * and database path live in the settings file, the e-mail address, mail server and hover options
 * in the per-user values. Change handlers feed two flags, one for any edit and one for edits that
 * touch the installation. The first decides whether cancelling asks to save. The second decides
 * whether saving checks the database file, writes the settings file and ends the program, or just
 * closes the window.
 */
#include "startup/frm_opzioni.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/de.h"
#include "shared/email_check.h"
#include "shared/evidenzia.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "startup/frm_impostazioni.h"

// These two texts are the label of an option, the value stored for it and the value compared on
// loading. If one is changed, a copy stored earlier matches neither and loads as the user's own
// server.
const QString kServerPostaPrincipale = QStringLiteral("posta.tavra.it");
const QString kServerPostaAlternativo = QStringLiteral("posta2.tavra.it");

namespace {

const QString kTitoloSalvataggio = QStringLiteral("Salvataggio dati");

// Text that is not an integer converts to 0 and counts as off, while any nonzero number counts as
// on. The default is passed as text because it goes through the same conversion.
bool Attiva(const QString& chiave, const QString& predefinito) {
  return LeggiValoreUtente(chiave, predefinito).toInt() != 0;
}

QString Uno(bool attivo) { return attivo ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

frmOpzioni::frmOpzioni(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOpzioni"));
  setWindowTitle(QStringLiteral("Opzioni"));
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdAnnulla_Click(); });
  ImpostaContestoAiuto(this, 1200);
  // The file name is appended directly to gPathApp, so that global must be set, with its closing
  // separator, before the dialog is built.
  ini_.setNomeFile(gPathApp + QStringLiteral("VESTRAMIL") + QStringLiteral(".ini"));

  auto* installazione = new QGroupBox(QStringLiteral("Installazione"), this);
  optMultiutenza_ =
      ui::named<QRadioButton>(installazione, QStringLiteral("optMultiutenza"), QStringLiteral("Multiutenza"));
  optLocale_ = ui::named<QRadioButton>(installazione, QStringLiteral("optLocale"), QStringLiteral("Locale"));
  txtDatabase_ = ui::named<QLineEdit>(installazione, QStringLiteral("txtDatabase"));
  txtDatabase_->setReadOnly(true);
  auto* cmdSfoglia = ui::named<QPushButton>(installazione, QStringLiteral("cmdSfoglia"), QStringLiteral("..."));
  cmdSfoglia->setToolTip(QStringLiteral("Scegli il database"));
  auto* gInst = new QGridLayout(installazione);
  gInst->addWidget(optMultiutenza_, 0, 0);
  gInst->addWidget(optLocale_, 0, 1);
  gInst->addWidget(new QLabel(QStringLiteral("Percorso database"), installazione), 1, 0, 1, 2);
  gInst->addWidget(txtDatabase_, 2, 0, 1, 2);
  gInst->addWidget(cmdSfoglia, 2, 2);

  auto* rete = new QGroupBox(QStringLiteral("Rete"), this);
  txtEMail_ = ui::named<QLineEdit>(rete, QStringLiteral("txtEMail"));
  optServORVEK_ = ui::named<QRadioButton>(rete, QStringLiteral("optServORVEK"),
                                          kServerPostaPrincipale + QStringLiteral(" (consigliato)"));
  optServORVEKINT_ = ui::named<QRadioButton>(rete, QStringLiteral("optServORVEKINT"), kServerPostaAlternativo);
  optMioServ_ = ui::named<QRadioButton>(rete, QStringLiteral("optMioServ"), QStringLiteral("Proprio server di posta"));
  txtMioServ_ = ui::named<QLineEdit>(rete, QStringLiteral("txtMioServ"));
  txtMioServ_->setVisible(false);
  // None of the three is chosen while no server is stored.
  auto* server = new QButtonGroup(this);
  // With the group not exclusive, Qt no longer keeps exactly one button checked, so the toggled
  // handlers below do the work of clearing the other two.
  server->setExclusive(false);
  for (QRadioButton* o : {optServORVEK_, optServORVEKINT_, optMioServ_}) {
    server->addButton(o);
    // Only the button being switched on acts. Clearing the others fires their toggled signal with
    // false, which returns at once, so the handlers do not chase each other.
    connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
      if (!on) return;
      for (QRadioButton* altro : {optServORVEK_, optServORVEKINT_, optMioServ_})
        if (altro != o) altro->setChecked(false);
    });
  }
  // Connected before the values are loaded: checking optMioServ_ during loading is what makes the
  // hidden text box appear for a stored server of the user's own.
  connect(optMioServ_, &QRadioButton::toggled, txtMioServ_, &QWidget::setVisible);
  auto* gRete = new QGridLayout(rete);
  gRete->addWidget(new QLabel(QStringLiteral("E-mail"), rete), 0, 0);
  gRete->addWidget(txtEMail_, 0, 1);
  auto* nota = new QLabel(QStringLiteral("Server di posta elettronica per le comunicazioni con l'assistenza"), rete);
  nota->setWordWrap(true);
  gRete->addWidget(nota, 1, 0, 1, 2);
  gRete->addWidget(optServORVEK_, 2, 0, 1, 2);
  gRete->addWidget(optServORVEKINT_, 3, 0, 1, 2);
  auto* mio = new QHBoxLayout;
  mio->addWidget(optMioServ_);
  mio->addWidget(txtMioServ_, 1);
  gRete->addLayout(mio, 4, 0, 1, 2);

  auto* mouse = new QGroupBox(QStringLiteral("Visualizzazione testo al passaggio del mouse"), this);
  ckSottolinea_ = ui::named<QCheckBox>(mouse, QStringLiteral("ckSottolinea"), QStringLiteral("Sottolinea"));
  ckAumenta_ = ui::named<QCheckBox>(mouse, QStringLiteral("ckAumenta"), QStringLiteral("Aumenta dimensione"));
  ckCambia_ = ui::named<QCheckBox>(mouse, QStringLiteral("ckCambia"), QStringLiteral("Cambia colore"));
  auto* gMouse = new QHBoxLayout(mouse);
  gMouse->addWidget(ckSottolinea_);
  gMouse->addWidget(ckAumenta_);
  gMouse->addWidget(ckCambia_);

  auto* cmdSalva = ui::named<QPushButton>(this, QStringLiteral("cmdSalva"), QStringLiteral("Salva"));
  auto* cmdAnnulla = ui::named<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
  // QDialog can let Enter typed in a text box press an auto-default button. Switching this off
  // keeps Enter from saving or cancelling by accident.
  cmdSalva->setAutoDefault(false);
  cmdAnnulla->setAutoDefault(false);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdSalva);
  pulsanti->addWidget(cmdAnnulla);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(installazione);
  layout->addWidget(rete);
  layout->addWidget(mouse);
  layout->addLayout(pulsanti);

  // Load.
  ini_.setSezione(QStringLiteral("Installazione"));
  (ini_.Leggi(QStringLiteral("Tipo"), QString()) == u"Multiutenza" ? optMultiutenza_ : optLocale_)->setChecked(true);
  // Leggi works on the section chosen last, so each setSezione must come before the keys of its
  // section.
  ini_.setSezione(QStringLiteral("BaseDati"));
  txtDatabase_->setText(ini_.Leggi(QStringLiteral("Database"), QString()));
  txtEMail_->setText(LeggiValoreUtente(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail...")));
  // The stored text alone decides the option: a match with a predefined server checks that one,
  // any other text is taken as the user's own server and copied to the box, and an empty value
  // leaves all three unchecked.
  const QString serverPosta = LeggiValoreUtente(QStringLiteral("ServerMail"), QString());
  if (serverPosta == kServerPostaPrincipale) {
    optServORVEK_->setChecked(true);
  } else if (serverPosta == kServerPostaAlternativo) {
    optServORVEKINT_->setChecked(true);
  } else if (!serverPosta.isEmpty()) {
    optMioServ_->setChecked(true);
    txtMioServ_->setText(serverPosta);
  }
  ckSottolinea_->setChecked(Attiva(QStringLiteral("OptSottolinea"), QStringLiteral("0")));
  ckAumenta_->setChecked(Attiva(QStringLiteral("OptAumenta"), QStringLiteral("0")));
  ckCambia_->setChecked(Attiva(QStringLiteral("OptCambia"), QStringLiteral("1")));

  // The change handlers are connected only after loading, because setChecked and setText emit the
  // same signals as the user's edits and would mark an untouched dialog as modified.
  for (QRadioButton* o : {optMultiutenza_, optLocale_})
    connect(o, &QRadioButton::toggled, this, [this] { Modificato(true); });
  for (QRadioButton* o : {optServORVEK_, optServORVEKINT_, optMioServ_})
    connect(o, &QRadioButton::toggled, this, [this] { Modificato(false); });
  for (QCheckBox* c : {ckSottolinea_, ckAumenta_, ckCambia_})
    connect(c, &QCheckBox::toggled, this, [this] { Modificato(false); });
  connect(txtEMail_, &QLineEdit::textChanged, this, [this] { Modificato(false); });
  connect(txtMioServ_, &QLineEdit::textChanged, this, [this] { Modificato(false); });
  connect(cmdSfoglia, &QPushButton::clicked, this, &frmOpzioni::cmdSfoglia_Click);
  connect(cmdSalva, &QPushButton::clicked, this, &frmOpzioni::cmdSalva_Click);
  connect(cmdAnnulla, &QPushButton::clicked, this, &frmOpzioni::cmdAnnulla_Click);
  modificato_ = installazioneModificata_ = false;
  CentraForm(this);
}

// The flags are only raised here, and an installation change always raises both. They go down at
// the end of the constructor and after a completed save.
void frmOpzioni::Modificato(bool installazione) {
  modificato_ = true;
  if (installazione) installazioneModificata_ = true;
}

// A cancelled file dialog gives an empty name and changes nothing. The path box has no change
// handler, so the edit is reported by hand; picking the same file again also counts as an
// installation change.
void frmOpzioni::cmdSfoglia_Click() {
  ui::FileDialogRequest richiesta;
  richiesta.filter = QStringLiteral("Database Microsoft Access (*.mdb)|*.mdb");
  richiesta.initialDir = gPathApp;
  const QString scelto = ui::service().openFileName(richiesta);
  if (scelto.isEmpty()) return;
  txtDatabase_->setText(scelto);
  Modificato(true);
}

// Runs in a fixed order: checks, per-user values, settings file, then the running program's
// globals. Each false return leaves the window open with the flags still set, so the user can
// correct the entry and save again.
bool frmOpzioni::cmdSalva_Click() {
  // Every check before the first write: a refused save leaves every store as it was.
  if (installazioneModificata_) {
    // The box holds the full path in this dialog, so the same text serves as both the displayed
    // and the real path. The file is checked even when only the installation type was changed.
    const QString errore = ControllaFileBaseDati(txtDatabase_->text(), txtDatabase_->text());
    if (!errore.isEmpty()) {
      ui::MsgBox(errore, ui::vbCritical, kTitoloSalvataggio);
      return false;
    }
  }
  if (!ControllaEMail(txtEMail_)) return false;
  if (optMioServ_->isChecked() && txtMioServ_->text().isEmpty()) {
    ui::MsgBox(QStringLiteral("Indicare l'indirizzo del proprio server di posta."), ui::vbCritical, kTitoloSalvataggio);
    return false;
  }

  // The per-user values in one write, before the settings file: one the file does not take
  // leaves the window open and every store as it was.
  QList<QPair<QString, QString>> valori = {{QStringLiteral("E-Mail"), txtEMail_->text()}};
  // With none of the three options checked, no ServerMail pair is added to the list. At most one
  // pair is added, since the branches exclude each other.
  if (optServORVEK_->isChecked()) valori.append({QStringLiteral("ServerMail"), kServerPostaPrincipale});
  else if (optServORVEKINT_->isChecked()) valori.append({QStringLiteral("ServerMail"), kServerPostaAlternativo});
  else if (optMioServ_->isChecked()) valori.append({QStringLiteral("ServerMail"), txtMioServ_->text()});
  // A change of installation ends the program before the hover options are stored.
  if (!installazioneModificata_)
    valori += {{QStringLiteral("OptSottolinea"), Uno(ckSottolinea_->isChecked())},
               {QStringLiteral("OptAumenta"), Uno(ckAumenta_->isChecked())},
               {QStringLiteral("OptCambia"), Uno(ckCambia_->isChecked())}};
  if (!ScriviValoriUtente(valori)) {
    ui::MsgBox(TestoValoreNonMemorizzato(QStringLiteral("le opzioni")), ui::vbCritical, kTitoloSalvataggio);
    return false;
  }

  if (installazioneModificata_) {
    ini_.setSezione(QStringLiteral("Installazione"));
    // "StandAlone" loads back as the local option because the constructor tests only for
    // "Multiutenza" and takes every other text as local.
    ini_.Scrivi(QStringLiteral("Tipo"), optMultiutenza_->isChecked() ? QStringLiteral("Multiutenza") : QStringLiteral("StandAlone"));
    ini_.setSezione(QStringLiteral("BaseDati"));
    ini_.Scrivi(QStringLiteral("Database"), txtDatabase_->text());
    ui::MsgBox(QStringLiteral("Sono state modificate delle impostazioni di installazione.\r\nE' necessario riavviare l'applicativo."),
               ui::vbInformation, kTitoloSalvataggio);
    // The database connection is closed before the program is ended, while this code still has
    // control of it.
    CorsiDB.close();
    ui::EndProgram();
  }
  // The globals change only after the per-user write has succeeded, so the hover options in use do
  // not run ahead of the stored ones.
  gOptSottolinea = ckSottolinea_->isChecked();
  gOptAumenta = ckAumenta_->isChecked();
  gOptCambia = ckCambia_->isChecked();
  modificato_ = installazioneModificata_ = false;
  accept();
  return true;
}

// Also reached through the window's close request. Yes hands over to the save, which closes the
// window itself when it succeeds; after a refused save the dialog stays open with the edits kept.
// No, or no changes at all, closes without writing.
void frmOpzioni::cmdAnnulla_Click() {
  if (modificato_ && ui::MsgBox(QStringLiteral("Salvare le modifiche effettuate?"), ui::vbYesNo | ui::vbInformation,
                                QStringLiteral("Salvataggio")) == ui::vbYes) {
    cmdSalva_Click();
    return;
  }
  QDialog::reject();
}
