#pragma once
// Installs a fresh scripted interaction service for the scope of a test. A prompt that no
// expectation matched fails the test; so does an expectation left unused at the end.
#include <memory>

#include "platform/ui/scripted_interaction.h"

namespace test {

// Has every scripted service of this process fail a prompt shown while the process holds a database
// exclusively beyond the installation's usual opening (a StandAlone one holds its database alone for
// the whole run), as one shown under the folder's lock. The test main and each ScriptedScope call it.
void WatchDatabaseHolds();
// That hold's name, for a test to allow it (ScriptedInteraction::HoldAllowed) where the window works
// on the database alone by design.
inline const QString kTenutaDatabase = QStringLiteral("a database's exclusive lock");

class ScriptedScope {
 public:
  ScriptedScope();
  ~ScriptedScope();
  ScriptedScope(const ScriptedScope&) = delete;
  ScriptedScope& operator=(const ScriptedScope&) = delete;

  ui::ScriptedInteraction& operator*() { return *scripted_; }
  ui::ScriptedInteraction* operator->() { return scripted_; }

 private:
  ui::ScriptedInteraction* scripted_;
  std::unique_ptr<ui::InteractionService> previous_;
};

}  // namespace test
