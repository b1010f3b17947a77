/*
 * Reads and writes the check-box answers in ValoriChk. Riga builds the one condition that both the
 * lookup and the update use, so they address the same row. SalvaRisposte runs over a list inside
 * one transaction, while CaricaChk takes the shown course's key and sets each tagged box from its
 * stored answer.
 */
#include "courses/risposte_chk.h"

#include "courses/errori_corso.h"
#include "courses/operazioni_corsi.h"
#include "platform/db/connection.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

// The answer's row: the course key without the application, the province and the characteristic.
db::Filter Riga(const ChiaveCorso& corso, const QString& prov, const QString& tag) {
  // A tag that reads as a whole number is compared as a number, so " 12 " looks for ID 12; other
  // tags are compared as text, untrimmed.
  bool numero = false;
  const int id = tag.trimmed().toInt(&numero);
  return db::eq(QStringLiteral("GrupOpe"), corso.grupOpe) && db::eq(QStringLiteral("Operatore"), corso.operatore) &&
         db::eq(QStringLiteral("SedeInteressata"), corso.sede) && db::eq(QStringLiteral("Corso"), corso.corso) &&
         db::eq(QStringLiteral("Accorp"), corso.accorp) && db::eq(QStringLiteral("Prov"), prov) &&
         db::eq(QStringLiteral("ID"), numero ? QVariant(id) : QVariant(tag));
}

}  // namespace

std::optional<bool> RispostaMemorizzata(db::Connection& c, const ChiaveCorso& corso, const QString& prov,
                                        const QString& tag) {
  QVariantList p;
  const QVariant valore =
      c.scalar(QStringLiteral("SELECT Valore FROM ValoriChk WHERE ") + Riga(corso, prov, tag).toSql(p), p);
  // No row is kept apart from a stored 0, so a caller can tell "never answered" from "no".
  if (!valore.isValid()) return std::nullopt;
  return valore.toInt() != 0;
}

void SalvaRisposte(db::Connection& c, const ChiaveCorso& corso, const QString& prov, const QList<RispostaChk>& risposte) {
  if (risposte.isEmpty()) return;
  db::Transaction t(c);
  for (const RispostaChk& r : risposte) {
    if (r.tag.isEmpty()) continue;
    // Only 1 counts as ticked; the grey state 2 is stored as 0.
    const int valore = r.valore == 1 ? 1 : 0;
    // The new value goes in first because its placeholder comes before those Riga appends.
    QVariantList p{valore};
    // A new course may take a number whose rows a deleted course left: update or add, never twice.
    if (c.execute(QStringLiteral("UPDATE ValoriChk SET Valore = ? WHERE ") + Riga(corso, prov, r.tag).toSql(p), p) > 0)
      continue;
    c.execute(QStringLiteral("INSERT INTO ValoriChk (GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Prov, ID, "
                             "Valore) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {corso.grupOpe, corso.operatore, corso.sede, corso.corso, corso.accorp, prov, r.tag.trimmed(), valore});
  }
  t.commit();
}

void CaricaChk(OperazioniCorsi& finestra) {
  EseguiConAnomalia(finestra, QStringLiteral("CaricaChk"), CancellaAnomalia::CorsoEAccorp, [&] {
    const CourseValues v = finestra.Valori();
    const ChiaveCorso corso = ChiaveCorso::Mostrato(v);
    for (const RispostaChk& r : v.questionario) {
      if (r.tag.isEmpty()) continue;
      finestra.ImpostaRisposta(r.tag, RispostaMemorizzata(CorsiDB, corso, gProv, r.tag).value_or(false) ? 1 : 0);
    }
  });
}
