#pragma once
// Clicks a control of a window by its name as the user does: the mouse on the real widget, so that
// its wiring and its enabled state count (a disabled control takes no click).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace test {

inline void Clicca(QWidget& finestra, const char* nome) {
  QWidget* controllo = finestra.findChild<QWidget*>(QString::fromLatin1(nome));
  ASSERT_NE(controllo, nullptr) << nome;
  // The layouts a control just shown asked for are done before the user can reach it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QTest::mouseClick(controllo, Qt::LeftButton);
}

}  // namespace test
