/*
 * Computes the cost amounts of a course by adding up, row by row, the product of three columns of
 * CorsiProp. The public functions differ only in the columns they name; Somma builds the query,
 * reads the rows and does the arithmetic. Nothing is kept between calls, so each call queries
 * CorsiDB again.
 */
#include "printing/somme_voci.h"

#include "platform/text/variant.h"
#include "shared/de.h"

namespace {

double Somma(const char* c1, const char* c2, const char* c3, const db::Filter& filtro, const QString& corso) {
  QVariantList params;
  // toSql writes the condition and fills params with its values, so the two must be used together
  // in open.
  const QString where = (filtro && db::eq(QStringLiteral("Corso"), corso)).toSql(params);
  // Column names cannot be bound as parameters, so they are put into the text; they come from the
  // literals below.
  const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM CorsiProp WHERE ")
                          .arg(QLatin1String(c1), QLatin1String(c2), QLatin1String(c3)) +
                      where;
  db::Recordset rs(&CorsiDB);
  rs.open(sql, params);
  double somma = 0;
  for (; !rs.eof(); rs.moveNext()) {
    double a = 0, b = 0, c = 0;
    // Rows (2, 10, 3) and (Null, 10, 3) give 60: the second fails the test and is skipped whole.
    // With no rows the result is 0.
    if (txt::valueNumber(rs.value(0), a) && txt::valueNumber(rs.value(1), b) && txt::valueNumber(rs.value(2), c))
      somma += a * b * c;
  }
  rs.close();
  return somma;
}

}  // namespace

double CalcolaImportoA11(const db::Filter& f, const QString& c) { return Somma("a11_ParamA1", "a11_Ore", "a11_ParamC1", f, c); }
double CalcolaImportoA12(const db::Filter& f, const QString& c) { return Somma("a12_ParamA2", "a12_Ore", "a12_ParamC2", f, c); }
double CalcolaImportoA21(const db::Filter& f, const QString& c) { return Somma("a21_ParamA1", "a21_Ore", "a21_ParamC1", f, c); }
double CalcolaImportoA22(const db::Filter& f, const QString& c) { return Somma("a22_ParamA2", "a22_Ore", "a22_ParamC2", f, c); }
double CalcolaImportoA31(const db::Filter& f, const QString& c) { return Somma("a31_ParamA1", "a31_Ore", "a31_ParamC1", f, c); }
double CalcolaImportoA32(const db::Filter& f, const QString& c) { return Somma("a32_ParamA2", "a32_Ore", "a32_ParamC2", f, c); }
double CalcolaImportoA41(const db::Filter& f, const QString& c) { return Somma("a41_ParamA1", "a41_Ore", "a41_ParamC1", f, c); }
double CalcolaImportoA42(const db::Filter& f, const QString& c) { return Somma("a42_ParamA2", "a42_Ore", "a42_ParamC2", f, c); }
// The B items share DurataAnnOre as their second factor, where each A item has an hours column of
// its own.
double CalcolaImportoB1(const db::Filter& f, const QString& c) { return Somma("b1_ParamB1", "DurataAnnOre", "NumAll", f, c); }
double CalcolaImportoB2(const db::Filter& f, const QString& c) { return Somma("b2_ParamB2", "DurataAnnOre", "b2NumAll", f, c); }
