// test_falliti: tests that fail on purpose, each as a check of the test support would fail after a
// fault of the program, with the shared test main. Run whole by FailedTest (test_fallito_test.cpp),
// which sees each of them fail and the program go on to its last test, never a crash or a hang.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "platform/ui/interaction.h"
#include "support/clic.h"
#include "support/scripted_scope.h"

namespace {

// A box nobody expected, shown while a nested event loop runs (a request waiting on the network).
TEST(FallimentoVoluto, ABoxNobodyExpectedInANestedEventLoop) {
  test::ScriptedScope ui;
  QEventLoop ciclo;
  QTimer::singleShot(0, [&ciclo] {
    ui::MsgBox(QStringLiteral("Nessuno lo aspetta"), ui::vbOKOnly, QStringLiteral("Prova"));
    ciclo.quit();
  });
  ciclo.exec();
  EXPECT_EQ(ui->pending(), 0);
}

// Checks of what was shown, where nothing was.
TEST(FallimentoVoluto, ChecksOfWhatWasNeverShown) {
  test::ScriptedScope ui;
  EXPECT_EQ(ui->calls().back().title, "Salvataggio dati");
  EXPECT_EQ(ui->messages()[1], "Dati salvati");
  EXPECT_EQ(ui->callsOf(QStringLiteral("focus")).last(), "txtCap");
}

// A window without the control the test works.
TEST(FallimentoVoluto, AControlTheWindowLacks) {
  test::ScriptedScope ui;
  QDialog finestra;
  test::Controllo<QLineEdit>(finestra, QStringLiteral("txtAssente"))->setText(QStringLiteral("12345"));
  test::Controllo<QAbstractButton>(finestra, QStringLiteral("cmdAssente"))->click();
  EXPECT_EQ(finestra.result(), QDialog::Accepted);
}

// A program that asks until it gets another answer than the cautious one.
TEST(FallimentoVoluto, AQuestionAskedUntilAnswered) {
  test::ScriptedScope ui;
  while (ui::MsgBox(QStringLiteral("Confermi?"), ui::vbYesNo, QStringLiteral("Prova")) != ui::vbYes) {
  }
}

TEST(FallimentoVoluto, TheNextTestRuns) { SUCCEED(); }

}  // namespace
