#include "platform/ui/interaction.h"

#include "platform/ui/scripted_interaction.h"

namespace ui {
namespace {
int avvisi = 0;

std::unique_ptr<InteractionService>& current() {
  static std::unique_ptr<InteractionService> instance = std::make_unique<ScriptedInteraction>();
  return instance;
}
}  // namespace

InteractionService& service() { return *current(); }

std::unique_ptr<InteractionService> setService(std::unique_ptr<InteractionService> next) {
  std::unique_ptr<InteractionService> previous = std::move(current());
  current() = next ? std::move(next) : std::make_unique<ScriptedInteraction>();
  return previous;
}

int MsgBox(const QString& text, int flags, const QString& title) {
  ++avvisi;
  return service().messageBox(text, flags, title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  return service().inputBox(prompt, title, defaultText);
}

void Beep() {
  ++avvisi;
  service().beep();
}

int AvvisiDati() { return avvisi; }

}  // namespace ui
