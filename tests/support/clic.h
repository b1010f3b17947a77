#pragma once
// Working a window as the user does: its controls found by name, clicked with the mouse on the
// real widget, so that their wiring and enabled state count (a disabled control takes no click).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <type_traits>

namespace test {

// The window's control of that name. Where there is none the test fails, and what it does next
// works a hidden stand-in that the window owns, so that it fails in turn instead of crashing.
template <class T = QWidget>
T* Controllo(QWidget& finestra, const QString& nome) {
  if (T* trovato = finestra.findChild<T*>(nome)) return trovato;
  ADD_FAILURE() << "no control " << nome.toStdString() << " of type " << T::staticMetaObject.className();
  using Sostituto = std::conditional_t<std::is_abstract_v<T>, QPushButton, T>;
  static_assert(std::is_base_of_v<T, Sostituto>);
  auto* sostituto = new Sostituto(&finestra);
  sostituto->hide();
  return sostituto;
}

inline void Clicca(QWidget& finestra, const QString& nome) {
  QWidget* controllo = finestra.findChild<QWidget*>(nome);
  ASSERT_NE(controllo, nullptr) << nome.toStdString();
  // The layouts a control just shown asked for are done before the user can reach it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QTest::mouseClick(controllo, Qt::LeftButton);
}

// A button whose press ends the program (ui::ProgramEnd): pressed through the button itself, since
// an exception leaving a slot reached through a mouse event leaks the event's data.
inline void PremiFine(QWidget& finestra, const QString& nome) {
  QAbstractButton* pulsante = finestra.findChild<QAbstractButton*>(nome);
  ASSERT_NE(pulsante, nullptr) << nome.toStdString();
  ASSERT_TRUE(pulsante->isEnabled()) << nome.toStdString();
  pulsante->click();
}

// Shows the window and makes it the active one, as a modal show does, so that focus moves.
inline void Attiva(QWidget& finestra) {
  finestra.show();
  // On a display without a window manager nobody hands the window the input focus: ask for it.
  finestra.activateWindow();
  QApplication::setActiveWindow(&finestra);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
}

}  // namespace test
