/*
 * Fills the sheet of one course and its cost table. StampaSchedaCorso reads the QryCorsi row its
 * caller has positioned, takes the course number from it and passes that number to the hour totals
 * and to CompilaCostiCorso, which look up CorsiPropSpese. TestiCostiCorso turns the cost row into
 * a list of texts matched to placeholders by position alone. A missing number travels as an empty
 * optional until it is formatted, which keeps it apart from a real 0.
 */
#include "printing/stampa_scheda_corso.h"

#include "platform/text/italian.h"
#include "platform/text/rounding.h"
#include "platform/text/variant.h"
#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

// The course sheet's placeholders filled from one column each, bold or not; a Null empties them.
struct CampoCorso {
  const char* segnaposto;
  const char16_t* colonna;
  bool grassetto;
};

constexpr CampoCorso kDurataCrediti[] = {{"<n18>", u"DurataTotIter", false}, {"<cfu1>", u"numCFU", false}};
constexpr CampoCorso kDescrizioni[] = {
    {"<d3>", u"DesDest", false}, {"<n10>", u"CodScol", false}, {"<d4>", u"DesScol", false},
    {"<n13>", u"CodOra", false}, {"<d5>", u"DesOra", false},
};

// The boxes of the course typology.
struct CasellaTipologia {
  const char* casella;
  const char* tipologia;
};
constexpr CasellaTipologia kCaselleTipologia[] = {{"<chk1>", "10"}, {"<chk2>", "20"}};

// Text i of TestiCostiCorso goes to placeholder i here, so both orders must change together: index
// 7 is "<1tot1>" here and the total there.
constexpr const char* kSegnapostiCosti[] = {"<1d1>", "<1d3>",   "<1d4>", "<1d5>", "<1d6>", "<1d7>", "<1d8>",
                                            "<1tot1>", "<1p1>", "<1p2>", "<1p3>", "<1p4>", "<1p5>"};
// Also sizes the lists of "/" and of empty texts, so these follow the table by themselves.
constexpr int kVociCosto = sizeof(kSegnapostiCosti) / sizeof(kSegnapostiCosti[0]);
// Serves twice, for the total and for the single amounts after it, so the printed items are the
// ones summed.
constexpr const char16_t* kVociImporto[] = {u"Param70", u"Param71", u"Param72", u"Param73", u"Param74"};

// Gives none for a Null, an invalid variant or a value that does not read as a number.
std::optional<double> Numero(const QVariant& valore) {
  double n = 0;
  if (txt::isNull(valore) || !valore.isValid() || !txt::valueNumber(valore, n)) return std::nullopt;
  return n;
}

QString Importo(const std::optional<double>& n) { return n ? txt::formatNumber(*n, 2) : QString(); }

// SUM over no rows is Null in SQL and comes out as none, while hours that add up to 0 stay 0. A
// column name cannot be a bound parameter, so it is put into the text; the two callers below pass
// fixed names.
std::optional<int> TotaleOre(const QString& colonna, const QString& corso) {
  const QVariant somma =
      CorsiDB.scalar(QStringLiteral("SELECT SUM(%1) AS TotaleOre FROM CorsiPropSpese WHERE NumDoma = ? AND Corso = ?")
                         .arg(colonna),
                     {gNumDoma, corso});
  const std::optional<double> n = Numero(somma);
  if (!n) return std::nullopt;
  return txt::toWhole(*n);
}

// An hour total as text; none (no cost row) is a Null.
QString TestoOre(const std::optional<int>& ore) { return TestoRichiesto(ore ? QVariant(*ore) : QVariant()); }

}  // namespace

std::optional<int> TotaleOre221(const QString& corso) { return TotaleOre(QStringLiteral("NumOre221"), corso); }
std::optional<int> TotaleOre75(const QString& corso) { return TotaleOre(QStringLiteral("NumOre75"), corso); }

