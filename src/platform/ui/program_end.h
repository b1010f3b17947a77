#pragma once
// "The program ends": thrown where the program stops at once after a message. Only main (and
// tests) catch it; main then closes the database and returns the exit code.
#include <stdexcept>

namespace ui {

class ProgramEnd : public std::runtime_error {
 public:
  explicit ProgramEnd(int exitCode = 0) : std::runtime_error("program end"), code_(exitCode) {}
  int exitCode() const { return code_; }

 private:
  int code_;
};

[[noreturn]] inline void EndProgram(int exitCode = 0) { throw ProgramEnd(exitCode); }

}  // namespace ui
