/*
 * Fills the look-up lists of the course window from the decoding tables. The list functions supply
 * a query, its parameters and a way to make the text, and Leggi runs the query and builds the
 * entries. Lists that depend on the action take their condition from ChiaveAzione, joined where
 * needed with the typology condition, and Dove turns it into the WHERE clause while collecting the
 * parameters. MassimoAllievi follows the same path but reads a single value.
 */
#include "courses/voci_corso.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "shared/text_helpers.h"
#include "shared/value_helpers.h"

namespace {

const QString kDueSpazi = QStringLiteral("  ");

// Runs the query and makes one entry per row: the text from the first column(s), the data from
// `dato` (empty for none).
template <typename Testo>
QList<Voce> Leggi(db::Connection& c, const QString& sql, const QVariantList& parametri, Testo testo,
                  const QString& dato = QString()) {
  // The text function is called with the recordset on the current row and must not move it. A
  // query without rows gives an empty list. `dato` is looked up by name, so the query has to
  // select that column.
  db::Recordset rs(&c);
  rs.open(sql, parametri);
  QList<Voce> voci;
  for (; !rs.eof(); rs.moveNext()) voci.append({testo(rs), dato.isEmpty() ? QVariant() : rs.value(dato)});
  rs.close();
  return voci;
}

// "code  description" from the first two columns.
QString CodiceDescrizione(const db::Recordset& rs) {
  // Works by position: a query that uses it must select the code first and the description second.
  // Code "01" with description "Corsi" gives "01  Corsi".
  return NonNull_Str(rs.value(0)) + kDueSpazi + NonNull_Str(rs.value(1));
}

// The condition on the typology the window keeps as text: a code that is no number matches nothing.
db::Filter Tipologia(const QString& colonna, const QString& codTipologia) {
  // The flag separates a real 0 from a failed conversion: "12" gives a condition on 12, while ""
  // or "abc" gives the filter that matches nothing instead of a search for code 0.
  bool numero = false;
  const qint64 codice = codTipologia.toLongLong(&numero);
  return numero ? db::eq(colonna, codice) : db::Filter::none();
}

// Appends to `parametri` while it writes the clause, so it has to run before the query is opened,
// and its values must stay in the order of their placeholders.
QString Dove(const db::Filter& filtro, QVariantList& parametri) {
  return QStringLiteral(" WHERE ") + filtro.toSql(parametri);
}

// The coded rows of `tabella` for the action and typology, "code  description" with the
// description from the decoding table, in the order of the action and the code.
QList<Voce> VociAzioneTipologia(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia,
                                const QString& tabella, const QString& decodifica, const QString& codice,
                                const QString& descrizione) {
  QVariantList p;
  // The prefix is needed because both joined tables have a column named by `codice`; unqualified,
  // the name would be ambiguous.
  const QString t = tabella + QLatin1Char('.');
  const db::Filter filtro = azione.Filtro(tabella) && Tipologia(t + QStringLiteral("CodTipologia"), codTipologia);
  // For the recipients this reads SELECT AzioneDestin.CodDest, Destin.DesDest FROM AzioneDestin
  // INNER JOIN Destin ON AzioneDestin.CodDest = Destin.CodDest. The inner join leaves out rows
  // whose code has no description row. The condition is appended after arg() has run, so nothing
  // in it is taken for a place marker. Building the text in its own statement also fills p before
  // Leggi receives it.
  const QString sql = QStringLiteral("SELECT %1%2, %3.%4 FROM %5 INNER JOIN %3 ON %1%2 = %3.%2")
                          .arg(t, codice, decodifica, descrizione, tabella) +
                      Dove(filtro, p) +
                      QStringLiteral(" ORDER BY %1CodAsse, %1CodMisura, %1CodAzione, %1%2").arg(t, codice);
  return Leggi(c, sql, p, CodiceDescrizione);
}

}  // namespace

QList<Voce> VociAsse(db::Connection& c) {
  return Leggi(c, QStringLiteral("SELECT CodAsse, DesAsse FROM Asse ORDER BY CodAsse"), {}, CodiceDescrizione);
}

QList<Voce> VociMisura(db::Connection& c, const QString& codAsse) {
  return Leggi(c, QStringLiteral("SELECT CodMisura, DesMisura FROM Misura WHERE CodAsse = ? ORDER BY CodAsse, CodMisura"),
               {codAsse}, CodiceDescrizione);
}

QList<Voce> VociAzione(db::Connection& c, const QString& codAsse, const QString& codMisura) {
  // Both codes are needed in the condition, since an activity is looked up within its axis.
  return Leggi(c,
               QStringLiteral("SELECT CodAzione, DesAzione FROM Azione WHERE CodAsse = ? AND CodMisura = ?"
                              " ORDER BY CodAsse, CodMisura, CodAzione"),
               {codAsse, codMisura}, CodiceDescrizione);
}

