#pragma once
// Rounding: half away from zero for printed and transmitted amounts, half to even where the
// platform's Round and whole-number conversions are meant. Both first drop the binary noise below
// the sixth decimal of the scaled value, so 1.005 rounds as the decimal 1.005 it was typed as.
namespace txt {

double roundHalfAway(double value, int decimals = 0);
double roundHalfEven(double value, int decimals = 0);

// The whole-number conversion (half to even), 32-bit: error 6 (overflow) beyond its range.
int toWhole(double value);

}  // namespace txt
