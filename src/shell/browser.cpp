#include "shell/browser.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_store.h"
#include "shared/aiuto.h"
#include "shared/apri_indirizzo.h"
#include "shell/sonde_sistema.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void mostraErrore(const plat::RuntimeError& e, const QString& titolo) {
  ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + kCrLf + e.description(), ui::vbCritical, titolo);
}

}  // namespace

Browser::Browser(GanciConnessione ganci, QWidget* parent) : QDialog(parent), ganci_(std::move(ganci)) {
  setObjectName(QStringLiteral("Browser"));
  setWindowTitle(QStringLiteral("Richiesta Assistenza"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  auto* Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setAutoFillBackground(true);
  auto* banda = new QVBoxLayout(Shape1);
  auto* Image1 = new QLabel(Shape1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFrameShape(QFrame::Box);
  Image1->setPixmap(ui::PictureStore::pixmap(QStringLiteral("imgSfondoForm")).scaled(690, 78));
  Label1_ = new QLabel(Shape1);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
  Command2_ = new QPushButton(QStringLiteral("Accedi"), Shape1);
  Command2_->setObjectName(QStringLiteral("Command2"));
  Command1_ = new QPushButton(QStringLiteral("Esci"), Shape1);
  Command1_->setObjectName(QStringLiteral("Command1"));
  banda->addWidget(Image1);
  banda->addWidget(Label1_);
  auto* bottoni = new QHBoxLayout;
  bottoni->addWidget(Command2_);
  bottoni->addWidget(Command1_);
  bottoni->addStretch();
  banda->addLayout(bottoni);
  layout->addWidget(Shape1);
  setFixedSize(sizeHint().expandedTo(QSize(700, 0)));

  connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1_, &QPushButton::clicked, this, &QDialog::close);

  try {
    ImpostaContestoAiuto(this, 7100);
    sistema_ = TestoSistema();
    browser_ = VersioneIE();
    Label1_->setText(QStringLiteral("Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"));
  } catch (const plat::RuntimeError& e) {
    mostraErrore(e, QStringLiteral("Errore durante l'invio della posta"));
  }
}

void Browser::Command2_Click() {
  if (!ganci_.apriEsclusivo()) {
    ui::MsgBox(QStringLiteral("Qualche client potrebbe ancora essere connesso alla ") + QStringLiteral("base dati. ") +
                   kCrLf + kCrLf + QStringLiteral("L'operazione non è consentita."),
               ui::vbCritical, QStringLiteral("Contatta l'assistenza"));
    try {
      ganci_.riapri();
    } catch (const plat::RuntimeError& e) {
      mostraErrore(e, QStringLiteral("Errore"));
    }
    return;
  }
  ganci_.chiudi();

  Label1_->setText(QStringLiteral("Creazione Backup base dati in corso........"));
  bool zippato = false;
  try {
    ui::service().setWaitCursor(true);
    ZippaBaseDati();
    zippato = true;
  } catch (const plat::RuntimeError& e) {
    ui::service().resetCursor();
    mostraErrore(e, QStringLiteral("Errore"));
  }
  ui::service().resetCursor();
  // Back to the installation's usual opening: other workstations may work again.
  try {
    ganci_.riapri();
  } catch (const plat::RuntimeError& e) {
    mostraErrore(e, QStringLiteral("Errore"));
  }
  if (!zippato) {
    close();
    return;
  }
  Label1_->setText(QStringLiteral("Collegamento in corso........"));
  PreparaRichiesta();
  ApriModuloAllegato();
}

void Browser::ApriModuloAllegato() {
  // No browser took the page: back to the opening invitation, so a retry is offered.
  if (!ApriIndirizzo(IndirizzoPagina(HostAssistenza(), gParametriAssistenza)))
    Label1_->setText(QStringLiteral("Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"));
  else
    Label1_->setText(QStringLiteral("Collegamento effettuato"));
}

void MostraBrowser(QWidget* parent) {
  static QPointer<Browser> finestra;
  if (!finestra) {
    finestra = new Browser(GanciPredefiniti(), parent);
    finestra->setAttribute(Qt::WA_DeleteOnClose, true);
  }
  ui::service().showModeless(*finestra);
}
