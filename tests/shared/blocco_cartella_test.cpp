// The program folder's lock as the user meets it: a wait with a notice while another holds it, and
// at the limit a message that another download is running.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime_error.h"
#include "shared/blocco_cartella.h"
#include "shared/globals.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace {

const QString kAvviso = QStringLiteral("Attendere: è in corso un altro scarico dei dati nella cartella del programma...");

// Another process's download, in a thread of its own: it holds the lock until told to let go.
class AltroScarico {
 public:
  explicit AltroScarico(const QString& cartella) {
    filo_ = std::thread([this, cartella] {
      txt::FolderLock blocco(cartella);
      preso_ = blocco.acquire(std::chrono::milliseconds(0));
      pronto_ = true;
      while (!lascia_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    while (!pronto_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~AltroScarico() {
    lascia_ = true;
    filo_.join();
  }
  bool preso() const { return preso_; }
  void lascia() { lascia_ = true; }

 private:
  std::atomic<bool> pronto_{false}, lascia_{false}, preso_{false};
  std::thread filo_;
};

TEST(BloccoCartella, WaitsWithANoticeAndAtTheLimitSaysAnotherDownloadRuns) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  test::ScriptedScope ui;
  AltroScarico altro(home.path());
  ASSERT_TRUE(altro.preso());
  try {
    BloccoCartella blocco(std::chrono::milliseconds(300));
    ADD_FAILURE() << "the lock taken while another holds it";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description(), plat::RuntimeError(plat::ErrorKind::PathFileAccess,
                                                   home.file(".file-set.lock") +
                                                       " (è in corso un altro scarico dei dati: riprovare al termine)")
                                   .description());
  }
  EXPECT_EQ(ui->callsOf("progress"), (QStringList{kAvviso, QString()}));
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST(BloccoCartella, TakesTheLockOnceTheOtherLetsGo) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  test::ScriptedScope ui;
  AltroScarico altro(home.path());
  std::thread lascia([&altro] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    altro.lascia();
  });
  EXPECT_NO_THROW(BloccoCartella{});
  lascia.join();
  EXPECT_EQ(ui->callsOf("progress"), (QStringList{kAvviso, QString()}));
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

// Nobody else holds it: no notice, no wait.
TEST(BloccoCartella, AFreeLockIsTakenAtOnce) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  test::ScriptedScope ui;
  { const BloccoCartella blocco; }
  EXPECT_TRUE(ui->callsOf("progress").isEmpty());
}

}  // namespace
