// The program folder's lock as the user meets it: a wait with a notice while another holds it, at
// the limit a message that another download is running, and what a holder says shown once it lets
// the lock go.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime_error.h"
#include "platform/ui/program_end.h"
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

// A thread that is not the window's only waits: no notice, no turn of the event loop.
TEST(BloccoCartella, AnotherThreadWaitsWithoutTheWindow) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  test::ScriptedScope ui;
  AltroScarico altro(home.path());
  bool rifiutato = false;
  std::thread([&rifiutato] {
    try {
      BloccoCartella blocco(std::chrono::milliseconds(300));
    } catch (const plat::RuntimeError& e) {
      rifiutato = e.number() == 75;
    }
  }).join();
  EXPECT_TRUE(rifiutato);
  EXPECT_TRUE(ui->calls().empty());
}

// What a holder says with the OK button alone, and what it hands on, comes in its order once the
// outermost holder has let the lock go, also when the work ends the program.
TEST(ConBloccoCartella, WhatTheHolderSaysIsShownOnceTheLockIsFree) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  test::ScriptedScope ui;
  const auto libero = [] { EXPECT_FALSE(txt::FolderLock::anyHeld()); };
  for (const char* testo : {"uno", "due", "tre", "quattro"}) ui->expectMessage(ui::vbOK, testo, libero);
  const int esito = ConBloccoCartella([&] {
    EXPECT_TRUE(txt::FolderLock::anyHeld());
    EXPECT_EQ(ui::MsgBox("uno", ui::vbCritical), ui::vbOK);
    ui::defer([] { ui::MsgBox("due"); });
    ConBloccoCartella([] { ui::MsgBox("tre"); });
    ui::MsgBox("quattro");
    EXPECT_TRUE(ui->messages().isEmpty());
    return 7;
  });
  EXPECT_EQ(esito, 7);
  EXPECT_EQ(ui->messages(), (QStringList{"uno", "due", "tre", "quattro"}));

  ui->clear();
  ui->expectMessage(ui::vbOK, "Impossibile continuare.", libero);
  EXPECT_THROW(ConBloccoCartella([] {
                 ui::MsgBox("Impossibile continuare.", ui::vbCritical);
                 ui::EndProgram(1);
               }),
               ui::ProgramEnd);
  EXPECT_EQ(ui->messages(), QStringList{"Impossibile continuare."});
  EXPECT_FALSE(txt::FolderLock::anyHeld());
}

}  // namespace
