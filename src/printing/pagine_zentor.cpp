// The pages of the "Zentor" templates that are not about one course: the bare heading and the
// hours of a component per directive.
#include "printing/pagine_zentor.h"

#include "platform/db/recordset.h"
#include "printing/operazioni_zentor.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/interrogazioni.h"

namespace {

// The component of the current operator: whether it declares no activity under the directives.
bool SenzaAttivitaDirettive(const QString& componente) {
  QVariantList parametri;
  const db::Filter f =
      FiltroOperatore(gGrOpe, OperCorrente()) && db::eq(QStringLiteral("Componente"), componente.trimmed());
  // toSql() receives parametri to fill, so the SQL is built in its own statement before the query
  // runs.
  const QString sql = QStringLiteral("SELECT Direttive FROM CorsiCompo WHERE ") + f.toSql(parametri);
  // The comparison ignores case and outer blanks, so "s " counts as S; a null result reads as
  // empty text and counts as no declaration.
  return CorsiDB.scalar(sql, parametri).toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// The component's rows of QryCompoOre in the current application, by directive.
void ScriviOreDirettive(SessioneStampa& sessione, const QString& componente) {
  QVariantList parametri;
  const db::Filter f = gFiltroOpe && db::eq(QStringLiteral("Componente"), componente.trimmed());
  db::Recordset rs(&CorsiDB);
  rs.open(QStringLiteral("SELECT Descrizione, OreDiurne, OreSerali FROM QryCompoOre WHERE ") + f.toSql(parametri) +
              QStringLiteral(" ORDER BY CodDiret"),
          parametri);
  // The cursor goes to the bookmark only after the query has opened, so a failing query leaves the
  // table untouched.
  CelleDaSegnalibro celle(sessione.documento(), QStringLiteral("Direttive"));
  // Each directive takes three cells in the order of the SELECT: two directives fill six cells,
  // the fourth being the description of the second. The rows line up only if the table has three
  // columns.
  for (; !rs.eof(); rs.moveNext())
    for (int colonna = 0; colonna < 3; ++colonna) celle.prossima().typeText(ValoreTesto(rs.value(colonna)));
  rs.close();
}

}  // namespace

void StampaP03Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma) {
  PassiPagina p(sessione, RegolaCompilazione());
  if (!p.apri(QStringLiteral("_p03Zentor.doc"))) return;
  p.passo([&] { CompilaIntestazione(sessione, tipoStampa, nDoma, QString()); });
  ConservaPagina(p, sessione);
}

void StampaP051Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma,
                      const QString& componente) {
  PassiPagina p(sessione, RegolaCompilazione());
  if (!p.apri(QStringLiteral("_p051Zentor.doc"))) return;
  p.passo([&] { CompilaIntestazione(sessione, tipoStampa, nDoma, componente.trimmed()); });
  // The query runs inside the step, so its errors too fall under the page rule.
  p.passo([&] { sessione.CompilaCk(QStringLiteral("<ckDirettive>"), SenzaAttivitaDirettive(componente)); });
  p.passo([&] { ScriviOreDirettive(sessione, componente); });
  // The column name also makes the placeholder: OreDiurne fills <TotOreDiurne>. Each total is its
  // own step, so an error shown for one does not stop the other.
  for (const char* colonna : {"OreDiurne", "OreSerali"})
    p.passo([&] {
      const QString totale = QString::number(SommaOreComponente(componente.trimmed(), QLatin1String(colonna)));
      sessione.SostituisciSegnaposto(totale, QLatin1String("<Tot") + QLatin1String(colonna) + QLatin1Char('>'),
                                     true);
    });
  // This page is emitted here and not kept: footer, print or save, close and pause.
  p.concludi();
}
