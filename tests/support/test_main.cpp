// Main of every test executable: a QApplication for the widgets; the program's state put back as a
// fresh program has it before and after every test (support/stato.h), with a scripted interaction
// service that fails the running test on any prompt it was not told to expect or shown while the
// process holds what other runs wait for (support/scripted_scope.h); and a temporary
// folder for the program folder and the per-user values of tests that make none of their own; no
// proxy from the machine's environment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/ui/scripted_interaction.h"
#include "support/scripted_scope.h"
#include "support/stato.h"

namespace {

class StatoPulito : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    test::AzzeraStato();
    // A fresh scripted service: what one test queued or was shown never reaches the next.
    auto servizio = std::make_unique<ui::ScriptedInteraction>();
    servizio->onUnexpected = [](const QString& cosa) { ADD_FAILURE() << cosa.toStdString(); };
    ui::setService(std::move(servizio));
  }
  void OnTestEnd(const ::testing::TestInfo&) override { test::AzzeraStato(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The fake servers are on 127.0.0.1: a proxy of the machine's environment stays out of the way;
  // a test that wants one sets it (support/fake_proxy.h).
  for (const char* proxy : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
    qunsetenv(proxy);
  QApplication app(argc, argv);
  QTemporaryDir cartella;
  QDir(cartella.path()).mkpath(QStringLiteral("config"));
  qputenv("VESTRAMIL_HOME", cartella.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", cartella.filePath(QStringLiteral("config")).toUtf8());
  test::WatchDatabaseHolds();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StatoPulito);
  return RUN_ALL_TESTS();
}
