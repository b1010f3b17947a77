#include "printing/stampa_ats.h"

#include <optional>

#include "printing/errori_stampa.h"
#include "printing/operazioni_zentor.h"
#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

const QString kOrdineMembri = QStringLiteral("Capofila desc, GrupOpe, Operatore, Componente");

RegolaPagina RegolaATS(SessioneStampa& s, db::Recordset& membri) {
  RegolaPagina r = RegolaFaseStampa();
  r.finePagina = {kErrOggettoNonImpostato, kErrServerNonDisponibile};
  r.passoSaltato = {kErrUsoNull};
  r.rimedio = RimedioAutomatico{kErrConnessioneRecordset, [&membri] {
                                  if (!membri.activeConnection()) membri.setActiveConnection(&CorsiDB);
                                }};
  r.allaFinePagina = [&s] { s.stop = true; };
  return r;
}

// A member's component, when it gives one: present and not 0.
bool ComponenteIndicata(const QVariant& componente) {
  const QString codice = ValoreTesto(componente);
  return !codice.isEmpty() && codice != QLatin1String("0");
}

}  // namespace

void StampaATS(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma) {
  db::Recordset& membri = DE.rs(u"QryATSAtt");
  PassiPagina p(s, RegolaATS(s, membri));
  if (!p.apri(QStringLiteral("_VESTRAMIL04.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma, false);
  p.passo([&] {
    membri.close();
    membri.setFilter(db::eq(QStringLiteral("NumDoma"), gNumDoma));
    membri.open();
    membri.setSort(kOrdineMembri);
    if (membri.recordCount() > 0) membri.moveFirst();  // sorting keeps the row it stood on
  });
  std::optional<CelleDaSegnalibro> celle;
  p.passo([&] { celle.emplace(s.documento(), QStringLiteral("SezATS")); });
  // Each cell in turn, the first where the bookmark stands; past the table's end a row is added.
  // Without the bookmark (its box shown) there is no table to type in.
  auto cella = [&](const std::function<void(doc::PageDocument&)>& scrivi) {
    p.passo([&] {
      if (celle) scrivi(celle->prossima());
    });
  };
  // Bounded by the rows read, so a move that keeps failing cannot loop.
  const int righe = membri.isOpen() ? membri.recordCount() : 0;
  for (int riga = 1; riga <= righe && !p.finita(); ++riga) {
    cella([&](doc::PageDocument& d) {
      d.typeText(ValoreTesto(membri.value(u"GrupOpe")) + QStringLiteral(" - ") + ValoreTesto(membri.value(u"Operatore")));
    });
    cella([&](doc::PageDocument& d) { d.typeText(ValoreTesto(membri.value(u"Denominazione"))); });
    cella([&](doc::PageDocument& d) { d.typeMark(membri.value(u"Capofila").toBool()); });
    cella([&](doc::PageDocument& d) { d.typeMark(ComponenteIndicata(membri.value(u"Componente"))); });
    cella([&](doc::PageDocument& d) {
      const QVariant componente = membri.value(u"Componente");
      d.typeText(ComponenteIndicata(componente) ? ValoreTesto(componente) : QString());
    });
    p.passo([&] { membri.moveNext(); });
  }
  p.passo([&] {
    membri.close();
    membri.clearFilter();
  });
  p.passo([&] { s.CompilaNumeroPag(10, s.contatorePagine, 1, QString()); });
  p.passo([&] { s.contatorePagine += s.documento().sheetCount() - 1; });
  p.emetti();
}
