/*
 * Runs openbox as a child process for the object's life, and counts it active only once a probe
 * window gains a frame.
 */
#include "support/gestore_finestre.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace test {

bool GestoreFinestre::suX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

GestoreFinestre::GestoreFinestre() {
  if (!suX11()) return;
  const QString programma = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  // Each early return leaves attivo_ false.
  if (programma.isEmpty()) return;
  processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processo_.start(programma, {QStringLiteral("--sm-disable")});
  if (!processo_.waitForStarted()) return;
  // It has taken charge once a window it shows has its frame.
  QWidget sonda;
  sonda.resize(80, 40);
  sonda.show();
  // A started process may not manage windows yet, so this waits up to 10 seconds for a top margin
  // above zero.
  attivo_ = QTest::qWaitFor([&] { return sonda.windowHandle()->frameMargins().top() > 0; }, 10000);
}

GestoreFinestre::~GestoreFinestre() {
  if (processo_.state() == QProcess::NotRunning) return;
  processo_.terminate();
  // Openbox gets 5 seconds to end by itself before the kill.
  if (!processo_.waitForFinished(5000)) processo_.kill();
  processo_.waitForFinished();
}

}  // namespace test
