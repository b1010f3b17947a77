#pragma once
// Installs a fresh scripted interaction service for the scope of a test. A prompt that no
// expectation matched fails the test; so does an expectation left unused at the end.
#include <memory>

#include "platform/ui/scripted_interaction.h"

namespace test {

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
