/*
 * Takes the program folder's lock in the constructor or throws, so a finished object means the
 * lock was obtained. The first call of the waiting callback puts up the notice and wait cursor,
 * and both are taken down before the outcome is examined, so neither the return nor a throw leaves
 * them on.
 */
#include "shared/blocco_scarichi.h"

#include <QCoreApplication>

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"

BloccoScarichi::BloccoScarichi(std::chrono::milliseconds limite) : blocco_(gPathApp) {
  bool attesa = false;
  const auto attendi = [&attesa] {
    if (!attesa) {
      attesa = true;
      ui::service().setWaitCursor(true);
      ui::service().showProgress(QStringLiteral("Attendere: è in corso un altro scarico dei dati nella cartella del "
                                                "programma..."));
    }
    // Clicks and keys are held back, so the user can't start another operation inside this wait.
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
