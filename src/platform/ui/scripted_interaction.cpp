/*
 * Plays the user's part in a test. Each service call is recorded first; a message, input, file or
 * modal prompt then asks take() for the front of the expectation queue and, when that fails,
 * returns a cautious or empty answer so the program can go on. Queue, records and counters belong
 * to one instance, while the watched and allowed holds are static and shared by all instances.
 */
#include "platform/ui/scripted_interaction.h"

#include <QDialog>
#include <QFile>
#include <QWidget>

#include <map>

#include "platform/runtime_error.h"
#include "platform/text/folder_lock.h"

namespace ui {

namespace {

// The holds every prompt is checked against, by name: a folder's lock and those watchHold adds.
std::map<QString, std::function<bool()>>& watchedHolds() {
  // Built on first use, so watchHold can be called even during static initialisation.
  static std::map<QString, std::function<bool()>> holds = {
      {QStringLiteral("a folder's lock"), &txt::FolderLock::anyHeld}};
  return holds;
}

// The holds whose prompts a test has allowed, each as many times as it stands.
std::map<QString, int>& allowedHolds() {
  static std::map<QString, int> allowed;
  return allowed;
}

}  // namespace

ScriptedInteraction::HoldAllowed::HoldAllowed(const QString& name) : name_(name) { ++allowedHolds()[name_]; }

ScriptedInteraction::HoldAllowed::~HoldAllowed() {
  // The entry must go at zero because record() tests for the name's presence, not its count. With
  // two objects for one name, the first destroyed leaves 1 and the hold stays allowed.
  if (--allowedHolds()[name_] == 0) allowedHolds().erase(name_);
}

void ScriptedInteraction::watchHold(const QString& name, std::function<bool()> held) {
  watchedHolds()[name] = std::move(held);
}

ScriptedInteraction::ScriptedInteraction() {
  // A test that assigns its own onUnexpected replaces this, and unexpected_ is then no longer
  // filled.
  onUnexpected = [this](const QString& what) { unexpected_ << what; };
}

void ScriptedInteraction::expectMessage(int answer, const QString& textContains) {
  queue_.push_back({"message", answer, textContains, {}, {}, {}});
}
void ScriptedInteraction::expectMessage(int answer, const QString& textContains, std::function<void()> meanwhile) {
  queue_.push_back({"message", answer, textContains, {}, {}, std::move(meanwhile)});
}
void ScriptedInteraction::expectInput(const QString& typed, const QString& promptContains) {
  queue_.push_back({"input", 0, promptContains, typed, {}, {}});
}
void ScriptedInteraction::expectOpenFile(const QString& path) { queue_.push_back({"open", 0, {}, path, {}, {}}); }
void ScriptedInteraction::expectSaveFile(const QString& path) { queue_.push_back({"save", 0, {}, path, {}, {}}); }
void ScriptedInteraction::expectModal(const QString& objectName, ModalHandler handler) {
  queue_.push_back({"modal", 0, objectName, {}, std::move(handler), {}});
}

// The list lives on the heap behind a shared pointer, so items_ stays valid when the Calls is
// returned or copied. Moving the pointer into owned_ does not move the vector it points to.
ScriptedInteraction::Calls ScriptedInteraction::Calls::own(std::vector<Call> items,
                                                           std::function<void(const QString&)> report) {
  auto owned = std::make_shared<const std::vector<Call>>(std::move(items));
  Calls calls(*owned, std::move(report));
  calls.owned_ = std::move(owned);
  return calls;
}

const ScriptedInteraction::Call& ScriptedInteraction::Calls::operator[](std::size_t i) const {
  if (i < items_->size()) return (*items_)[i];
  // Static, so the reference returned for a missing item outlives this call.
  static const Call kNone;
  if (report_) report_(QStringLiteral("no call %1 recorded: %2 in all").arg(i).arg(items_->size()));
  return kNone;
}

const QString& ScriptedInteraction::Texts::operator[](qsizetype i) const {
  // The index is signed here, so negatives are refused too. The qualified call reaches the base
  // list; an unqualified one would recurse.
  if (i >= 0 && i < size()) return QStringList::operator[](i);
  static const QString kNone;
  if (report_) report_(QStringLiteral("no text %1 recorded: %2 in all").arg(i).arg(size()));
  return kNone;
}

ScriptedInteraction::Texts ScriptedInteraction::messages() const { return callsOf("message"); }

ScriptedInteraction::Texts ScriptedInteraction::callsOf(const QString& kind) const {
  QStringList out;
  for (const Call& c : calls_)
    if (c.kind == kind) out << c.text;
  return Texts(out, onUnexpected);
}

// Wait cursor depth, urlOpens and onUnexpected survive a clear, as do the shared holds.
void ScriptedInteraction::clear() {
  queue_.clear();
  calls_.clear();
  unexpected_.clear();
  unexpectedPrompts_ = 0;
}

// Runs before take(), so a prompt under a hold is reported even when an expectation matches it.
// Such reports do not count towards kUnexpectedLimit.
void ScriptedInteraction::record(const QString& kind, const QString& text, const QString& title, int flags) {
  calls_.push_back({kind, text, title, flags});
  // A holder of a folder's lock or of the database alone never waits on a person: every other start
  // and download of the installation would wait for that person too, or fail.
  static const QStringList kAttese = {"message", "input", "open", "save", "modal", "textfile"};
  if (!kAttese.contains(kind)) return;
  // An allowed hold is skipped before its check is called. Each other hold found held gives its
  // own report.
  for (const auto& [name, held] : watchedHolds())
    if (!allowedHolds().count(name) && held()) onUnexpected(QStringLiteral("%1 shown while %2 is held: %3").arg(kind, name, text));
}

// Only the front expectation is tried. On a mismatch it stays queued and out is untouched, so
// later prompts are compared with the same one until it matches. An expectation with empty text,
// as for open and save, matches on kind alone; a dialog name must be equal apart from case, while
// message and input text must contain the expected part in exact case.
bool ScriptedInteraction::take(const QString& kind, const QString& subject, Expectation& out) {
  if (queue_.empty()) {
    unexpectedPrompt(QStringLiteral("unexpected %1: %2").arg(kind, subject));
    return false;
  }
  Expectation next = queue_.front();
  bool matches = next.kind == kind;
  if (matches && !next.text.isEmpty()) {
    if (kind == "modal")
      matches = next.text.compare(subject, Qt::CaseInsensitive) == 0;
    else if (kind == "message" || kind == "input")
      matches = subject.contains(next.text);
  }
  if (!matches) {
    unexpectedPrompt(QStringLiteral("unexpected %1: %2 (expected %3: %4)").arg(kind, subject, next.kind, next.text));
    return false;
  }
  queue_.pop_front();
  out = next;
  return true;
}

// The report comes before the throw, so the prompt that ends the program is described too. With a
// limit of 100, the first 100 get their fallback answer and the 101st throws; only clear()
// restarts the count.
void ScriptedInteraction::unexpectedPrompt(const QString& what) {
  onUnexpected(what);
  if (++unexpectedPrompts_ > kUnexpectedLimit) throw EndlessPrompts();
}

int ScriptedInteraction::cautiousAnswer(int flags) {
  // The mask leaves just the button set, so vbYesNo combined with flags outside it still answers
  // vbNo.
  switch (flags & kButtonMask) {
    case vbOKCancel: case vbYesNoCancel: case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNo: return vbNo;
    default: return vbOK;
  }
}

int ScriptedInteraction::messageBox(const QString& text, int flags, const QString& title) {
  record("message", text, title, flags);
  Expectation e;
  if (!take("message", text, e)) return cautiousAnswer(flags);
  // The expectation has already left the queue, so a prompt raised in here takes the next one.
  if (e.meanwhile) e.meanwhile();
  return e.answer;
}

QString ScriptedInteraction::inputBox(const QString& prompt, const QString& title, const QString&) {
  record("input", prompt, title);
  Expectation e;
  if (!take("input", prompt, e)) return QString();
  return e.value;
}

QString ScriptedInteraction::openFileName(const FileDialogRequest& request) {
  // The record keeps the starting folder as its text, but take() is given the title, which is what
  // an unexpected prompt's report shows.
  record("open", request.initialDir, request.title);
  Expectation e;
  if (!take("open", request.title, e)) return QString();
  return e.value;
}

QString ScriptedInteraction::saveFileName(const FileDialogRequest& request) {
  record("save", request.initialDir, request.title);
  Expectation e;
  if (!take("save", request.title, e)) return QString();
  return e.value;
}

int ScriptedInteraction::showModal(QDialog& dialog) {
  record("modal", dialog.objectName(), dialog.windowTitle());
  Expectation e;
  if (!take("modal", dialog.objectName(), e)) return QDialog::Rejected;
  // Set before the handler runs, so a handler that never finishes the dialog yields Rejected. The
  // dialog is shown without exec(), and the handler drives it directly.
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  if (e.handler) e.handler(dialog);
  dialog.hide();
  return dialog.result();
}

void ScriptedInteraction::showModeless(QWidget& window) {
  record("modeless", window.objectName(), window.windowTitle());
  window.show();
}

void ScriptedInteraction::beep() { record("beep", QString()); }

void ScriptedInteraction::setFocus(QWidget* widget) {
  record("focus", widget ? widget->objectName() : QString());
  if (widget) widget->setFocus();
}

void ScriptedInteraction::setWaitCursor(bool on) {
  // The depth never drops below zero: on, on, off leaves 1, and an off at 0 changes nothing.
  waitDepth_ += on ? 1 : (waitDepth_ > 0 ? -1 : 0);
  record("cursor", QString(), QString(), on ? 1 : 0);
}

void ScriptedInteraction::resetCursor() {
  waitDepth_ = 0;
  // The flag -1 tells a reset from an ordinary off, recorded as 0.
  record("cursor", QString(), QString(), -1);
}

void ScriptedInteraction::showProgress(const QString& text) { record("progress", text); }

bool ScriptedInteraction::openUrl(const QString& address) {
  record("url", address);
  return urlOpens;
}

void ScriptedInteraction::showTextFile(const QString& path, const QString& title) {
  // Checked against the holds like a prompt, but needs no queued expectation. The call is recorded
  // even when the missing file then throws.
  record("textfile", path, title);
  // As the real viewer: a file that cannot be read is error 53.
  if (!QFile::exists(path)) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
}

void ScriptedInteraction::showHelp(const QString& helpFile, int contextId) {
  record("help", helpFile, QString(), contextId);
}

}  // namespace ui
