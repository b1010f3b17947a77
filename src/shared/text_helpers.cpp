/*
 * Builds small text results without changing the arguments; trimming and padding are the base that
 * several other routines build on. Tabs and line ends survive trimming. Where nothing has to
 * change, some routines hand back the text itself, which QString shares without copying.
 * UnisciPrefisso alone catches errors and shows them to the user.
 */
#include "shared/text_helpers.h"

#include <QStringList>
#include <algorithm>
#include <exception>

#include "platform/runtime_error.h"
#include "platform/text/marks.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"

namespace {

// The view only narrows and still points into the caller's text, so it must not outlive it. The
// empty test comes before front and back, which need at least one character: a text of blanks
// alone ends as an empty view.
template <typename Vista>
Vista SenzaSpaziAiLati(Vista testo) {
  while (!testo.isEmpty() && testo.front() == ' ') testo = testo.sliced(1);
  while (!testo.isEmpty() && testo.back() == ' ') testo.chop(1);
  return testo;
}

}  // namespace

QStringView VistaSenzaSpazi(QStringView testo) { return SenzaSpaziAiLati(testo); }
QByteArrayView VistaSenzaSpazi(QByteArrayView testo) { return SenzaSpaziAiLati(testo); }

QString TrimSpazi(const QString& testo) {
  const QStringView v = VistaSenzaSpazi(testo);
  return v.size() == testo.size() ? testo : v.toString();
}

QString AllineaTesto(const QString& testo, int larghezza, const QString& allineamento) {
  // "AB" at width 5 gives 3 blanks; a longer text would give a negative count, held at 0.
  const qsizetype blanks = qMax<qsizetype>(0, larghezza - testo.size());
  if (allineamento == QLatin1String("dx")) return QString(blanks, ' ') + testo;
  if (allineamento == QLatin1String("sx")) return testo + QString(blanks, ' ');
  return QString();
}

QString SegnoTroncamento(const QString& testo, int n) {
  return testo.size() > n ? QStringLiteral(".") : QStringLiteral(" ");
}

QString RiempiSpazi(const QVariant& valore, int larghezza) {
  return AllungaStringa(txt::valueText(valore), larghezza);
}

QString RaddoppiaApiciStr(const QString& testo) {
  QString s = testo;
  return s.replace('\'', QStringLiteral("''"));
}

QString RaddoppiaApici(const QVariant& valore) { return RaddoppiaApiciStr(txt::valueText(valore)); }

QString AllungaStringa(const QString& testo, int larghezza) {
  return QString(qMax<qsizetype>(0, larghezza - testo.size()), ' ') + testo;
}

QString TestoDopoTrattino(const QVariant& valore) {
  const QString testo = txt::valueText(valore);
  if (testo.isEmpty()) return QString();
  // Without a dash the search gives 0, so the text from its second character is taken.
  const qsizetype trattino = testo.indexOf('-') + 1;  // 1-based position, 0 when none
  // "MI - Milano" has its dash at position 4, so mid(5) starts at the second "M" and gives
  // "Milano".
  return TrimSpazi(testo.mid(trattino + 1));
}

int ContaOccorrenze(const QString& testo, const QString& cercato, bool maiuscMinusc) {
  // An empty cercato would match without advancing pos, and the loop would never end.
  if (cercato.isEmpty()) return 0;
  const Qt::CaseSensitivity cs = maiuscMinusc ? Qt::CaseSensitive : Qt::CaseInsensitive;
  int conta = 0;
  qsizetype pos = 0;
  while ((pos = testo.indexOf(cercato, pos, cs)) >= 0) {
    ++conta;
    // Jumps past the whole match: "AA" in "AAAA" is met at 0 and 2, which counts 2.
    pos += cercato.size();
  }
  return conta;
}

int ContaOccorrenzeAnsi(QByteArrayView testo, QByteArrayView cercato, bool maiuscMinusc) {
  return txt::countMark(testo, {cercato, maiuscMinusc});
}

QString EstraiParte(const QString& testo, const QString& separatore, int n) {
  if (testo.isEmpty() || n < 0) return QString();
  // Empty pieces keep their number: "A;;C" split at ";" has "C" as piece 2. An empty separator
  // makes the whole text piece 0.
  const QStringList parti = separatore.isEmpty() ? QStringList{testo} : testo.split(separatore);
  return n < parti.size() ? TrimSpazi(parti[n]) : QString();
}

QString SostituisciTesto(const QString& testo, const QString& cercato, const QString& sostituto) {
  if (testo.isEmpty()) return QString();
  if (cercato.isEmpty() || !testo.contains(cercato)) return testo;
  QString s = testo;
  return s.replace(cercato, sostituto);
}

QString SoloCifre(const QString& testo) {
  const auto cifra = [](QChar c) { return c >= '0' && c <= '9'; };
  // Mostly digits already: the text itself, with no copy.
  if (!testo.isEmpty() && std::all_of(testo.begin(), testo.end(), cifra)) return testo;
  QString cifre;
  for (const QChar c : testo)
    if (cifra(c)) cifre += c;
  return cifre;
}

QString UnisciPrefisso(const QString& prefisso, const QString& numero, int lunghezzaMax) {
  QString risultato;
  try {
    const QString pre = SoloCifre(prefisso);
    const QString num = SoloCifre(numero);
    // Set before the join, so the bare digits are returned when the join is too long or fails.
    risultato = num;
    if (pre.isEmpty() || num.startsWith(pre)) return risultato;
    const QString unito = pre + num;
    // "02" and "12-34567" give "021234567", 9 digits: a limit of 10 returns it, while a limit of 8
    // returns "1234567".
    if (unito.size() <= lunghezzaMax) risultato = unito;
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore in General.UnisciPrefisso - %1 - %2").arg(e.number()).arg(e.description()),
               ui::vbCritical, gTitoloProgramma);
  } catch (const std::exception& e) {
    ui::MsgBox(QStringLiteral("Errore in General.UnisciPrefisso - 0 - %1").arg(QString::fromUtf8(e.what())),
               ui::vbCritical, gTitoloProgramma);
  }
  return risultato;
}
