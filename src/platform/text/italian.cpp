#include "platform/text/italian.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/text/rounding.h"

namespace txt {

const QLocale& italian() {
  static const QLocale locale(QLocale::Italian, QLocale::Italy);
  return locale;
}

bool parseNumber(const QString& text, double& value) {
  static const QRegularExpression form(
      QStringLiteral("^([+-]?)([0-9.]*)(?:,([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
  const QString t = text.trimmed();
  const QRegularExpressionMatch m = form.match(t);
  if (!m.hasMatch()) return false;
  QString whole = m.captured(2);
  // Points are dropped wherever they stand, so "1.2.3,5" reads as 123.5.
  whole.remove('.');
  const QString decimals = m.captured(3);
  // The pattern accepts empty digit groups, so "", "-", "," and "E5" get this far and are refused
  // here.
  if (whole.isEmpty() && decimals.isEmpty()) return false;
  QString c = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole);
  if (!decimals.isEmpty()) c += '.' + decimals;
  if (m.capturedLength(4)) c += 'e' + m.captured(4);
  bool ok = false;
  const double v = c.toDouble(&ok);
  // "1E999" overflows and is refused; value keeps what the caller had in it.
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool isNumberText(const QString& text) {
  double v;
  return parseNumber(text, v);
}

QString numberText(double value) {
  // Negative zero compares equal to 0 too, so it never comes out as "-0".
  if (value == 0) return QStringLiteral("0");
  QString s = QString::number(value, 'g', 15);
  if (s.contains('e')) {
    // The platform writes large and tiny numbers as "1,5E+20".
    const qsizetype e = s.indexOf('e');
    QString mant = s.left(e), exp = s.mid(e + 1);
    // The exponent loses its padding but keeps a sign: "1.5e-07" ends as "1,5E-7".
    const QChar sign = exp.startsWith('-') ? QChar('-') : QChar('+');
    if (exp.startsWith('-') || exp.startsWith('+')) exp.remove(0, 1);
    while (exp.size() > 1 && exp.startsWith('0')) exp.remove(0, 1);
    s = mant + 'E' + sign + exp;
  }
  s.replace('.', ',');
  return s;
}

QString formatNumber(double value, int decimals, bool thousands) {
  // A copy, since the options set next must not reach the shared locale.
  QLocale loc = italian();
  loc.setNumberOptions(thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
  // Adding 0 turns a negative zero (-0,001 rounded) into 0, which is written without a sign.
  return loc.toString(roundHalfAway(value, decimals) + 0.0, 'f', decimals);
}

QDate parseDate(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral("^([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{2}|[0-9]{4})$"));
  const QRegularExpressionMatch m = form.match(text.trimmed());
  if (!m.hasMatch()) return QDate();
  int year = m.captured(3).toInt();
  // The length of the text decides, not its value: "29" is 2029 and "30" is 1930, but "0029" stays
  // year 29.
  if (m.capturedLength(3) == 2) year += year < 30 ? 2000 : 1900;
  return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

QString formatDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString formatDateTime(const QDateTime& moment) {
  return moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace txt
