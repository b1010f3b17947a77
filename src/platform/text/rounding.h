#pragma once
// Rounding: half away from zero for printed and transmitted amounts, half to even where the
// platform's Round and whole-number conversions are meant. Both round the value's decimal digits
// (its 15 significant ones), so 1.005 and 40437866.495 round as the decimals they were typed as.
namespace txt {

double roundHalfAway(double value, int decimals = 0);
double roundHalfEven(double value, int decimals = 0);

// The whole-number conversion (half to even), 32-bit: error 6 (overflow) beyond its range.
int toWhole(double value);

}  // namespace txt
