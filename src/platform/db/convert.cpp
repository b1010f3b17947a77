/*
 * Converts a value to the form its column type calls for, or refuses it with a DataConversion
 * error naming the column; text that is too long and integers out of range are never cut to fit.
 * convertForColumn() picks a helper by the column's type and returns the result. conformToColumn()
 * does the same in place, first settling the frequent cases that need a check but no conversion.
 */
#include "platform/db/convert.h"

#include "platform/db/error.h"
#include "platform/text/italian.h"
#include "platform/text/rounding.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace db {

namespace {

[[noreturn]] void refuse(const QString& column) { throw Error(ErrorKind::DataConversion, column); }

// Same error kind as refuse(), so code testing the kind treats both alike; the message adds the
// limit.
[[noreturn]] void tooLong(const QString& column, int size) {
  throw Error(ErrorKind::DataConversion,
              QStringLiteral("Il campo '%1' è troppo piccolo per accettare la quantità di dati che si è tentato di "
                             "aggiungere (al massimo %2 caratteri).")
                  .arg(column)
                  .arg(size),
              0);
}

// Bool is not in the list, so toNumber() and toBoolean() test for it themselves.
bool isNumberType(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

double toNumber(const QVariant& v, const QString& column) {
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;  // stored booleans are 1 and 0
  if (isNumberType(v)) return v.toDouble();
  double d;
  if (v.typeId() == QMetaType::QString && txt::parseNumber(v.toString(), d)) return d;
  // Dates, byte arrays and text that does not parse as a number end here.
  refuse(column);
}

// A whole number within the column's range, refused outside it.
qlonglong checkedInteger(qlonglong n, const ColumnType& t, const QString& column) {
  // BigInt needs no test, as any qlonglong fits it.
  if (t.type == DataType::SmallInt && (n < -32768 || n > 32767)) refuse(column);
  if (t.type == DataType::Integer && (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()))
    refuse(column);
  if (t.type == DataType::UnsignedTinyInt && (n < 0 || n > 255)) refuse(column);
  return n;
}

// A text within the column's size, refused beyond it.
void checkSize(const QString& s, const ColumnType& t, const QString& column) {
  // QString::size() counts UTF-16 units, so a character outside the basic plane, such as an emoji,
  // uses two of the column's size. A size of 0 sets no limit.
  if (t.size > 0 && s.size() > t.size) tooLong(column, t.size);
}

bool isInteger(const ColumnType& t) {
  return t.type == DataType::SmallInt || t.type == DataType::Integer || t.type == DataType::UnsignedTinyInt ||
         t.type == DataType::BigInt;
}

QVariant toInteger(const QVariant& v, const ColumnType& t, const QString& column) {
  // Whole numbers skip the detour through double, which has 53 bits of precision: 9007199254740993
  // would come back as 9007199254740992.
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
    return checkedInteger(v.toLongLong(), t, column);
  const double d = std::nearbyint(toNumber(v, column));  // half to even, as whole-number conversion does
  // The BigInt bounds stay a little inside the 64-bit range, about 9.223e18, because casting a
  // double beyond that range is undefined.
  double lo = -9.2e18, hi = 9.2e18;
  if (t.type == DataType::SmallInt) lo = -32768, hi = 32767;
  if (t.type == DataType::Integer) lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
  if (t.type == DataType::UnsignedTinyInt) lo = 0, hi = 255;
  // The test follows the rounding: for a byte column 255.4 becomes 255 and passes, 255.5 becomes
  // 256 and is refused. Written as a negation it also refuses NaN, which fails both comparisons.
  if (!(d >= lo && d <= hi)) refuse(column);
  return qlonglong(d);
}

QVariant toBoolean(const QVariant& v, const QString& column) {
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (isNumberType(v)) return v.toDouble() != 0;
  // Text is tried as an Italian or English word first, ignoring case, then as a number, where
  // anything but zero is true: "vero" and "2" both give true.
  const QString s = v.toString().trimmed();
  for (const char* yes : {"True", "Vero", "Sì", "Si", "-1", "1"})
    if (s.compare(QString::fromUtf8(yes), Qt::CaseInsensitive) == 0) return true;
  for (const char* no : {"False", "Falso", "No", "0"})
    if (s.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0) return false;
  double d;
  if (txt::parseNumber(s, d)) return d != 0;
  refuse(column);
}

QVariant toDate(const QVariant& v, const QString& column) {
  if (v.typeId() == QMetaType::QDate) return v;
  if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime dt = v.toDateTime();
    // Midnight counts as no time, so a day given as a date or as a date-time ends up as the same
    // QDate. Text follows the same rule below.
    return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
  }
  const QString s = v.toString().trimmed();
  // A day without spaces, then an optional time with colons or dots and optional seconds:
  // "2024-03-05 9.30" gives 09:30:00 on that day.
  static const QRegularExpression re(QStringLiteral(R"(^(\S+)(?:[ T](\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?)?$)"));
  const auto m = re.match(s);
  QDate d;
  QTime time(0, 0);
  if (m.hasMatch()) {
    const QString day = m.captured(1);
    // Ten characters with a hyphen after the fourth are read as ISO; other forms go to
    // txt::parseDate().
    d = day.size() == 10 && day[4] == '-' ? QDate::fromString(day, Qt::ISODate) : txt::parseDate(day);
    if (!m.captured(2).isEmpty()) time = QTime(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
  }
  // Text that did not match leaves d invalid, so it is refused here along with days such as
  // 2024-02-30 and hours such as 25.
  if (!d.isValid() || !time.isValid()) refuse(column);
  if (time == QTime(0, 0)) return d;
  return QDateTime(d, time);
}

// Booleans become the Italian words that toBoolean() reads back.
QString toText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: return txt::numberText(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    case QMetaType::QDate: return txt::formatDate(v.toDate());
    case QMetaType::QDateTime: return txt::formatDateTime(v.toDateTime());
    default: return v.toString();
  }
}

}  // namespace

