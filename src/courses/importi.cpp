/*
 * Converts between the texts of the course boxes and their numbers: amounts, hours and
 * percentages. The Leggi functions report whether a text can be read, while the OZero and
 * whole-number forms turn an unreadable text into 0.
 */
#include "courses/importi.h"

#include <QRegularExpression>

#include "platform/text/italian.h"
#include "platform/text/rounding.h"

namespace {

// Whole digits, blanks and line breaks around them allowed; an empty box is 0.
bool LeggiCifre(const QString& testo, int& valore) {
  const QString t = testo.trimmed();
  valore = 0;
  if (t.isEmpty()) return true;
  // Nine digits give at most 999999999, which fits an int, so toInt cannot overflow.
  if (t.size() > 9) return false;
  for (QChar c : t)
    if (c < '0' || c > '9') return false;
  valore = t.toInt();
  return true;
}

// A text such as "12a" gives 0 just as an empty one does; use LeggiCifre to tell them apart.
int CifreOZero(const QString& testo) {
  int valore = 0;
  return LeggiCifre(testo, valore) ? valore : 0;
}

}  // namespace

bool LeggiImporto(const QString& testo, double& valore) {
  if (testo.trimmed() == QStringLiteral(",")) {
    valore = 0;
    return true;
  }
  return txt::parseNumber(testo, valore);
}

double ImportoOZero(const QString& testo) {
  double v = 0;
  return LeggiImporto(testo, v) ? v : 0;
}

double InteroOZero(const QString& testo) { return txt::roundHalfEven(ImportoOZero(testo)); }

bool LeggiIntero(const QString& testo, qint32& valore) {
  double v = 0;
  if (!LeggiImporto(testo, v)) return false;
  v = txt::roundHalfEven(v);
  // Tested after rounding and before the cast: 2147483647.5 rounds to 2147483648 and is refused.
  // Written as a negation, it also refuses NaN.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
  valore = static_cast<qint32>(v);
  return true;
}

bool LeggiOre(const QString& testo, int& ore) { return LeggiCifre(testo, ore); }
int OreIntere(const QString& testo) { return CifreOZero(testo); }
bool LeggiPercentuale(const QString& testo, int& percentuale) { return LeggiCifre(testo, percentuale); }
int PercentualeIntera(const QString& testo) { return CifreOZero(testo); }

QString TestoImporto(double valore) { return txt::formatNumber(valore, 2, true); }
QString TestoImportoInModifica(double valore) { return txt::formatNumber(valore, 2, false); }
QString TestoNumero(double valore) { return txt::numberText(valore); }

std::optional<QString> ImportoIncollato(const QString& testo) {
  // Needs at least one digit, and points only between full groups of three: "1.234,5" passes and
  // becomes "1234,5", while "1.23" and "," are refused.
  static const QRegularExpression forma(
      QStringLiteral("^(?=.*[0-9])(?:[1-9][0-9]{0,2}(?:\\.[0-9]{3})+|[0-9]*)(?:,[0-9]*)?$"));
  // Judged by its characters, never by a reading of its value: 400 digits are digits.
  if (!forma.match(testo).hasMatch()) return std::nullopt;
  return QString(testo).remove(QLatin1Char('.'));
}

QString FormattaImportoInModifica(const QString& testo) {
  double v = 0;
  return LeggiImporto(testo, v) ? TestoImportoInModifica(v) : testo;
}

QString FormattaImporto(const QString& testo) {
  // An empty box shows a formatted zero, while an unreadable text comes back as typed for the user
  // to correct.
  if (testo.trimmed().isEmpty()) return TestoImporto(0);
  double v = 0;
  return LeggiImporto(testo, v) ? TestoImporto(v) : testo;
}

QString SvuotaSeZero(const QString& testo) {
  double v = 0;
  return LeggiImporto(testo, v) && v == 0 ? QString() : testo;
}

// Only a truly empty text becomes "0"; blanks are left as they are.
QString ZeroSeVuoto(const QString& testo) { return testo.isEmpty() ? QStringLiteral("0") : testo; }
