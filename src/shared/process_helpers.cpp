/*
 * Runs an external command and waits for it in a nested event loop, reads a window style from a
 * variant, and pauses the calling thread.
 */
#include "shared/process_helpers.h"

#include <QEventLoop>
#include <QProcess>
#include <QThread>

#include "platform/runtime_error.h"
#include "platform/text/rounding.h"

// Only the numeric types listed are converted; a string, a boolean or an invalid variant gives 1.
int StileFinestra(const QVariant& stileFinestra) {
  switch (stileFinestra.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double:
      return txt::toWhole(stileFinestra.toDouble());
    default:
      return 1;
  }
}

void ShellAttendi(const QString& rigaComando, const QVariant& stileFinestra) {
  StileFinestra(stileFinestra);
  QStringList parti = QProcess::splitCommand(rigaComando);
  if (parti.isEmpty()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
  const QString programma = parti.takeFirst();
  QProcess processo;
  QEventLoop attesa;
  QObject::connect(&processo, &QProcess::finished, &attesa, &QEventLoop::quit);
  processo.start(programma, parti);
  if (!processo.waitForStarted(-1)) throw plat::RuntimeError(plat::ErrorKind::FileNotFound, programma);
  // A quit that arrives before exec is lost, so a program that has already ended must not enter
  // the loop: nothing would stop it.
  if (processo.state() != QProcess::NotRunning) attesa.exec();
}

void Sleep(int millisecondi) {
  if (millisecondi > 0) QThread::msleep(static_cast<unsigned long>(millisecondi));
}
