/*
 * Lets the user save the database to a zip archive or restore it from one, on two tabs of a
 * dialog. The program's own connection is closed while the dialog loads, after its path and mode
 * are remembered, and the main window is disabled. The confirm handlers then pass the chosen
 * archive to EseguiBackup or EseguiRecupero, which do the real work. ripristina undoes the loading
 * once, whether the window is closed, fails to load or is destroyed. The two file choosers share
 * cartella_ and nomeFile_, which change with the tab.
 */
#include "shell/frm_backup.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/text/path_resolver.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shell/backup_dati.h"

namespace {

// Pairs of label and pattern separated by "|": the default name first, then any zip archive.
const QString kFiltro = QStringLiteral("Backup Predefinito (VESTRAMIL.zip)|VESTRAMIL.zip|WinZip File (*.zip)|*.zip");
const QString kNomePredefinito = QStringLiteral("VESTRAMIL.zip");
const QString kCrLf = QStringLiteral("\r\n");

// Keeps the text before the last slash: "/home/dati/a.zip" gives "/home/dati". Without a slash the
// whole text comes back, since left() with -1 cuts nothing.
QString cartellaDi(const QString& percorso) { return percorso.left(percorso.lastIndexOf(QLatin1Char('/'))); }

// The outcome's text, with the reason on the next line when there is one.
QString ConMotivo(const QString& testo, const QString& motivo) {
  return motivo.isEmpty() ? testo : testo + kCrLf + motivo;
}

QString leggiBaseDati(const QString& chiave) {
  // The ini object is shared and works on its current section, so the section is chosen before
  // each read.
  gIni().setSezione(QStringLiteral("BaseDati"));
  return gIni().Leggi(chiave, QString());
}

// When the resolver finds nothing, the configured path is used as it stands, so EseguiBackup can
// name it as not found and EseguiRecupero can put a database there.
QString percorsoDatabase() {
  const QString percorso = leggiBaseDati(QStringLiteral("Database"));
  const QString esistente = txt::resolvePath(percorso);
  return esistente.isEmpty() ? percorso : esistente;
}

}  // namespace

