#pragma once
// Counts the times a window is raised (installed as its event filter).
#include <QEvent>
#include <QObject>

namespace test {

struct Sollevamenti : QObject {
  int volte = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ZOrderChange) ++volte;
    return false;
  }
};

}  // namespace test
