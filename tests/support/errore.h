#pragma once
// A run-time error of any number with a description of its own, for tests of how the program
// reports what it catches. The program raises its own errors from the one table (plat::ErrorKind).
#include "platform/runtime_error.h"

namespace test {

class ErroreQualsiasi : public plat::RuntimeError {
 public:
  ErroreQualsiasi(int numero, const QString& descrizione) : plat::RuntimeError(numero, descrizione) {}
};

}  // namespace test
