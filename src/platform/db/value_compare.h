#pragma once
// Inside the layer: comparing values as the record filters and sorts do.
#include <QString>
#include <QVariant>

namespace db::detail {

// Both non-Null. Numbers (and numeric text) by value, dates by date, text without regard to case.
int compareValues(const QVariant& a, const QVariant& b);
// Null first, then compareValues.
int compareForSort(const QVariant& a, const QVariant& b);
// Same value for key matching (Null equals Null).
bool sameValue(const QVariant& a, const QVariant& b);
// Text of a value: Null "", decimal comma, dd/MM/yyyy, "Vero"/"Falso".
QString valueText(const QVariant& v);

}  // namespace db::detail
