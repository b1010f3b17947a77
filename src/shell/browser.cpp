/*
 * Runs one task from a small window: check that nobody else uses the database, zip it, then send
 * the user to the support page. The database connection is opened and closed only through the
 * hooks in ganci_, so the caller decides how that is done. A click on Command2_ drives the whole
 * path, and Label1_ shows which stage it has reached. After apriEsclusivo, whatever its answer,
 * riapri is called before the click ends, so the rest of the program can have its connection back.
 */
#include "shell/browser.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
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
  ui::setFixedFrame(*this);

  // The top band of the design; the page itself opens in the user's browser, so the band is the
  // whole window (places in twips / 15).
  setFixedSize(694, 122);
  auto* Shape1 = ui::named<QFrame>(this, QStringLiteral("Shape1"));
  Shape1->setAutoFillBackground(true);
  Shape1->setGeometry(0, 0, 694, 119);
  auto* Image1 = ui::named<QLabel>(Shape1, QStringLiteral("Image1"));
  Image1->setFrameShape(QFrame::Box);
  Image1->setScaledContents(true);
  Image1->setPixmap(ui::PictureStore::pixmap(QStringLiteral("imgSfondoForm")));
  // Ends at y = 78, so the buttons at y = 88 stand below the banner, inside the 119 pixel band.
  Image1->setGeometry(3, 0, 689, 78);
  // The status line stands on the banner, in the middle of its height.
  Label1_ = ui::named<QLabel>(Shape1, QStringLiteral("Label1"));
  Label1_->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold; background: transparent;"));
  Label1_->setWordWrap(true);
  Label1_->setGeometry(64, 10, 605, 58);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPointSizeF(9);
  Command2_ = ui::named<QPushButton>(Shape1, QStringLiteral("Command2"), QStringLiteral("Accedi"));
  Command2_->setGeometry(13, 88, 73, 21);
  Command1_ = ui::named<QPushButton>(Shape1, QStringLiteral("Command1"), QStringLiteral("Esci"));
  Command1_->setGeometry(95, 88, 85, 21);
  for (QPushButton* b : {Command2_, Command1_}) b->setFont(tahoma);

  connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1_, &QPushButton::clicked, this, &QDialog::close);

  try {
    // The invitation is set last: if the help context or either system reading throws, the box
    // appears and the window is still built, with an empty status line.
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
  // The exclusive opening only proves that nobody else is connected; it is released before the
  // zipping starts.
  ganci_.chiudi();

  Label1_->setText(QStringLiteral("Creazione Backup base dati in corso........"));
  bool zippato = false;
  try {
    ui::service().setWaitCursor(true);
    ZippaBaseDati();
    zippato = true;
  } catch (const plat::RuntimeError& e) {
    // Put back before the box, which would otherwise wait for its answer under the wait cursor.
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
  // Without an archive there is nothing to send, so the window closes and the page is not opened.
  // A failed reopening alone does not stop the request.
  if (!zippato) {
    close();
    return;
  }
  Label1_->setText(QStringLiteral("Collegamento in corso........"));
  PreparaRichiesta();
  ApriModuloAllegato();
}

// ApriIndirizzo has already shown its own error box when it returns false, so only the status line
// changes here.
void Browser::ApriModuloAllegato() {
  // No browser took the page: back to the opening invitation, so a retry is offered.
  if (!ApriIndirizzo(IndirizzoPagina(HostAssistenza(), gParametriAssistenza)))
    Label1_->setText(QStringLiteral("Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"));
  else
    Label1_->setText(QStringLiteral("Collegamento effettuato"));
}

// The static pointer becomes null when the closed window is deleted, so the next call builds a new
// one; while the window exists, the same one is shown again.
void MostraBrowser(QWidget* parent) {
  static QPointer<Browser> finestra;
  if (!finestra) {
    finestra = new Browser(GanciPredefiniti(), parent);
    finestra->setAttribute(Qt::WA_DeleteOnClose, true);
  }
  ui::service().showModeless(*finestra);
}
