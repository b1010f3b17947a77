#pragma once
// Numbers and dates as the program reads and writes them under Italian settings, whatever the
// machine's locale: decimal comma, thousands point, dd/mm/yyyy.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace txt {

const QLocale& italian();

// Blanks around, an optional sign, digits with thousands points anywhere among them, a decimal
// comma, an optional exponent ("1.234,5", "-3", ",5", "1E3"). False when the text is no number.
bool parseNumber(const QString& text, double& value);
bool isNumberText(const QString& text);

// A number as the platform writes it in text: up to 15 significant digits, decimal comma, no
// thousands points ("1234,5", "-0,25", "7").
QString numberText(double value);
// Fixed decimals, with thousands points when asked: (1234.5, 2) gives "1.234,50". As the platform's
// Format, a half goes away from zero (0,125 gives "0,13") and nothing rounded to zero has a sign.
QString formatNumber(double value, int decimals, bool thousands = true);

// dd/mm/yyyy; one-digit day and month, "-" or "." for "/" and two-digit years (00-29 are
// 2000-2029) are accepted too. An invalid date gives a null QDate.
QDate parseDate(const QString& text);
QString formatDate(const QDate& date);            // dd/mm/yyyy
QString formatDateTime(const QDateTime& moment);  // dd/mm/yyyy hh:mm:ss

}  // namespace txt