frmBackup::frmBackup(QWidget* main) : QDialog(nullptr), main_(main) {
  // A close request takes the same way out as the exit buttons, so the connection comes back there
  // too.
  ui::onCloseRequest(*this, [this] { Chiudi(); });
  setObjectName(QStringLiteral("frmBackup"));
  setWindowTitle(QStringLiteral("Salvataggio/Recupero Dati"));
  ui::setFixedFrame(*this);
  // Chiudi can run inside this constructor, and the caller still has to ask caricato() afterwards;
  // MostraFrmBackup turns deletion on later.
  setAttribute(Qt::WA_DeleteOnClose, false);
  QPalette sfondo = palette();
  sfondo.setBrush(QPalette::Window, QBrush(ui::PictureStore::pixmap(QStringLiteral("imgSfondoForm"))));
  setPalette(sfondo);

  auto* layout = new QVBoxLayout(this);
  SSTab1_ = ui::named<QTabWidget>(this, QStringLiteral("SSTab1"));
  layout->addWidget(SSTab1_);

  auto* tab0 = new QWidget(SSTab1_);
  auto* g0 = new QGridLayout(tab0);
  txtFileBak_ = ui::named<QLineEdit>(tab0, QStringLiteral("txtFileBak"));
  txtFileBak_->setReadOnly(true);
  cmdSfogliaBak_ = ui::named<QPushButton>(tab0, QStringLiteral("cmdSfogliaBak"), QStringLiteral("..."));
  cmdSfogliaBak_->setToolTip(QStringLiteral("Scegli il database"));
  cmdConfermaBak_ = new ui::PictureButton(QStringLiteral("cmdConfermaBak"), QStringLiteral("imgConferma"), tab0);
  cmdEsci_[0] = new ui::PictureButton(QStringLiteral("cmdEsci_0"), QStringLiteral("imgExit"), tab0);
  g0->addWidget(new QLabel(QStringLiteral("File di Backup:"), tab0), 0, 0);
  g0->addWidget(txtFileBak_, 1, 0);
  g0->addWidget(cmdSfogliaBak_, 1, 1);
  auto* b0 = new QHBoxLayout;
  b0->addStretch();
  b0->addWidget(cmdConfermaBak_);
  b0->addWidget(cmdEsci_[0]);
  g0->setRowStretch(2, 1);  // the restore tab is taller: the label stays by its box
  g0->addLayout(b0, 3, 0, 1, 2);
  SSTab1_->addTab(tab0, QStringLiteral(" Salvataggio Dati"));

  auto* tab1 = new QWidget(SSTab1_);
  auto* g1 = new QGridLayout(tab1);
  txtFileZip_ = ui::named<QLineEdit>(tab1, QStringLiteral("txtFileZip"));
  txtFileZip_->setReadOnly(true);
  cmdSfogliaZip_ = ui::named<QPushButton>(tab1, QStringLiteral("cmdSfogliaZip"), QStringLiteral("..."));
  cmdSfogliaZip_->setToolTip(QStringLiteral("Scegli il database"));
  optSost_ = ui::named<QRadioButton>(tab1, QStringLiteral("optSost"),
                                     QStringLiteral("Sostituisci le basi dati recuperate a quelle corrente"));
  optSost_->setToolTip(QStringLiteral(
      "La base dati recuperata viene sostituita a quella corrente. Uscendo da questa finestra sarà già possibile "
      "lavorare sul recupero appena effettuato."));
  // Both options are children of tab1, so checking one unchecks the other.
  optSost_->setChecked(true);
  optAll_ = ui::named<QRadioButton>(
      tab1, QStringLiteral("optAll"),
      QStringLiteral("Sostituisci le basi dati correnti e conservane una copia nella cartella \"BackupDB\""));
  cmdConfermaZip_ = new ui::PictureButton(QStringLiteral("cmdConfermaZip"), QStringLiteral("imgConferma"), tab1);
  cmdEsci_[1] = new ui::PictureButton(QStringLiteral("cmdEsci_1"), QStringLiteral("imgExit"), tab1);
  g1->addWidget(new QLabel(QStringLiteral("File .zip da ripristinare:"), tab1), 0, 0);
  g1->addWidget(txtFileZip_, 1, 0);
  g1->addWidget(cmdSfogliaZip_, 1, 1);
  g1->addWidget(optSost_, 2, 0, 1, 2);
  g1->addWidget(optAll_, 3, 0, 1, 2);
  auto* b1 = new QHBoxLayout;
  b1->addStretch();
  b1->addWidget(cmdConfermaZip_);
  b1->addWidget(cmdEsci_[1]);
  g1->addLayout(b1, 4, 0, 1, 2);
  SSTab1_->addTab(tab1, QStringLiteral("Recupero Dati"));
  setMinimumWidth(520);
  setFixedSize(sizeHint().expandedTo(minimumSize()));

  connect(cmdSfogliaBak_, &QPushButton::clicked, this, [this] { cmdSfogliaBak_Click(); });
  connect(cmdSfogliaZip_, &QPushButton::clicked, this, [this] { cmdSfogliaZip_Click(); });
  connect(cmdConfermaBak_, &QToolButton::clicked, this, [this] { cmdConfermaBak_Click(); });
  connect(cmdConfermaZip_, &QToolButton::clicked, this, [this] { cmdConfermaZip_Click(); });
  for (auto* esci : cmdEsci_) connect(esci, &QToolButton::clicked, this, [this] { Chiudi(); });

  caricato_ = Form_Load();
  // A failed load may already have closed the connection and disabled the main window; Chiudi
  // undoes both.
  if (!caricato_) Chiudi();
  // Connected last: adding the first tab emits currentChanged, and SSTab1_Click must not run
  // before the form is loaded.
  connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
}

