#include "transmission/testo_non_trasmissibile.h"

#include <algorithm>
#include <utility>

#include <QStringList>

#include "platform/db/row_reader.h"
#include "platform/text/cp1252.h"
#include "transmission/file_trasmissione.h"

QString DoveRiga(const db::RowReader& r) {
  QStringList dove;
  for (QStringView sede : {u"SedeInteressata", u"CorsiSediOccUtil.SedeOcc", u"Componente"}) {
    if (const int i = r.fieldIndex(sede); i >= 0) {
      dove << QStringLiteral("sede ") + Campo(r.value(i));
      break;
    }
  }
  if (const int i = r.fieldIndex(u"Corso"); i >= 0) dove << QStringLiteral("corso ") + Campo(r.value(i));
  if (const int i = r.fieldIndex(u"Accorp"); i >= 0) {
    const QString accorp = Campo(r.value(i));
    if (!accorp.isEmpty() && accorp != QLatin1String("0")) dove << QStringLiteral("accorpato ") + accorp;
  }
  return dove.join(QStringLiteral(", "));
}

namespace {

// What the record holds, as the message names it.
QString DatiDelRecord(const QString& lettera) {
  static const std::pair<const char*, const char*> kRecord[] = {
      {"A", "dell'operatore"}, {"B", "della sede legale"}, {"C", "della sede"}, {"E", "del corso"},
      {"F", "del preventivo del corso"}, {"I", "della delega del corso"}, {"P", "del partner"},
      {"Q", "della sottovoce di spesa"}, {"T", "del componente ATS"}, {"L", "del laboratorio"},
      {"M", "delle ore della sede"},
  };
  for (const auto& [record, dati] : kRecord)
    if (lettera == QLatin1String(record)) return QString::fromUtf8(dati);
  return QStringLiteral("del record");
}

// A long text shown around its character at posizione: kLato characters each side, "..." where it
// is cut. Nothing before the character is outside the basic plane; after it, the cut never splits
// a surrogate pair.
QString Estratto(const QString& testo, qsizetype posizione) {
  constexpr qsizetype kLato = 30;
  if (testo.size() <= 80) return testo;
  const qsizetype inizio = std::max<qsizetype>(0, posizione - kLato);
  qsizetype fine = std::min(testo.size(), std::max<qsizetype>(posizione, 0) + 1 + kLato);
  if (fine < testo.size() && testo[fine].isLowSurrogate()) ++fine;
  return (inizio > 0 ? QStringLiteral("...") : QString()) + testo.mid(inizio, fine - inizio) +
         (fine < testo.size() ? QStringLiteral("...") : QString());
}

// A character the user would not see between quotes is named by its code: controls, format and
// unassigned codes, surrogates and private use, blanks other than the space, marks that would sit on
// the quote, and the fillers that draw nothing.
bool Invisibile(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing: return true;
    case QChar::Separator_Space: return c != u' ';
    default: return c == 0x115F || c == 0x1160 || c == 0x2800 || c == 0x3164 || c == 0xFFA0;
  }
}

// The character at posizione as the message names it: "Ω" in quotes, U+200B for one unseen.
QString NomeCarattere(const QString& testo, qsizetype posizione) {
  const bool coppia = testo[posizione].isHighSurrogate() && posizione + 1 < testo.size() &&
                      testo[posizione + 1].isLowSurrogate();
  const char32_t c = coppia ? QChar::surrogateToUcs4(testo[posizione], testo[posizione + 1])
                            : testo[posizione].unicode();
  if (Invisibile(c)) return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
  return u'"' + testo.mid(posizione, coppia ? 2 : 1) + u'"';
}

}  // namespace

QString TestoAnomalia(const TestoNonTrasmissibile& t) {
  const qsizetype posizione = txt::firstOutside1252(t.testo);
  const QString carattere = posizione >= 0 ? QStringLiteral("il carattere ") + NomeCarattere(t.testo, posizione)
                                           : QStringLiteral("un carattere");
  return QStringLiteral("ANOMALIA: il campo ") + t.campo + u' ' + DatiDelRecord(t.record) +
         QStringLiteral(" (record ") + t.record + (t.dove.isEmpty() ? QString() : QStringLiteral(", ") + t.dove) +
         QStringLiteral(") contiene ") + carattere + QStringLiteral(", che non può essere trasmesso:\r\n") +
         Estratto(t.testo, posizione) +
         QStringLiteral("\r\nCorreggere il dato e ripetere l'operazione. Impossibile continuare");
}
