#pragma once
// The splash window shown while the program starts.
#include <QWidget>

class QLabel;

class SplashScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SplashScreen(QWidget* parent = nullptr);
  QLabel* lblVer() const { return lblVer_; }

 private:
  QLabel* lblVer_;
};

// "Ver. " and the program's major, minor and revision numbers.
QString TestoVersione();
