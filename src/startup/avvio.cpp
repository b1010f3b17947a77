/*
 * Builds the start-up window and runs the whole start in Form_Load, from the program folder and
 * the settings to the database, the tables and the backdrop. The order matters, as the steps use
 * the globals, settings and open database left by earlier ones. The loaders receive the window as
 * their progress interface and write to its labels by object name.
 */
#include "startup/avvio.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <functional>

#include "dataupdate/caricamento_tabelle.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_requests.h"
#include "shared/contesto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "startup/allinea_caratt_prov.h"
#include "startup/avvio_sequenza.h"
#include "startup/splash_screen.h"

namespace {

// The window deletes itself on closing and QPointer then turns null, so SfondoProvvisorio never
// returns a dangling pointer and the next opening builds a new window.
QPointer<QMainWindow> gSfondo;

void ApriSfondoProvvisorio() {
  if (!gSfondo) {
    gSfondo = new QMainWindow;
    gSfondo->setObjectName(QStringLiteral("MDI_Main"));
    gSfondo->setWindowTitle(QStringLiteral("VESTRAMIL"));
    gSfondo->setAttribute(Qt::WA_DeleteOnClose);
    auto* vuoto = new QLabel(gSfondo);
    vuoto->setStyleSheet(QStringLiteral("background-color: #808080;"));
    gSfondo->setCentralWidget(vuoto);
    gSfondo->resize(1024, 700);
  }
  ui::service().showModeless(*gSfondo);
}

}  // namespace

QMainWindow* SfondoProvvisorio() { return gSfondo; }

Avvio::Avvio(AperturaShell* shell, QWidget* parent) : QDialog(parent), shell_(shell) {
  setObjectName(QStringLiteral("Avvio"));
  setWindowTitle(QStringLiteral("  Installazione"));
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, nullptr);  // a progress panel: it goes when the start-up is done
  setStyleSheet(QStringLiteral("QDialog { background-color: #E0E0E0; }"));

  // These object names are also the keys of impostaEtichetta: a label renamed here no longer
  // receives the loaders' texts.
  lblTitolo_ = ui::named<QLabel>(this, QStringLiteral("lblTitolo"), QStringLiteral("INSTALLAZIONE"));
  Label4_ = ui::named<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Attendere ...."));
  for (QLabel* evidente : {lblTitolo_, Label4_})
    evidente->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  lblFile_ = ui::named<QLabel>(this, QStringLiteral("lblFile"), QStringLiteral("------"));
  lblTabe_ = ui::named<QLabel>(this, QStringLiteral("lblTabe"), QStringLiteral("------"));
  lblNRec_ = ui::named<QLabel>(this, QStringLiteral("lblNRec"));
  auto* griglia = new QGridLayout;
  griglia->addWidget(ui::named<QLabel>(this, QStringLiteral("lblFile2"), QStringLiteral("file:")), 0, 0);
  griglia->addWidget(lblFile_, 0, 1);
  griglia->addWidget(ui::named<QLabel>(this, QStringLiteral("lblTabe2"), QStringLiteral("tabella:")), 1, 0);
  griglia->addWidget(lblTabe_, 1, 1);
  griglia->addWidget(ui::named<QLabel>(this, QStringLiteral("lblNRec2"), QStringLiteral("Record   N° :")), 2, 0);
  griglia->addWidget(lblNRec_, 2, 1);
  griglia->setColumnStretch(1, 1);
  auto* descrizione = ui::named<QLabel>(this, QStringLiteral("lblProgbar"), QStringLiteral("Descrizione"));
  descrizione->hide();
  auto* barra = ui::named<QProgressBar>(this, QStringLiteral("ProgBar"));
  barra->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitolo_, 0, Qt::AlignHCenter);
  layout->addWidget(Label4_, 0, Qt::AlignHCenter);
  layout->addLayout(griglia);
  layout->addWidget(descrizione);
  layout->addWidget(barra);
  resize(357, 208);
  CentraForm(this);
}

Avvio::~Avvio() = default;

void Avvio::mostra() {
  ui::service().showModeless(*this);
  // The caller goes straight on with its work, so the events are processed here to get the panel
  // drawn first.
  QCoreApplication::processEvents();
}

void Avvio::impostaEtichetta(const QString& etichetta, const QString& testo) {
  for (QLabel* l : {lblTitolo_, Label4_, lblFile_, lblTabe_, lblNRec_}) {
    // A name that is none of these five labels is ignored without an error.
    if (l->objectName() != etichetta) continue;
    l->setText(testo);
    // Draws at once; an ordinary update would wait for the event loop, which a running load may
    // not reach.
    l->repaint();
  }
}

void Avvio::ChiudiSplash() {
  if (splash_) splash_->close();
}

void Avvio::Form_Load() {
  ImpostaCartellaProgramma();
  // Relative file names resolve against the program folder from here on, so gPathApp must be set
  // first.
  QDir::setCurrent(gPathApp);

  splash_ = std::make_unique<SplashScreen>();
  ui::service().showModeless(*splash_);
  QCoreApplication::processEvents();
  splashMostrato_ = true;

  // The callback runs only when the first-run dialog has to open; with a type already stored, the
  // splash stays up until the end of the load.
  ControllaImpostazioni([this] { ChiudiSplash(); });
  std::function<void()> caricaMain;
  // Without a shell the function stays empty, and Inizializza then calls
  // ControllaVersioneInstallazione instead.
  if (shell_) caricaMain = [this] { shell_->CaricaMain(); };
  Inizializza(false, caricaMain);
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, *this);
  VerificaPrimaInstallazione(*this);
  gDenominazioneOP.clear();
  CaricaDomandaINI();
  // Comes after the table loads, so that characteristics they brought in are already there to be
  // matched with the courses.
  AllineaCarattProv();

  // The splash would stand over the backdrop and keep the program alive after it closes.
  ChiudiSplash();
  if (shell_) shell_->ApriSfondo();
  else ApriSfondoProvvisorio();
  hide();
}
