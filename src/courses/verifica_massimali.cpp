/*
 * Compares the expense estimate of a course with the ceilings stored in the database. Controlla
 * reads each box as a number, fetches the matching ceiling row through Massimali and throws at the
 * first rule that fails; VerificaMassimali turns that exception into the returned Rifiuto.
 * Massimali builds the condition on action and typology once and adds the cost centre and expense,
 * or the year, for each look-up. The training and tutoring rows are fetched once and serve both
 * the rate and the hours checks.
 */
#include "courses/verifica_massimali.h"

#include "courses/importi.h"
#include "courses/valori_corso.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/italian.h"
#include "shared/value_helpers.h"

namespace {

// Takes the expense field instead of a control name; ControlloSpesa supplies the name, and the tab
// is fixed to the expenses one.
[[noreturn]] void Rifiuta(const QString& messaggio, Campo fuoco) {
  throw CorsoRifiutato({messaggio, ui::vbCritical, QStringLiteral("Verifica dati"), ControlloSpesa(fuoco), kSchedaSpese});
}

// Ceilings quoted in messages: "####0.00" and "#,###0.00"; a ceiling without a value quotes nothing.
QString Semplice(const QVariant& v) { return v.isNull() ? QString() : txt::formatNumber(v.toDouble(), 2, false); }
QString Raggruppato(const QVariant& v) { return v.isNull() ? QString() : txt::formatNumber(v.toDouble(), 2, true); }

// A ceiling row: the first one of the action, typology and one-year duration, in stored order.
class Massimali {
 public:
  // The condition shared by the look-ups. A typology text that is no number becomes 0 here, so the
  // search is then made for typology 0.
  Massimali(db::Connection& c, const CourseValues& v, const StatoCorsi& s)
      : c_(c),
        base_(db::eq(QStringLiteral("CodAsse"), CodiceVoce(v.cmbAsse)) &&
              db::eq(QStringLiteral("CodMisura"), CodiceVoce(v.cmbMisura)) &&
              db::eq(QStringLiteral("CodAzione"), CodiceVoce(v.cmbAzione)) &&
              db::eq(QStringLiteral("CodTipologia"), s.CodTipologiaScelta.trimmed().toLongLong()) &&
              db::eq(QStringLiteral("DurataTotIter"), 1)) {}

  // The MassimaliPar row of a cost centre and expense; a missing row refuses the course.
  QVariantMap Parametri(int centro, int spesa, Campo fuoco) {
    return Riga(QStringLiteral("MassimaliPar"),
                base_ && db::eq(QStringLiteral("CodCentro"), centro) && db::eq(QStringLiteral("CodSpesa"), spesa), fuoco);
  }
  // The ceilings of the first year only: ProgrAnno is fixed to 1.
  QVariantMap Annualita(Campo fuoco) {
    return Riga(QStringLiteral("AzioneMassimali"), base_ && db::eq(QStringLiteral("ProgrAnno"), 1), fuoco);
  }

