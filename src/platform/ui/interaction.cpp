#include "platform/ui/interaction.h"

#include "platform/ui/scripted_interaction.h"

#include <deque>

namespace ui {
namespace {
int avvisi = 0;

// The scopes of DeferredBoxes standing in this thread, and what waits for the outermost one.
thread_local int tScopes = 0;
thread_local std::deque<std::function<void()>> tWaiting;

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
  if (tScopes > 0 && (flags & kButtonMask) == vbOKOnly) {
    tWaiting.push_back([text, flags, title] { service().messageBox(text, flags, title); });
    return vbOK;
  }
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

DeferredBoxes::DeferredBoxes() { ++tScopes; }

DeferredBoxes::~DeferredBoxes() {
  if (released_) return;
  // Left without release (an error of its owner): nothing held back outlives the outermost scope.
  if (--tScopes == 0) tWaiting.clear();
}

void DeferredBoxes::release() {
  if (released_) return;
  released_ = true;
  if (--tScopes > 0) return;
  while (!tWaiting.empty()) {
    const std::function<void()> next = std::move(tWaiting.front());
    tWaiting.pop_front();
    try {
      next();
    } catch (...) {
      tWaiting.clear();  // what the failure stopped is not shown later, out of its place
      throw;
    }
  }
}

void defer(std::function<void()> what) {
  if (tScopes > 0) tWaiting.push_back(std::move(what));
  else what();
}

}  // namespace ui
