#pragma once
// Errors the controls' accessors raise, with the platform's numbers and texts.
#include "platform/runtime_error.h"

namespace controls {

constexpr int kErrOverflow = 6;
constexpr int kErrTypeMismatch = 13;
constexpr int kErrInvalidProperty = 380;
constexpr int kErrInvalidFormat = 321;

plat::RuntimeError boxError(int number);

}  // namespace controls
