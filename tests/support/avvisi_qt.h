#pragma once
// Qt's own warnings kept while a guard lives, so that a test can see that none reached the output;
// and a program slow to handle its events, so that what another thread sends piles up meanwhile.
// Header-only.
#include <QStringList>
#include <QThread>
#include <QTimer>

namespace test {

class AvvisiQt {
 public:
  AvvisiQt() {
    avvisi().clear();
    prima_ = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
      if (tipo != QtDebugMsg && tipo != QtInfoMsg) avvisi() << testo;
    });
  }
  ~AvvisiQt() { qInstallMessageHandler(prima_); }
  AvvisiQt(const AvvisiQt&) = delete;
  AvvisiQt& operator=(const AvvisiQt&) = delete;
  // The warnings given since the guard was made.
  QStringList visti() const { return avvisi(); }

 private:
  static QStringList& avvisi() {
    static QStringList lista;
    return lista;
  }
  QtMessageHandler prima_;
};

// While it lives, each turn of the event loop spends a few milliseconds elsewhere.
class CicloLento {
 public:
  explicit CicloLento(int ms = 5) {
    QObject::connect(&timer_, &QTimer::timeout, [ms] { QThread::msleep(ms); });
    timer_.start(1);
  }

 private:
  QTimer timer_;
};

}  // namespace test