QVariant convertForColumn(const QVariant& value, const ColumnType& t, const QString& column) {
  // A null of any type becomes a plain QVariant, whatever the column; notNull is not looked at
  // here.
  if (value.isNull()) return QVariant();
  switch (t.type) {
    case DataType::Empty:
    case DataType::LongVarBinary:
      return value;
    case DataType::Char:
    case DataType::VarWChar:
    case DataType::LongVarWChar: {
      if (value.typeId() == QMetaType::QString) {  // the usual case: no copy of the text
        checkSize(*static_cast<const QString*>(value.constData()), t, column);
        return value;
      }
      QString s = toText(value);
      checkSize(s, t, column);
      return s;
    }
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::UnsignedTinyInt:
    case DataType::BigInt:
      return toInteger(value, t, column);
    case DataType::Single:
    case DataType::Double:
    case DataType::Decimal:
      // Single and Decimal columns hold a double too, with no range check or narrowing.
      if (value.typeId() == QMetaType::Double) return value;
      return toNumber(value, column);
    case DataType::Currency:
      return txt::roundHalfAway(toNumber(value, column), 4);
    case DataType::Boolean:
      return toBoolean(value, column);
    case DataType::Date:
      return toDate(value, column);
  }
  // Each DataType returns above; without a default label the compiler can warn when a new one is
  // not handled.
  return value;
}

// The value is replaced once the conversion has succeeded, so a refusal leaves it as it was.
void conformToColumn(QVariant& value, const ColumnType& t, const QString& column) {
  if (value.isNull()) {
    value = QVariant();
    return;
  }
  if (value.typeId() == QMetaType::QString && t.isText()) {
    checkSize(*static_cast<const QString*>(value.constData()), t, column);
    return;
  }
  // Called for its refusal alone, the result being unused. An Int value takes the full path below,
  // which widens it to qlonglong.
  if (value.typeId() == QMetaType::LongLong && isInteger(t)) {
    checkedInteger(*static_cast<const qlonglong*>(value.constData()), t, column);
    return;
  }
  value = convertForColumn(value, t, column);
}

}  // namespace db
