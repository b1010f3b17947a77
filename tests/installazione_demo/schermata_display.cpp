// schermata_display <file.png> [seconds]
// Waits until something is drawn on the X display of $DISPLAY (a virtual display starts black),
// lets it settle, and saves the whole screen to <file.png>. Used by scripts/run.sh to show what the
// program put on its virtual display. Exits 1 when nothing appeared in time (default 60 s).
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

bool Disegnato(const QImage& schermo) {
  const QRgb primo = schermo.pixel(0, 0);
  for (int y = 0; y < schermo.height(); y += 8)
    for (int x = 0; x < schermo.width(); x += 8)
      if (schermo.pixel(x, y) != primo) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "uso: schermata_display <file.png> [secondi]\n");
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  const int secondi = argc > 2 ? std::atoi(argv[2]) : 60;
  QScreen* schermo = QGuiApplication::primaryScreen();
  const qint64 fine = QDateTime::currentMSecsSinceEpoch() + qint64(secondi) * 1000;
  while (QDateTime::currentMSecsSinceEpoch() < fine) {
    if (Disegnato(schermo->grabWindow(0).toImage())) {
      // The first window is drawn over a few frames.
      QThread::msleep(1500);
      return schermo->grabWindow(0).save(file) ? 0 : 1;
    }
    QThread::msleep(500);
  }
  return 1;
}
