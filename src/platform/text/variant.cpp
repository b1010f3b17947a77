/*
 * Tells Empty from Null in a QVariant, then converts by stored type: valueNumber() gives a double
 * and valueText() a string, with text parsing and the formatting of doubles and dates left to the
 * Italian helpers.
 */
#include "platform/text/variant.h"

#include <QDate>
#include <QDateTime>

#include "platform/text/italian.h"

namespace txt {

QVariant nullValue() { return QVariant::fromValue(nullptr); }

// QVariant::isNull() is also true for an invalid variant, so validity is tested first to keep
// Empty out.
bool isNull(const QVariant& v) { return v.isValid() && v.isNull(); }

bool isEmptyValue(const QVariant& v) { return !v.isValid(); }

bool valueNumber(const QVariant& v, double& out) {
  if (!v.isValid()) {
    out = 0;
    return true;
  }
  if (v.isNull()) return false;
  switch (v.typeId()) {
    case QMetaType::QString:
      return parseNumber(v.toString(), out);
    // Refused by type, because the default branch would let Qt read a byte array of digits as a
    // number.
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
      return false;
    case QMetaType::Bool:
      out = v.toBool() ? -1 : 0;
      return true;
    default: {
      bool ok = false;
      out = v.toDouble(&ok);
      return ok;
    }
  }
}

bool isNumeric(const QVariant& v) {
  double d;
  return valueNumber(v, d);
}

QString valueText(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QString();
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
      return numberText(v.toDouble());
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
      return formatDate(v.toDate());
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      return dt.time() == QTime(0, 0) ? formatDate(dt.date()) : formatDateTime(dt);
    }
    default:
      return v.toString();
  }
}

}  // namespace txt
