/*
 * Keeps one backdrop window in gSfondo and uses it to bring up the main window. Opening or
 * activating the backdrop leads to MDIForm_Activate, which fetches the shared main window and
 * shows it if needed. Both routes go through a zero-delay timer, so the main window appears from
 * the event loop and not inside the call that triggered it.
 */
#include "shell/mdi_main.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <memory>

#include "platform/ui/interaction.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
#include "shell/main_window.h"

namespace {
std::unique_ptr<MDI_Main> gSfondo;
}

MDI_Main::MDI_Main(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("MDI_Main"));
  setWindowTitle(QStringLiteral("Ardentia -  2012"));
  setWindowIcon(QIcon(ui::PictureStore::pixmap(QStringLiteral("imgSelOper"))));
  setAutoFillBackground(false);
  resize(1024, 720);
  ui::refuseMinimise(*this);  // no control box: nothing to minimise it with
}

void MDI_Main::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.fillRect(rect(), QColor(0x22, 0x3E, 0x6E));  // &H006E3E22&
  // The glow reaches 0.7 of the longer side, 716.8 pixels at 1024 x 720, and ends in the fill
  // colour, so no edge shows.
  QRadialGradient luce(rect().center(), qMax(width(), height()) * 0.7);
  luce.setColorAt(0, QColor(0x3A, 0x5E, 0x98));
  luce.setColorAt(1, QColor(0x22, 0x3E, 0x6E));
  g.fillRect(rect(), luce);
  g.setPen(QColor(255, 255, 255, 28));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(qMax(40, height() / 9));
  f.setBold(true);
  g.setFont(f);
  g.drawText(rect().adjusted(0, 0, -30, -20), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("VESTRAMIL"));
}

bool MDI_Main::event(QEvent* evento) {
  // Passing this as the timer's context drops the pending call if the backdrop is destroyed first.
  if (evento->type() == QEvent::WindowActivate)
    QTimer::singleShot(0, this, [this] { MDIForm_Activate(); });
  return QMainWindow::event(evento);
}

void MDI_Main::closeEvent(QCloseEvent* evento) { evento->ignore(); }  // no control box

void MDI_Main::MDIForm_Activate() {
  ui::service().setWaitCursor(true);
  Main& main = FinestraMain();
  ui::service().resetCursor();
  // A main window already visible and active is left alone, so repeated activations do not show it
  // again.
  if (!main.isVisible() || !main.isActiveWindow()) ui::service().showModeless(main);
}

void ApriMDI_Main() {
  if (!gSfondo) gSfondo = std::make_unique<MDI_Main>();
  gSfondo->setWindowState(gSfondo->windowState() | Qt::WindowMaximized);
  ui::service().showModeless(*gSfondo);
  // Offscreen and some window managers send no activation: show the main window all the same.
  QTimer::singleShot(0, gSfondo.get(), [] {
    if (gSfondo && !FinestraMain().isVisible()) gSfondo->MDIForm_Activate();
  });
}

MDI_Main* SfondoMain() { return gSfondo.get(); }
void DistruggiMDI_Main() { gSfondo.reset(); }
