// Main of every test executable: a QApplication for the widgets, and a scripted interaction service
// that fails the running test on any prompt it was not told to expect.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/scripted_scope.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  test::ScriptedScope fallback;
  return RUN_ALL_TESTS();
}
