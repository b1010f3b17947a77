/*
 * Compares two variants whose types may differ, picking the comparison from the types at hand:
 * numbers by value, then dates, then text without regard to case. compareForSort and sameValue
 * settle Null themselves before they call compareValues, which tests for none. valueText supplies
 * the words compared when no other rule fits.
 */
#include "platform/db/value_compare.h"

#include "platform/text/italian.h"

#include <QDate>
#include <QDateTime>

namespace db::detail {

namespace {

bool isNumeric(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

double number(const QVariant& v) { return v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : v.toDouble(); }

// Tries parseNumber first, then Qt's own reading with a decimal point. *d may be written even on
// failure, so only the result tells whether to use it.
bool textNumber(const QVariant& v, double* d) {
  const QString s = v.toString();
  if (txt::parseNumber(s, *d)) return true;
  bool ok = false;
  *d = s.trimmed().toDouble(&ok);
  return ok;
}

// A plain date counts as midnight, so it equals a date-time of 00:00 that day. Text gives its date
// only: any time written after it is dropped.
QDateTime asDateTime(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  const QString s = v.toString().trimmed();
  QDate d = txt::parseDate(s);
  if (!d.isValid()) d = QDate::fromString(s.left(10), Qt::ISODate);
  return QDateTime(d, QTime(0, 0));
}

template <typename T>
int cmp(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int compareValues(const QVariant& a, const QVariant& b) {
  const bool na = isNumeric(a), nb = isNumeric(b);
  if (na && nb) {
    // Integers and booleans compare as 64-bit integers, because a double cannot tell
    // 9007199254740993 from 9007199254740992.
    if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double && a.typeId() != QMetaType::Float &&
        b.typeId() != QMetaType::Float)
      return cmp(a.typeId() == QMetaType::Bool ? qlonglong(a.toBool()) : a.toLongLong(),
                 b.typeId() == QMetaType::Bool ? qlonglong(b.toBool()) : b.toLongLong());
    return cmp(number(a), number(b));
  }
  double d;
  // Text is read as a number only against a number: 10 against "9" gives 1, while "10" against "9"
  // are two texts and give -1. Text that is no number falls through to the rules below.
  if (na && textNumber(b, &d)) return cmp(number(a), d);
  if (nb && textNumber(a, &d)) return cmp(d, number(b));
  if (isDate(a) || isDate(b)) return cmp(asDateTime(a), asDateTime(b));
  return QString::compare(valueText(a), valueText(b), Qt::CaseInsensitive);
}

int compareForSort(const QVariant& a, const QVariant& b) {
  const bool xa = a.isNull(), xb = b.isNull();
  if (xa || xb) return xa == xb ? 0 : (xa ? -1 : 1);
  // Same result as compareValues for two texts, without its type tests and string copies.
  if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
    return QString::compare(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()),
                            Qt::CaseInsensitive);
  return compareValues(a, b);
}

bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return compareValues(a, b) == 0;
}

QString valueText(const QVariant& v) {
  if (v.isNull()) return QString();
  switch (v.typeId()) {
    case QMetaType::QString: return *static_cast<const QString*>(v.constData());
    case QMetaType::Double: case QMetaType::Float: return txt::numberText(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    case QMetaType::QDate: return txt::formatDate(v.toDate());
    case QMetaType::QDateTime: return txt::formatDateTime(v.toDateTime());
    default: return v.toString();
  }
}

}  // namespace db::detail
