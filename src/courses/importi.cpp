#include "courses/importi.h"

#include "platform/text/italian.h"
#include "platform/text/rounding.h"

namespace {

bool Spazio(QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Cifra(const QString& t, qsizetype i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; }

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
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
  valore = static_cast<qint32>(v);
  return true;
}

double NumeroIniziale(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && Spazio(testo[i])) ++i;
  const qsizetype inizio = i;
  if (i < testo.size() && (testo[i] == '+' || testo[i] == '-')) ++i;
  const qsizetype cifre = i;
  while (Cifra(testo, i)) ++i;
  if (i < testo.size() && testo[i] == '.') {
    ++i;
    while (Cifra(testo, i)) ++i;
  }
  // A lone sign or point is no number.
  if (i - cifre == 0 || (i - cifre == 1 && testo[cifre] == '.')) return 0;
  qsizetype fine = i;
  if (i < testo.size() && (testo[i] == 'e' || testo[i] == 'E')) {
    qsizetype j = i + 1;
    if (j < testo.size() && (testo[j] == '+' || testo[j] == '-')) ++j;
    if (Cifra(testo, j)) {
      while (Cifra(testo, j)) ++j;
      fine = j;
    }
  }
  bool ok = false;
  const double v = testo.mid(inizio, fine - inizio).toDouble(&ok);
  return ok ? v : 0;
}

bool LeggiOre(const QString& testo, int& ore) {
  const QString t = testo.trimmed();
  ore = 0;
  if (t.isEmpty()) return true;
  if (t.size() > 9) return false;
  for (QChar c : t)
    if (c < '0' || c > '9') return false;
  ore = t.toInt();
  return true;
}

int OreIntere(const QString& testo) {
  int ore = 0;
  return LeggiOre(testo, ore) ? ore : 0;
}

QString TestoImporto(double valore) { return txt::formatNumber(valore, 2, true); }
QString TestoImportoInModifica(double valore) { return txt::formatNumber(valore, 2, false); }
QString TestoNumero(double valore) { return txt::numberText(valore); }

QString FormattaImportoInModifica(const QString& testo) {
  double v = 0;
  return LeggiImporto(testo, v) ? TestoImportoInModifica(v) : testo;
}

QString FormattaImporto(const QString& testo) {
  if (testo.trimmed().isEmpty()) return TestoImporto(0);
  double v = 0;
  return LeggiImporto(testo, v) ? TestoImporto(v) : testo;
}

QString SvuotaSeZero(const QString& testo) {
  double v = 0;
  return LeggiImporto(testo, v) && v == 0 ? QString() : testo;
}

QString ZeroSeVuoto(const QString& testo) { return testo.isEmpty() ? QStringLiteral("0") : testo; }