QList<Voce> VociTipologia(db::Connection& c, const ChiaveAzione& azione) {
  QVariantList p;
  const QString sql = QStringLiteral("SELECT CodTipologia, DesTipologia FROM AzioneTipologia") + Dove(azione.Filtro(), p);
  // The text is column 1 alone; the code is still selected because Leggi reads it by name as the
  // item data.
  return Leggi(c, sql, p, [](const db::Recordset& rs) { return NonNull_Str(rs.value(1)); },
               QStringLiteral("CodTipologia"));
}

QList<Voce> VociDestinatari(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia) {
  return VociAzioneTipologia(c, azione, codTipologia, QStringLiteral("AzioneDestin"), QStringLiteral("Destin"),
                             QStringLiteral("CodDest"), QStringLiteral("DesDest"));
}

QString VoceCompoResp(const QString& codice, const QString& denominazione, const QString& tipo,
                      const QString& indirizzo) {
  const QString trattino = QStringLiteral(" - ");
  // Only the name is cut: one of 40 characters loses its last 5, a shorter one is not padded. Type
  // and address go in whole.
  return AllineaTesto(codice.trimmed(), 3, QStringLiteral("sx")) + trattino + denominazione.left(35) + trattino +
         tipo + trattino + indirizzo;
}

QList<Voce> VociCompoResp(db::Connection& c, const QString& grupOpe, qint64 operatore, int numDoma,
                          const QString& sede) {
  // Tells an occasional site from the others by its text: " 12 " is trimmed and becomes 12, while
  // a text that is no number returns an empty list before a query is run.
  bool numero = false;
  const qint64 sedeOcc = sede.trimmed().toLongLong(&numero);
  if (!numero) return {};
  // QryCompo repeats a component once per application of its operator: one application only.
  return Leggi(c,
               QStringLiteral("SELECT q.Componente, q.\"CorsiCompo.Denominazione\", q.TipoCompo, q.Indirizzo"
                              " FROM QryCompo q INNER JOIN CorsiSediOccUtil u ON u.Componente = q.Componente"
                              " AND u.Operatore = q.Operatore AND u.GrupOpe = q.GrupOpe"
                              " WHERE q.GrupOpe = ? AND q.Operatore = ? AND q.NumDoma = ? AND u.SedeOcc = ?"
                              " ORDER BY q.Componente"),
               {grupOpe, operatore, numDoma, sedeOcc},
               [](const db::Recordset& rs) {
                 // Reads by position, so the order of the SELECT must match the parameters of
                 // VoceCompoResp. The second column has a dot in its own name, which is why the
                 // query quotes it.
                 return VoceCompoResp(NonNull_Str(rs.value(0)), NonNull_Str(rs.value(1)), NonNull_Str(rs.value(2)),
                                      NonNull_Str(rs.value(3)));
               },
               QStringLiteral("Componente"));
}

QList<Voce> VociOrari(db::Connection& c) {
  return Leggi(c, QStringLiteral("SELECT CodOra, DesOra FROM Orari ORDER BY CodOra"), {}, CodiceDescrizione);
}

QList<Voce> VociScolarita(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia) {
  return VociAzioneTipologia(c, azione, codTipologia, QStringLiteral("AzioneScolari"), QStringLiteral("Scolari"),
                             QStringLiteral("CodScol"), QStringLiteral("DesScol"));
}

// The text is the year alone. A typology that is no number gives an empty list, through Tipologia.
QList<Voce> VociDurata(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia) {
  QVariantList p;
  const QString sql = QStringLiteral("SELECT ProgrAnno FROM IntervalloOreStage") +
                      Dove(azione.Filtro() && Tipologia(QStringLiteral("CodTipologia"), codTipologia), p);
  return Leggi(c, sql, p, [](const db::Recordset& rs) { return NonNull_Str(rs.value(0)); });
}

std::optional<double> MassimoAllievi(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia) {
  QVariantList p;
  const QString sql = QStringLiteral("SELECT MAX(ParC1) FROM MassimaliPar") +
                      Dove(azione.Filtro() && Tipologia(QStringLiteral("CodTipologia"), codTipologia), p);
  // MAX without grouping returns one row even when nothing matches, with NULL in it. The null test
  // turns that into "no value", so that it is not mistaken for a maximum of 0.
  const QVariant massimo = c.scalar(sql, p);
  if (massimo.isNull()) return std::nullopt;
  return massimo.toDouble();
}

QList<Voce> VociAmbitiTerr(db::Connection& c) {
  return Leggi(c, QStringLiteral("SELECT Codice, Descrizione FROM AmbitiTerr WHERE Codice <> 'OO' ORDER BY Codice"),
               {}, CodiceDescrizione);
}

QList<Voce> VociSettoriProd(db::Connection& c, const QString& ambito) {
  // The exclusion holds for the pair: sector '99' disappears from area 'OO' but stays in the list
  // of another area.
  return Leggi(c,
               QStringLiteral("SELECT Codice, Descrizione FROM SettoriProd WHERE AmbitoTerr = ?"
                              " AND NOT (AmbitoTerr = 'OO' AND Codice = '99') ORDER BY Codice"),
               {ambito}, CodiceDescrizione);
}
