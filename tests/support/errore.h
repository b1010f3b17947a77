#pragma once
// A run-time error of any number with a description of its own, for tests of how the program
// reports what it catches. The program raises its own errors from the one table (plat::ErrorKind).
#include "platform/runtime_error.h"

#include <functional>

namespace test {

// The number of the run-time error the action raises (the database's errors among them), 0 when
// it raises none.
inline int errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const plat::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

class ErroreQualsiasi : public plat::RuntimeError {
 public:
  ErroreQualsiasi(int numero, const QString& descrizione) : plat::RuntimeError(numero, descrizione) {}
};

}  // namespace test
