#pragma once
// The interaction service of the tests: each prompt takes the next queued expectation, every call
// is recorded, and a prompt nobody expected is reported through onUnexpected.
#include <QStringList>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"

namespace ui {

class ScriptedInteraction : public InteractionService {
 public:
  struct Call {
    QString kind;   // "message", "input", "open", "save", "modal", "modeless", "beep", "focus",
                    // "url", "textfile", "help", "cursor", "progress"
    QString text;   // message or prompt text, dialog name, address, path
    QString title;
    int flags = 0;  // message box flags, help context, cursor state
  };
  using ModalHandler = std::function<void(QDialog&)>;

  ScriptedInteraction();

  // Expectations, taken in the order queued. textContains, when given, must occur in the prompt.
  void expectMessage(int answer = vbOK, const QString& textContains = QString());
  // The same, running meanwhile while the box stands (what the program holds then, looked at).
  void expectMessage(int answer, const QString& textContains, std::function<void()> meanwhile);
  void expectInput(const QString& typed, const QString& promptContains = QString());
  void expectOpenFile(const QString& path);
  void expectSaveFile(const QString& path);
  // The handler drives the dialog (types, clicks); showModal returns the dialog's result after it.
  void expectModal(const QString& objectName, ModalHandler handler);

  // What was recorded, as a test reads it: the calls, or the texts of some. An item read past the
  // end is reported through onUnexpected and read as an empty one, so that a check after a failed
  // one never reads outside the list (the test has failed already, and goes on to its end).
  class Calls {
   public:
    // A view of items, which outlive it.
    Calls(const std::vector<Call>& items, std::function<void(const QString&)> report)
        : items_(&items), report_(std::move(report)) {}
    // A list of its own.
    static Calls own(std::vector<Call> items, std::function<void(const QString&)> report);
    auto begin() const { return items_->begin(); }
    auto end() const { return items_->end(); }
    auto rbegin() const { return items_->rbegin(); }
    auto rend() const { return items_->rend(); }
    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    const Call& operator[](std::size_t i) const;
    const Call& at(std::size_t i) const { return (*this)[i]; }
    const Call& front() const { return (*this)[0]; }
    const Call& back() const { return (*this)[empty() ? 0 : size() - 1]; }

   private:
    std::shared_ptr<const std::vector<Call>> owned_;
    const std::vector<Call>* items_;
    std::function<void(const QString&)> report_;
  };
  class Texts : public QStringList {
   public:
    Texts(const QStringList& texts, std::function<void(const QString&)> report)
        : QStringList(texts), report_(std::move(report)) {}
    const QString& operator[](qsizetype i) const;
    const QString& at(qsizetype i) const { return (*this)[i]; }
    const QString& first() const { return (*this)[0]; }
    const QString& constFirst() const { return first(); }
    const QString& front() const { return first(); }
    const QString& last() const { return (*this)[isEmpty() ? 0 : size() - 1]; }
    const QString& constLast() const { return last(); }
    const QString& back() const { return last(); }

   private:
    std::function<void(const QString&)> report_;
  };

  Calls calls() const { return Calls(calls_, onUnexpected); }
  Texts messages() const;            // texts of the message boxes shown, in order
  Texts callsOf(const QString& kind) const;
  int pending() const { return static_cast<int>(queue_.size()); }
  int waitCursorDepth() const { return waitDepth_; }
  void clear();

  // Called with a description of each prompt no expectation matched, and of each prompt shown while
  // this thread holds a folder's lock (txt::FolderLock) or the process another watched hold; by
  // default kept in unexpected().
  std::function<void(const QString&)> onUnexpected;
  // Past this many prompts no expectation matched, each further one ends the program: a program
  // that asks until it gets another answer would never let its test end on the cautious one.
  static constexpr int kUnexpectedLimit = 100;
  class EndlessPrompts : public ProgramEnd {
   public:
    const char* what() const noexcept override { return "prompts nobody expected, past their limit: the program ended"; }
  };
  // What else the process may hold that the other runs of the installation wait for, named as the
  // descriptions name it, watched by every scripted service from now on (the same name replaces
  // its check). The data layer stands beside this one, so the test support adds the database's
  // exclusive lock.
  static void watchHold(const QString& name, std::function<bool()> held);
  // While one stands, prompts under the hold so named are the program's design, not a fault: a
  // window that works on the database alone, as its user was warned and agreed.
  class HoldAllowed {
   public:
    explicit HoldAllowed(const QString& name);
    ~HoldAllowed();
    HoldAllowed(const HoldAllowed&) = delete;
    HoldAllowed& operator=(const HoldAllowed&) = delete;

   private:
    QString name_;
  };
  Texts unexpected() const { return Texts(unexpected_, onUnexpected); }

  // Whether openUrl reports success.
  bool urlOpens = true;

  int messageBox(const QString& text, int flags, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString openFileName(const FileDialogRequest& request) override;
  QString saveFileName(const FileDialogRequest& request) override;
  int showModal(QDialog& dialog) override;
  void showModeless(QWidget& window) override;
  void beep() override;
  void setFocus(QWidget* widget) override;
  void setWaitCursor(bool on) override;
  void resetCursor() override;
  void showProgress(const QString& text) override;
  bool openUrl(const QString& address) override;
  void showTextFile(const QString& path, const QString& title) override;
  void showHelp(const QString& helpFile, int contextId) override;

  // The answer an unexpected message box gets: the most cautious button of its set.
  static int cautiousAnswer(int flags);

 private:
  struct Expectation {
    QString kind;
    int answer = 0;
    QString text;    // what the prompt must contain, or the dialog's name
    QString value;   // typed text or chosen path
    ModalHandler handler;
    std::function<void()> meanwhile;
  };
  bool take(const QString& kind, const QString& subject, Expectation& out);
  void unexpectedPrompt(const QString& what);
  void record(const QString& kind, const QString& text, const QString& title = QString(), int flags = 0);

  std::deque<Expectation> queue_;
  std::vector<Call> calls_;
  QStringList unexpected_;
  int waitDepth_ = 0;
  int unexpectedPrompts_ = 0;
};

}  // namespace ui
