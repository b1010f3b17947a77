#include "support/scripted_scope.h"

#include <gtest/gtest.h>

namespace test {

ScriptedScope::ScriptedScope() {
  auto scripted = std::make_unique<ui::ScriptedInteraction>();
  scripted->onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
  scripted_ = scripted.get();
  previous_ = ui::setService(std::move(scripted));
}

ScriptedScope::~ScriptedScope() {
  EXPECT_EQ(scripted_->pending(), 0) << "expected prompts that never came";
  ui::setService(std::move(previous_));
}

}  // namespace test
