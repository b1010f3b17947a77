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
#include "shared/contesto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "startup/allinea_caratt_prov.h"
#include "startup/avvio_sequenza.h"
#include "startup/splash_screen.h"

namespace {

QPointer<QMainWindow> gSfondo;

QLabel* Etichetta(QWidget* parent, const QString& nome, const QString& testo, bool evidente = false) {
  auto* l = new QLabel(testo, parent);
  l->setObjectName(nome);
  if (evidente) l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  return l;
}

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
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setStyleSheet(QStringLiteral("QDialog { background-color: #E0E0E0; }"));

  auto* griglia = new QGridLayout;
  griglia->addWidget(Etichetta(this, QStringLiteral("lblFile2"), QStringLiteral("file:")), 0, 0);
  griglia->addWidget(Etichetta(this, QStringLiteral("lblFile"), QStringLiteral("------")), 0, 1);
  griglia->addWidget(Etichetta(this, QStringLiteral("lblTabe2"), QStringLiteral("tabella:")), 1, 0);
  griglia->addWidget(Etichetta(this, QStringLiteral("lblTabe"), QStringLiteral("------")), 1, 1);
  griglia->addWidget(Etichetta(this, QStringLiteral("lblNRec2"), QStringLiteral("Record   N° :")), 2, 0);
  griglia->addWidget(Etichetta(this, QStringLiteral("lblNRec"), QString()), 2, 1);
  griglia->setColumnStretch(1, 1);
  auto* descrizione = Etichetta(this, QStringLiteral("lblProgbar"), QStringLiteral("Descrizione"));
  descrizione->hide();
  auto* barra = new QProgressBar(this);
  barra->setObjectName(QStringLiteral("ProgBar"));
  barra->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Etichetta(this, QStringLiteral("lblTitolo"), QStringLiteral("INSTALLAZIONE"), true), 0, Qt::AlignHCenter);
  layout->addWidget(Etichetta(this, QStringLiteral("Label4"), QStringLiteral("Attendere ...."), true), 0, Qt::AlignHCenter);
  layout->addLayout(griglia);
  layout->addWidget(descrizione);
  layout->addWidget(barra);
  resize(357, 208);
  CentraForm(this);
}

Avvio::~Avvio() = default;

void Avvio::mostra() {
  ui::service().showModeless(*this);
  QCoreApplication::processEvents();
}

void Avvio::impostaEtichetta(const QString& etichetta, const QString& testo) {
  if (auto* l = findChild<QLabel*>(etichetta)) {
    l->setText(testo);
    l->repaint();
  }
}

void Avvio::ChiudiSplash() {
  if (splash_) splash_->close();
}

void Avvio::Form_Load() {
  ImpostaCartellaProgramma();
  QDir::setCurrent(gPathApp);

  splash_ = std::make_unique<SplashScreen>();
  ui::service().showModeless(*splash_);
  QCoreApplication::processEvents();
  splashMostrato_ = true;

  ControllaImpostazioni([this] { ChiudiSplash(); });
  std::function<void()> caricaMain;
  if (shell_) caricaMain = [this] { shell_->CaricaMain(); };
  Inizializza(false, caricaMain);
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, *this);
  VerificaPrimaInstallazione(*this);
  gDenominazioneOP.clear();
  CaricaDomandaINI();
  AllineaCarattProv();

  // The splash would stand over the backdrop and keep the program alive after it closes.
  ChiudiSplash();
  if (shell_) shell_->ApriSfondo();
  else ApriSfondoProvvisorio();
  hide();
}
