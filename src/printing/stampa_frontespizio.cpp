/*
 * Fills the first two pages of the application, each in one PassiPagina run: open, heading,
 * placeholders, concludi. The cover's boxes depend on a database count per typology and duration,
 * while the summary mixes columns of the reopened Installazione row with two computed counts. The
 * tables at the top drive the loops.
 */
#include "printing/stampa_frontespizio.h"

#include "printing/errori_stampa.h"
#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

// The boxes of the cover and the course typology and duration each stands for.
struct CasellaTipologia {
  const char* casella;
  const char* tipologia;
  int durata;
};
constexpr CasellaTipologia kCaselleTipologia[] = {
    {"<chk1>", "10", 1}, {"<chk2>", "10", 2}, {"<chk3>", "10", 3}, {"<chk4>", "20", 1}, {"<chk5>", "20", 2},
};

// The summary's placeholders for the three counts the user entered.
struct ConteggioRiepilogo {
  const char* segnaposto;
  const char16_t* colonna;
};
constexpr ConteggioRiepilogo kConteggiInseriti[] = {
    {"<n1>", u"nImpegno"}, {"<n2>", u"nAdesioni"}, {"<n3>", u"nAdesioniEnti"},
};

}  // namespace

// Queries the database at each call for the application in gNumDoma, so it needs no recordset open
// or positioned.
int ContaCorsiTipologia(const QString& codTipologia, int durataTotIter) {
  return CorsiDB
      .scalar(QStringLiteral("SELECT COUNT(*) AS NumRec FROM CorsiProp WHERE CodTipologia = ? AND DurataTotIter = ?"
                             " AND NumDoma = ?"),
              {codTipologia, durataTotIter, gNumDoma})
      .toInt();
}

void StampaFrontespizio(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma) {
  RegolaPagina regola = RegolaCompilazione();
  // Added to this page's own copy of the rule, so the summary does not skip this error.
  regola.passoSaltato << kErrFileNonTrovato;
  PassiPagina p(s, regola);
  if (!p.apri(QStringLiteral("_VESTRAMIL01.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma, true);
  for (const CasellaTipologia& c : kCaselleTipologia)
    p.passo([&] {
      // Each box has its own step and query, so a skipped one leaves the others to be filled. Two
      // courses of typology "10" lasting 2 years count 2, which is above 0 and ticks "<chk2>".
      s.CompilaCk(QLatin1String(c.casella), ContaCorsiTipologia(QLatin1String(c.tipologia), c.durata) > 0);
    });
  p.concludi();
}

void StampaRiepilogo(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma) {
  PassiPagina p(s, RegolaCompilazione());
  if (!p.apri(QStringLiteral("_VESTRAMIL02.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma, true);
  db::Recordset& rs = DE.rs(u"Installazione");
  p.passo([&] {
    // The recordset is shared by name and may be open under another filter, so it is closed before
    // the new filter is set and opened again.
    rs.close();
    rs.setFilter(gFiltroOpe);
    rs.open();
  });
  for (const ConteggioRiepilogo& c : kConteggiInseriti)
    p.passo([&] {
      s.SostituisciSegnaposto(ValoreTesto(rs.value(c.colonna)), QLatin1String(c.segnaposto), false);
    });
  // This count and the next do not come from the Installazione row.
  p.passo([&] { s.SostituisciSegnaposto(QString::number(ContaSediDomanda()), QStringLiteral("<n4>"), false); });
  p.passo([&] { s.SostituisciSegnaposto(QString::number(ContaCorsiDomanda()), QStringLiteral("<n5>"), false); });
  p.concludi();
}