 private:
  // Copies the row into a map keyed by column name, so the values remain usable after the
  // recordset is gone.
  QVariantMap Riga(const QString& tabella, const db::Filter& filtro, Campo fuoco) {
    QVariantList p;
    db::Recordset rs(&c_);
    // The table name goes into the SQL text because a parameter cannot stand for one; the callers
    // pass fixed names. The values of the filter travel in p.
    rs.open(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid LIMIT 1").arg(tabella, filtro.toSql(p)), p);
    // Stops here rather than returning an empty map, whose missing ceilings would fail later with
    // a message that quotes no amount and does not name the table.
    if (rs.eof())
      Rifiuta(QStringLiteral("Massimali non trovati (%1) per l'azione e la tipologia scelte.").arg(tabella), fuoco);
    QVariantMap riga;
    for (int i = 0; i < rs.fieldCount(); ++i) riga.insert(rs.field(i).name, rs.value(i));
    return riga;
  }

  // Not owned: the connection must outlive this object.
  db::Connection& c_;
  db::Filter base_;
};

// Passes the control name along with the text, so that an amount that does not read is refused
// with the focus on its own box.
double Importo(const CourseValues& v, Campo campo) { return ImportoDi(v.spese.Testo(campo), ControlloSpesa(campo)); }
int Percentuale(const CourseValues& v, Campo campo) {
  return PercentualeDi(v.spese.Testo(campo), ControlloSpesa(campo));
}
int Ore(const CourseValues& v, Campo campo) { return OreDi(v.spese.Testo(campo), ControlloSpesa(campo)); }

// value <= ceiling; an empty ceiling never passes.
bool NonOltre(double valore, const QVariant& massimo) { return !massimo.isNull() && valore <= massimo.toDouble(); }

// In each block that fetches a row the box is read first, so an unreadable amount is reported
// before a missing ceiling. Limits are inclusive throughout.
void Controlla(db::Connection& c, const CourseValues& v, const StatoCorsi& s) {
  Massimali massimali(c, v, s);
  const double p221 = Importo(v, Campo::Param221);
  const QVariantMap formazione = massimali.Parametri(2, 21, Campo::Param221);
  // Written as a negated NonOltre instead of a plain "greater than" so that a null ceiling refuses
  // as well. With a ceiling of 100, 100 passes and 100.01 does not.
  if (!NonOltre(p221, formazione.value(QStringLiteral("ParA1"))))
    Rifiuta(QStringLiteral("Il parametro 'A1' delle spese FORMAZIONE SPECIALISTICA  non deve superare i %1 euro.")
                .arg(Semplice(formazione.value(QStringLiteral("ParA1")))),
            Campo::Param221);

  const double p75 = Importo(v, Campo::Param75);
  const QVariantMap tutoring = massimali.Parametri(7, 5, Campo::Param75);
  // The tutoring rate is the one amount that must also be above zero; the test comes after the row
  // look-up, so a missing row is reported first.
  if (!(p75 > 0))
    Rifiuta(QStringLiteral("Il parametro 'A1' delle spese TUTORING INDIVIDUALIZZATO  deve essere maggiore di 0 euro."),
            Campo::Param75);
  if (!NonOltre(p75, tutoring.value(QStringLiteral("ParA1"))))
    Rifiuta(QStringLiteral("Il parametro 'A1' delle spese TUTORING INDIVIDUALIZZATO  non deve superare i %1 euro.")
                .arg(Semplice(tutoring.value(QStringLiteral("ParA1")))),
            Campo::Param75);

  // Whole percentages, as the split counted them; one with a fraction ("9,6") is refused.
  qint64 somma = 0;
  // Integer addition keeps the comparison with 100 exact: 10 + 50 + 20 + 0 + 20 passes, while 33 +
  // 33 + 33 + 0 + 0 gives 99 and is refused.
  for (Campo p : {Campo::P70, Campo::P71, Campo::P72, Campo::P73, Campo::P74}) somma += Percentuale(v, p);
  if (somma != 100) Rifiuta(QStringLiteral("Il totale del dettaglio delle spese deve dare 100% "), Campo::P70);
  // Checked once the sum is known to be 100. Exactly 50 for P71 and exactly 20 for P74 are
  // accepted.
  if (!(Percentuale(v, Campo::P71) >= 50))
    Rifiuta(QStringLiteral("Le spese di realizzazione devono essere maggiori o uguali al 50% "), Campo::P71);
  if (!(Percentuale(v, Campo::P74) <= 20))
    Rifiuta(QStringLiteral("Le spese dei costi indiretti di funzionamento non devono superare il 20% "), Campo::P74);

  // Hours as the estimate counted them; a box it counted as none ("13,5") is refused.
  const QVariant maxOre = formazione.value(QStringLiteral("MaxOre"));
  if (!NonOltre(Ore(v, Campo::NumOre221), maxOre))
    Rifiuta(QStringLiteral("Il numero di ore della spesa 'FORMAZIONE SPECIALISTICA' non devono superare il parametro "
                           "(%1) a livello di progetto")
                .arg(NonNull_Str(maxOre)),
            Campo::NumOre221);
  const QVariant minOre = tutoring.value(QStringLiteral("MinOre"));
  // A minimum this time, so NonOltre does not fit and the null case is tested by hand: without a
  // stored minimum the course is refused. Hours equal to the minimum pass.
  if (minOre.isNull() || Ore(v, Campo::NumOre75) < minOre.toDouble())
    Rifiuta(QStringLiteral("Il numero di ore della spesa 'TUTORING INDIVIDUALIZZATO' devono essere minimo (%1) a "
                           "livello di progetto")
                .arg(NonNull_Str(minOre)),
            Campo::NumOre75);

  const double p202 = Importo(v, Campo::Param202);
  // A third MassimaliPar row, whose limit is in ParB and not in ParA1 as for the two rates above.
  const QVariant parB = massimali.Parametri(20, 2, Campo::Param202).value(QStringLiteral("ParB"));
  if (!NonOltre(p202, parB))
    Rifiuta(QStringLiteral("Il parametro SPESE di PREPARAZIONE  non deve superare i %1 euro.").arg(Semplice(parB)),
            Campo::Param202);

  // The control name is written out here instead of coming from ControlloSpesa, so a total that
  // does not read points to that label.
  const double totale = ImportoDi(v.spese.Testo(Campo::TotAnno), QStringLiteral("lblTotAnno(0)"));
  const QVariant annuo = massimali.Annualita(Campo::P74).value(QStringLiteral("SpesaAnnMax"));
  if (!NonOltre(totale, annuo))
    Rifiuta(QStringLiteral("Il totale di spesa della corrente annualità deve essere al massimo di Euro %1")
                .arg(Raggruppato(annuo)),
            Campo::P74);
  // A second limit on the same amount, besides ParB: with a total of 10000 the share is 2000, so
  // 2000 passes and 2000.01 is refused. With a total of 0 an amount above 0 fails.
  if (totale * 0.2 < p202)
    Rifiuta(QStringLiteral("Le SPESE di PREPARAZIONE  non possono superare il 20% del totale."), Campo::Param202);
}

}  // namespace

// Database errors are not caught here and reach the caller; only a refusal becomes a result.
std::optional<Rifiuto> VerificaMassimali(db::Connection& c, const CourseValues& valori, const StatoCorsi& stato) {
  try {
    Controlla(c, valori, stato);
  } catch (const CorsoRifiutato& r) {
    return r.rifiuto;
  }
  return std::nullopt;
}
