/*
 * Asks whether this installation is SERVER or CLIENT and does not close until one is confirmed. OK
 * sets the global gVersione, for CLIENT first renames the local data files out of the way, then
 * records the choice in the shared settings file and accepts. Cancelling or closing the window
 * leads to a confirmation that either ends the program or returns to the open dialog.
 */
#include "startup/frm_server_client.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/file_ini.h"
#include "shared/file_registro.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"

// Any answer other than Yes simply returns, so the calling window stays as it was.
void ConfermaInterruzioneInstallazione() {
  if (ui::MsgBox(QStringLiteral("Si è sicuri di voler interrompere l'installazione?"), ui::vbYesNo | ui::vbInformation,
                 QStringLiteral("Installazione")) == ui::vbYes)
    ui::EndProgram();
}

// Can be run again without harm: a file already renamed no longer exists under its old name and is
// skipped, and an earlier .cli file is not replaced.
void AccantonaFileClient() {
  QList<std::pair<QString, QString>> rinomine = {{QStringLiteral("VESTRAMIL.mdb"), QStringLiteral("VESTRAMIL.cli")}};
  // completeBaseName drops only the last extension, so a name such as "a.b.dat" would become
  // "a.b.cli". Two names differing only in their last extension would give the same target, and
  // the second would be left alone.
  for (const QString& nome : {kFileOper, kFileCompo, kFileSediOcc, kFileSediUtil})
    rinomine.append({nome, QFileInfo(nome).completeBaseName() + QStringLiteral(".cli")});
  for (const auto& [da, a] : rinomine) {
    // An empty result means that no such file was found. The resolved path is used as the source
    // of the rename, while the target is built from the plain name.
    const QString origine = txt::resolvePath(gPathApp + da);
    if (origine.isEmpty()) continue;
    const QString destinazione = gPathApp + a;
    // A target that already exists keeps its content and the source stays where it is. The
    // no-replace flag below covers a target that appears between this test and the rename.
    if (!txt::resolvePath(destinazione).isEmpty()) continue;
    // Never over a name another account gave meanwhile, and through no folder's name.
    txt::renameFile(origine, destinazione, RENAME_NOREPLACE);
  }
}

frmServerClient::frmServerClient(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmServerClient"));
  setWindowTitle(QStringLiteral("                      Versione dell'applicativo"));
  ui::setFixedFrame(*this);
  // Escape or the window's close: the same question as "Annulla".
  ui::onCloseRequest(*this, [this] { cmdAnnulla_Click(); });
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  ImpostaContestoAiuto(this, 15000);

  auto* titolo = new QLabel(QStringLiteral("Scegliere il tipo di installazione: SERVER o CLIENT"), this);
  titolo->setStyleSheet(QStringLiteral("color: blue;"));
  auto* nota = new QLabel(
      QStringLiteral("L'installazione SERVER permette l'installazione della base dati ed il relativo aggiornamento. "
                     "Ad un SERVER si connetteranno tutte le altre postazioni chiamate CLIENT. I CLIENT potranno "
                     "elaborare i dati del database al pari del SERVER, con l'unica limitazione di non poter "
                     "effettuare aggiornamenti della base dati.\n\nNOTA: Nel caso di installazione in locale, "
                     "scegliere SERVER."),
      this);
  nota->setWordWrap(true);
  nota->setFrameShape(QFrame::Box);

  optServer_ = ui::named<QRadioButton>(this, QStringLiteral("optServer"), QStringLiteral("SERVER"));
  optClient_ = ui::named<QRadioButton>(this, QStringLiteral("optClient"), QStringLiteral("CLIENT"));
  // Neither is chosen when the dialog opens.
  auto* gruppo = new QButtonGroup(this);
  // Without an exclusive group Qt does not keep one button checked, so the two handlers below
  // clear the opposite one. The false signal that this causes does nothing, which ends the
  // exchange.
  gruppo->setExclusive(false);
  gruppo->addButton(optServer_);
  gruppo->addButton(optClient_);
  connect(optServer_, &QRadioButton::toggled, this, [this](bool on) { if (on) optClient_->setChecked(false); });
  connect(optClient_, &QRadioButton::toggled, this, [this](bool on) { if (on) optServer_->setChecked(false); });

  auto* linea = new QFrame(this);
  linea->setFrameShape(QFrame::HLine);
  auto* cmdOK = ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
  auto* cmdAnnulla = ui::named<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
  connect(cmdOK, &QPushButton::clicked, this, &frmServerClient::cmdOK_Click);
  connect(cmdAnnulla, &QPushButton::clicked, this, &frmServerClient::cmdAnnulla_Click);

  auto* scelte = new QHBoxLayout;
  scelte->addWidget(optServer_);
  scelte->addWidget(optClient_);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdOK);
  pulsanti->addWidget(cmdAnnulla);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titolo);
  layout->addWidget(nota);
  layout->addLayout(scelte);
  layout->addWidget(linea);
  layout->addLayout(pulsanti);
  setMinimumWidth(340);
  // The size must be settled before the window is centred, since the position depends on it.
  adjustSize();
  CentraForm(this);
  // Any earlier value is dropped when the dialog is built, so gVersione stays empty until OK is
  // pressed with a choice made.
  gVersione.clear();
}

// Without a choice the dialog shows a message and stays open, with neither gVersione nor the
// settings file touched.
void frmServerClient::cmdOK_Click() {
  if (!optServer_->isChecked() && !optClient_->isChecked()) {
    ui::MsgBox(QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"), ui::vbCritical,
               QStringLiteral("Controllo dati"));
    return;
  }
  if (optServer_->isChecked()) {
    gVersione = QStringLiteral("SERVER");
  } else {
    gVersione = QStringLiteral("CLIENT");
    // The files are put aside before the choice is stored, so a stored CLIENT means that the
    // renames have already been attempted. Their outcome is not reported and does not stop the
    // installation.
    AccantonaFileClient();
  }
  // The settings object is shared, so its section is set right before the write instead of relying
  // on whichever one was used last.
  gIni().setSezione(QStringLiteral("Installazione"));
  gIni().Scrivi(QStringLiteral("Versione"), gVersione);
  accept();
}

// This does not reject the dialog: after a No it remains open and still needs an answer.
void frmServerClient::cmdAnnulla_Click() { ConfermaInterruzioneInstallazione(); }