QStringList TestiCostiCorso(const db::Recordset& spese) {
  // Tested before any column is read, since there is no row to read from.
  if (spese.eof() || spese.bof()) return QStringList(kVociCosto, QStringLiteral("/"));
  auto numero = [&](const char16_t* colonna) { return Numero(spese.value(colonna)); };
  auto ore = [&](const char16_t* colonna) {
    const std::optional<double> n = numero(colonna);
    return n ? txt::formatNumber(*n, 0) : QString();
  };
  // A rate of 2.125 gives 2,12 for 1 hour and 6,38 for 3 hours (6.375), since ties go to the even
  // cent. With a Null factor the cell shows 0,00, not an empty text.
  auto prodotto = [&](const char16_t* tariffa, const char16_t* oreColonna) {
    return txt::formatNumber(txt::roundHalfEven(numero(tariffa).value_or(0) * numero(oreColonna).value_or(0), 2), 2);
  };
  // One missing item empties the total for good, because an empty total stays empty in the later
  // rounds: 100, 50, Null, 20 and 30 give no total, not 200.
  std::optional<double> totale = 0.0;
  for (const char16_t* voce : kVociImporto) {
    const std::optional<double> n = numero(voce);
    totale = totale && n ? std::optional<double>(*totale + *n) : std::nullopt;
  }
  QStringList testi{Importo(numero(u"Param202")), Importo(numero(u"Param221")), ore(u"NumOre221"),
                    prodotto(u"Param221", u"NumOre221"), Importo(numero(u"Param75")), ore(u"NumOre75"),
                    prodotto(u"Param75", u"NumOre75"), Importo(totale)};
  for (const char16_t* voce : kVociImporto) testi << Importo(numero(voce));
  return testi;
}

void CompilaCostiCorso(PassiPagina& p, SessioneStampa& s, const QString& corso) {
  db::Recordset spese(&CorsiDB);
  // When the query cannot be opened the function leaves at once, and the table's placeholders are
  // not touched.
  if (!p.passo([&] {
        spese.open(QStringLiteral("SELECT * FROM CorsiPropSpese WHERE NumDoma = ? AND Corso = ? AND ProgrAnno = ?"),
                   {gNumDoma, corso, 1});
      }) ||
      !spese.isOpen())
    return;
  // If TestiCostiCorso fails, the assignment does not take place and these empty texts clear the
  // placeholders instead.
  QStringList testi(kVociCosto, QString());
  p.passo([&] { testi = TestiCostiCorso(spese); });
  for (int i = 0; i < kVociCosto; ++i)
    p.passo([&] { s.SostituisciSegnaposto(testi[i], QLatin1String(kSegnapostiCosti[i]), false); });
  p.passo([&] { spese.close(); });
}

void StampaSchedaCorso(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma) {
  PassiPagina p(s, RegolaCompilazione());
  if (!p.apri(QStringLiteral("_VESTRAMIL06.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma, true);

  const db::Recordset& rs = DE.rs(u"QryCorsi");
  // The column is read inside the step, so a failed read costs this one placeholder.
  auto compila = [&](const CampoCorso& c) {
    p.passo([&] { s.SostituisciSegnaposto(ValoreTesto(rs.value(c.colonna)), QLatin1String(c.segnaposto), c.grassetto); });
  };
  QString corso;
  // Comes before the rest because the hour totals and the cost table are looked up by this number.
  p.passo([&] { corso = TestoRichiesto(rs.value(u"Corso")); });
  compila({"<n1>", u"SedeInteressata", true});
  p.passo([&] { s.SostituisciSegnaposto(ValoreTesto(rs.value(u"CompoResp")), QStringLiteral("<n2>"), true); });
  compila({"<n3>", u"Corso", true});
  for (const CasellaTipologia& c : kCaselleTipologia)
    p.passo([&] { s.CompilaCk(QLatin1String(c.casella), ValoreTesto(rs.value(u"CodTipologia")) == QLatin1String(c.tipologia)); });
  for (const CampoCorso& c : kDurataCrediti) compila(c);
  // Computed in steps apart from the replacements below: a total that fails leaves its text empty,
  // and its placeholder is still cleared.
  QString ore221, ore75;
  p.passo([&] { ore221 = TestoOre(TotaleOre221(corso)); });
  p.passo([&] { ore75 = TestoOre(TotaleOre75(corso)); });
  p.passo([&] { s.SostituisciSegnaposto(ore221, QStringLiteral("<d20>"), true); });
  p.passo([&] { s.SostituisciSegnaposto(ore75, QStringLiteral("<d21>"), true); });
  compila({"<d1>", u"DesQualif", false});
  // All five codes share one step, so one failed read leaves "<n9>" unfilled. Null codes still get
  // their blank: 1, 2 and three Nulls give "1 2" followed by three blanks.
  p.passo([&] {
    QStringList codici;
    for (const char16_t* colonna : {u"CodDest1", u"CodDest2", u"CodDest3", u"CodDest4", u"CodDest5"})
      codici << ValoreTesto(rs.value(colonna));
    s.SostituisciSegnaposto(codici.join(QLatin1Char(' ')), QStringLiteral("<n9>"), false);
  });
  for (const CampoCorso& c : kDescrizioni) compila(c);
  // Runs while the document is still open, since concludi ends the page.
  CompilaCostiCorso(p, s, corso);
  p.concludi();
}
