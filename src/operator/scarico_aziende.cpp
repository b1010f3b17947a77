/*
 * Turns the chosen list items into the form body of the company request. Each item is split and
 * checked first, and one bad item refuses the whole list before anything is built. Neighbouring
 * codes are then merged into ranges, and the single entries are placed before the ranges whatever
 * their place in the list. The two globals are only defined here; other code sets them.
 */
#include "operator/scarico_aziende.h"

#include "platform/net/form_body.h"
#include "shared/text_helpers.h"

QString gSceltaAggiornamento;
QString gParametriScarico;

QString TestoSceltaAggiornamento(SceltaAggiornamento scelta) {
  switch (scelta) {
    case SceltaAggiornamento::Aggiornamento: return QStringLiteral("aggiornamento");
    case SceltaAggiornamento::Aziende: return QStringLiteral("aziende");
    case SceltaAggiornamento::Annulla: break;
  }
  return QStringLiteral("annulla");
}

std::optional<QString> GruppoAzienda(const QString& testo) {
  const QString g = TrimSpazi(testo);
  if (g.size() != 1 || g[0] < QLatin1Char('A') || g[0] > QLatin1Char('Z')) return std::nullopt;
  return g;
}

std::optional<QString> CodiceAzienda(const QString& testo) {
  const QString c = TrimSpazi(testo);
  // Leading zeros count towards the five characters, so "000123" is refused; the limit also keeps
  // toInt below from overflowing.
  if (c.isEmpty() || c.size() > 5) return std::nullopt;
  for (QChar ch : c)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
  return QString::number(c.toInt());
}

namespace {

struct Azienda {
  QString gruppo;
  int codice = 0;
};

std::optional<Azienda> LeggiVoce(const QString& voce) {
  const auto g = GruppoAzienda(voce.left(1));
  const auto c = CodiceAzienda(TestoDopoTrattino(voce));
  // Between the group letter and the code an item must hold exactly six blanks, a dash and a
  // blank.
  if (!g || !c || voce.mid(1, 8) != QLatin1String("      - ")) return std::nullopt;
  return Azienda{*g, c->toInt()};
}

}  // namespace

CorpoScarico ComponiCorpoScarico(const QStringList& voci) {
  CorpoScarico out;
  std::vector<Azienda> aziende;
  for (const QString& voce : voci) {
    const auto a = LeggiVoce(voce);
    if (!a) {
      out.valida = false;
      return out;
    }
    aziende.push_back(*a);
  }
  net::FormFields singole, range;
  std::optional<size_t> inizio;
  for (size_t i = 0; i < aziende.size(); ++i) {
    const Azienda& a = aziende[i];
    // Only the next item is looked at, so a run needs its codes side by side and ascending. A 3, A
    // 4, A 5, A 9 give the range 3 to 5 and the single 9; a repeated code breaks a run.
    const bool continua = i + 1 < aziende.size() && aziende[i + 1].gruppo == a.gruppo &&
                          aziende[i + 1].codice == a.codice + 1;
    if (continua) {
      if (!inizio) inizio = i;
      continue;
    }
    if (inizio) {
      range << qMakePair(QStringLiteral("grda"), a.gruppo)
            << qMakePair(QStringLiteral("da"), QString::number(aziende[*inizio].codice))
            << qMakePair(QStringLiteral("a"), QString::number(a.codice));
      ++out.range;
      inizio.reset();
    } else {
      singole << qMakePair(QStringLiteral("g"), a.gruppo) << qMakePair(QStringLiteral("c"), QString::number(a.codice));
      ++out.singole;
    }
  }
  out.corpo = QString::fromLatin1(net::formBody(singole + range));
  return out;
}
