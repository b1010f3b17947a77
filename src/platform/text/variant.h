#pragma once
// The platform's variant values over QVariant: Empty is an invalid QVariant, Null a valid
// QVariant that holds no value (a typed null from the database, or nullptr).
#include <QVariant>

namespace txt {

QVariant nullValue();
bool isNull(const QVariant& v);
bool isEmptyValue(const QVariant& v);

// A number, a Boolean, Empty, or a text that reads as an Italian number.
bool isNumeric(const QVariant& v);
// The value as a number; false when it is not numeric (Null is not).
bool valueNumber(const QVariant& v, double& out);
// The value as text the way the platform converts it: numbers with the decimal comma, dates
// dd/mm/yyyy (with the time when it is not midnight), Null and Empty as "".
QString valueText(const QVariant& v);

}  // namespace txt