// passo counts the finished steps, so Retry resumes at the one that failed: an error in step 2
// does not run the close of step 1 again. The result is true only after step 3; Cancel gives false
// and the constructor closes the window.
bool frmBackup::Form_Load() {
  int passo = 0;
  for (;;) {
    try {
      if (passo == 0) {
        if (main_) main_->setEnabled(false);
        ImpostaContestoAiuto(this, 11000);
        ++passo;
      }
      if (passo == 1) {
        // Read before the close, so that ripristina can open the same file in the same mode.
        connessioneAperta_ = CorsiDB.isOpen();
        percorsoConnessione_ = CorsiDB.path();
        modoConnessione_ = CorsiDB.mode();
        // EseguiBackup and EseguiRecupero need the database's exclusive lock and expect no
        // connection of this program to be open.
        CorsiDB.close();
        ++passo;
      }
      if (passo == 2) {
        // Holds the archive of the last backup if it succeeded; cmdConfermaBak_Click empties it
        // when a backup is refused, and the home folder is then proposed.
        const QString fileBackup = leggiBaseDati(QStringLiteral("FileBackup"));
        if (!fileBackup.isEmpty()) {
          cartella_ = cartellaDi(fileBackup);
          txtFileBak_->setText(fileBackup);
          txtFileZip_->setText(fileBackup);
        } else {
          // No floppy here: the first backup is proposed in the user's home folder.
          cartella_ = QDir::homePath();
          txtFileBak_->clear();
          txtFileZip_->clear();
        }
        ++passo;
      }
      if (passo == 3) {
        if (SSTab1_->currentIndex() == 0) impostaTabBackup();
        else nomeFile_ = txtFileZip_->text().isEmpty() ? QString() : leggiBaseDati(QStringLiteral("FileBackup"));
        return true;
      }
    } catch (const plat::RuntimeError& e) {
      ui::service().resetCursor();
      const int r = ui::MsgBox(QStringLiteral("Si è verificato il seguente errore: ") + QString::number(e.number()) +
                                   QStringLiteral(" - ") + e.description() + kCrLf +
                                   QStringLiteral("Ritentare l'operazione?"),
                               ui::vbCritical | ui::vbRetryCancel, QStringLiteral("frmBackup_Load"));
      if (r != ui::vbRetry) return false;
    }
  }
}

// Joins the current folder and the default archive name, even when the text box shows another
// name.
void frmBackup::impostaTabBackup() { nomeFile_ = cartella_ + QLatin1Char('/') + kNomePredefinito; }

void frmBackup::SSTab1_Click(int tab) {
  if (tab == 0) {
    impostaTabBackup();
    ui::service().setFocus(cmdSfogliaBak_);
    return;
  }
  // The restore tab starts from the save tab's path each time it is entered, replacing an earlier
  // choice. The chooser is given a file name only if that archive exists.
  const QString bak = txtFileBak_->text();
  if (!bak.isEmpty()) {
    cartella_ = cartellaDi(bak);
    txtFileZip_->setText(bak);
    nomeFile_ = QFileInfo(bak).isFile() ? bak : QString();
  } else {
    cartella_ = QDir::homePath();
    txtFileZip_->clear();
    nomeFile_.clear();
  }
  // Entering the tab selects replacement without a copy again, whatever was checked before.
  optSost_->setChecked(true);
  ui::service().setFocus(cmdSfogliaZip_);
}

// An empty answer leaves the earlier choice in place. cartella_ does not follow the chosen file:
// only loading and changing tab set it.
void frmBackup::cmdSfogliaBak_Click() {
  const QString scelto = ui::service().saveFileName({QStringLiteral("File di Archivio"), kFiltro, cartella_, nomeFile_});
  if (!scelto.isEmpty()) txtFileBak_->setText(scelto);
}

void frmBackup::cmdSfogliaZip_Click() {
  const QString scelto = ui::service().openFileName({QStringLiteral("File di Archivio"), kFiltro, cartella_, nomeFile_});
  if (!scelto.isEmpty()) txtFileZip_->setText(scelto);
}

// The confirm handlers end here on an exception and do not enable their buttons again, as the
// window goes away.
void frmBackup::erroreEChiudi(int numero, const QString& descrizione, const QString& titolo) {
  ui::service().resetCursor();
  ui::MsgBox(QStringLiteral("Errore ") + QString::number(numero) + kCrLf + descrizione, ui::vbCritical, titolo);
  Chiudi();
}

