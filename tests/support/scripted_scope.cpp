/*
 * Puts a scripted interaction service in place for a test and the former one back afterwards.
 */
#include "support/scripted_scope.h"

#include <gtest/gtest.h>

#include "platform/db/file_lock.h"
#include "shared/de.h"

namespace test {

void WatchDatabaseHolds() {
  ui::ScriptedInteraction::watchHold(kTenutaDatabase, [] {
    const bool usuale =
        CorsiDB.isOpen() && CorsiDB.mode() == db::OpenMode::Exclusive && ModoUsuale() == db::OpenMode::Exclusive;
    // When the usual opening is exclusive, one lock is expected and only a second counts;
    // otherwise the first one does.
    return db::FileLock::exclusiveHeld() > (usuale ? 1 : 0);
  });
}

ScriptedScope::ScriptedScope() {
  WatchDatabaseHolds();
  auto scripted = std::make_unique<ui::ScriptedInteraction>();
  scripted->onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
  scripted_ = scripted.get();
  previous_ = ui::setService(std::move(scripted));
}

ScriptedScope::~ScriptedScope() {
  // Checked while the scripted service is still installed, since scripted_ does not own it.
  EXPECT_EQ(scripted_->pending(), 0) << "expected prompts that never came";
  ui::setService(std::move(previous_));
}

}  // namespace test
