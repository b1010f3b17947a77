/*
 * Takes the program folder's lock or throws, so an object that exists holds it. The constructor
 * passes the lock a callback that keeps the window painted during the wait, then removes the
 * notice and sorts a failure into busy or unusable lock file.
 */
#include "shared/blocco_cartella.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/runtime_error.h"
#include "shared/globals.h"

BloccoCartella::BloccoCartella(std::chrono::milliseconds limite) : blocco_(gPathApp) {
  // Only the window's thread shows the notice and runs the event loop; any other thread only waits.
  const QCoreApplication* app = QCoreApplication::instance();
  const bool finestre = app && QThread::currentThread() == app->thread();
  bool attesa = false;
  const auto attendi = [&attesa, finestre] {
    if (!finestre) return;
    // The notice goes up at the first callback only, and attesa records that it must be taken
    // down.
    if (!attesa) {
      attesa = true;
      ui::service().setWaitCursor(true);
      ui::service().showProgress(QStringLiteral("Attendere: è in corso un altro scarico dei dati nella cartella del "
                                                "programma..."));
    }
    // Repaints go through, but clicks and keys cannot start another action during the wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const bool preso = blocco_.acquire(limite, attendi);
  if (attesa) {
    ui::service().showProgress(QString());
    ui::service().setWaitCursor(false);
  }
  if (preso) return;
  if (blocco_.busy())
    throw plat::RuntimeError(plat::ErrorKind::PathFileAccess,
                             blocco_.path() + QStringLiteral(" (è in corso un altro scarico dei dati: riprovare al termine)"));
  throw plat::RuntimeError(txt::errorKindOf(txt::writeErrorOf(blocco_.error(), blocco_.path())), blocco_.path());
}