void frmBackup::cmdConfermaBak_Click() {
  const QString scelto = txtFileBak_->text();
  if (scelto.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare prima un nome per l'Archivio di Backup."), ui::vbCritical,
               QStringLiteral("Errore"));
    ui::service().setFocus(cmdSfogliaBak_);
    return;
  }
  try {
    const QString database = percorsoDatabase();
    ArchivioDiBackup(scelto);  // a name without "." stops here
    ui::service().setWaitCursor(true);
    // Stays disabled until the result box has been answered, so a second click cannot start
    // another backup meanwhile.
    cmdConfermaBak_->setEnabled(false);
    cmdEsci_[0]->setEnabled(false);
    QString motivo;
    // A refusal returns false with its reason and leaves the window open for another try; an
    // exception goes to the catch, which closes it.
    const bool riuscito = EseguiBackup(database, PasswordDB(), scelto, &motivo);
    gIni().setSezione(QStringLiteral("BaseDati"));
    gIni().Scrivi(QStringLiteral("FileBackup"), riuscito ? scelto : QString());
    ui::service().setWaitCursor(false);
    if (riuscito) ui::MsgBox(QStringLiteral("Backup eseguito con successo."), ui::vbInformation);
    else ui::MsgBox(ConMotivo(QStringLiteral("Backup fallito"), motivo), ui::vbCritical);
    cmdConfermaBak_->setEnabled(true);
    cmdEsci_[0]->setEnabled(true);
  } catch (const plat::RuntimeError& e) {
    erroreEChiudi(e.number(), e.description(), QStringLiteral("Errore"));
  }
}

void frmBackup::cmdConfermaZip_Click() {
  const QString archivio = txtFileZip_->text();
  if (archivio.isEmpty()) {
    ui::MsgBox(QStringLiteral("Nessun file da ripristinare selezionato."), ui::vbCritical, QStringLiteral("Errore"));
    ui::service().setFocus(cmdSfogliaZip_);
    return;
  }
  try {
    ui::service().setWaitCursor(true);
    cmdConfermaZip_->setEnabled(false);
    cmdEsci_[1]->setEnabled(false);
    // An empty folder tells EseguiRecupero to keep no copy of the current file. With gPathApp
    // "/opt/prog/" and optAll_ checked, the folder is "/opt/prog/BackupDB".
    const QString copia = optAll_->isChecked() ? txt::spellingToCreate(gPathApp + QStringLiteral("BackupDB")) : QString();
    QString motivo;
    // The file is replaced while the connection is closed; the program works on the restored data
    // once ripristina has opened it again.
    const EsitoRecupero esito = EseguiRecupero(archivio, percorsoDatabase(), PasswordDB(), copia, &motivo);
    ui::service().setWaitCursor(false);
    if (esito == EsitoRecupero::Riuscito)
      ui::MsgBox(QStringLiteral("Recupero eseguito con successo"), ui::vbInformation);
    else
      ui::MsgBox(ConMotivo(QStringLiteral("Recupero fallito"), motivo), ui::vbCritical);
    cmdConfermaZip_->setEnabled(true);
    cmdEsci_[1]->setEnabled(true);
  } catch (const plat::RuntimeError& e) {
    erroreEChiudi(e.number(), e.description(), QString());
  }
}

// Covers a window destroyed without passing through Chiudi; after Chiudi, chiuso_ makes this call
// do nothing.
frmBackup::~frmBackup() { ripristina(); }

void frmBackup::Chiudi() {
  ripristina();
  QDialog::reject();
}

void frmBackup::ripristina() {
  if (chiuso_) return;
  // Set before the work, so a call that arrives while the error box is open does not reopen the
  // database a second time.
  chiuso_ = true;
  try {
    // With no path remembered there is nothing to reopen as it was, so ApriConnessione opens the
    // database instead.
    if (percorsoConnessione_.isEmpty()) {
      ApriConnessione();
    } else {
      // Drops a connection that may still be open, as when the close during loading failed.
      CorsiDB.close();
      CorsiDB.open(percorsoConnessione_, PasswordDB(), modoConnessione_);
      // Comes after the open, so a failed reopening skips it.
      RicollegaComandiDE();
    }
  } catch (const plat::RuntimeError& e) {
    // The connection stays closed; the user is told why rather than meeting it later.
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + kCrLf + e.description(), ui::vbCritical,
               QStringLiteral("Errore"));
  }
  // Outside the try: the main window must be usable again even when the reopening failed.
  if (main_) main_->setEnabled(true);
}

void MostraFrmBackup(QWidget* main) {
  static QPointer<frmBackup> finestra;
  if (finestra) {
    finestra->raise();
    return;
  }
  finestra = new frmBackup(main);
  finestra->setAttribute(Qt::WA_DeleteOnClose, true);
  // Form_Load has shown its box and Chiudi has already run the restoring, so the window is deleted
  // without being shown.
  if (!finestra->caricato()) {
    finestra->deleteLater();
    return;
  }
  ui::service().showModeless(*finestra);
}
