#include "platform/text/rounding.h"

#include <cmath>
#include <limits>

#include "platform/runtime_error.h"

namespace txt {
namespace {

double scaledClean(double value, double factor) {
  const double s = value * factor;
  if (std::fabs(s) < 1e9) return std::nearbyint(s * 1e6) / 1e6;
  return s;
}

}  // namespace

double roundHalfAway(double value, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(scaledClean(value, f)) / f;
}

double roundHalfEven(double value, int decimals) {
  const double f = std::pow(10.0, decimals);
  const double s = scaledClean(value, f);
  const double fl = std::floor(s);
  const double diff = s - fl;
  double r;
  if (diff > 0.5) r = fl + 1;
  else if (diff < 0.5) r = fl;
  else r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
  return r / f;
}

int toWhole(double value) {
  const double r = roundHalfEven(value);
  if (!std::isfinite(r) || r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
    throw plat::RuntimeError(plat::ErrorKind::Overflow);
  return static_cast<int>(r);
}

}  // namespace txt
