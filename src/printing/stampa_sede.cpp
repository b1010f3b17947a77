/*
 * Fills the document of one site from constant tables that pair a placeholder with the column to
 * read, one column name for each of two recordsets. Each replacement runs as its own step of a
 * PassiPagina, so an error is dealt with at that field and not by this code. For a component the
 * recordset is opened before the tables are walked and closed after them; otherwise the row must
 * already be current when the function is called.
 */
#include "printing/stampa_sede.h"

#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

struct CampoSede {
  const char* segnaposto;
  const char16_t* componente;   // column of QryCompo
  const char16_t* occasionale;  // column of QryStSediOcc
};

constexpr CampoSede kCodiceSede{"<n1>", u"Componente", u"CorsiSediOcc.SedeOcc"};
constexpr CampoSede kCampiSede[] = {
    {"<n2>", u"CorsiCompo.Denominazione", u"CorsiSediOcc.Denominazione"},
    {"<n3>", u"Comuni.Denominazione", u"QrySediOccUtil.Comuni.Denominazione"},
    {"<n4>", u"CodComune", u"CodComune"},
    {"<n5>", u"Cap", u"Cap"},
    {"<n6>", u"Indirizzo", u"Indirizzo"},
    {"<n7>", u"Tel", u"Tel"},
    {"<n8>", u"Fax", u"Fax"},
    {"<n9>", u"Email", u"Email"},
    {"<n10>", u"Riferimento", u"Riferimento"},
};

// The boxes of the site's kind.
struct CasellaTipo {
  const char* casella;
  const char* tipoCompo;
};
constexpr CasellaTipo kCaselleTipo[] = {{"<ck1>", "SL"}, {"<ck2>", "UL"}, {"<ck3>", "UO"}, {"<ck4>", "SA"}};

}  // namespace

void StampaSede(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma, const QString& tipoSede,
                qint64 sede) {
  PassiPagina p(s, RegolaCompilazione());
  if (!p.apri(QStringLiteral("_VESTRAMIL05.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma, true);

  const bool componente = tipoSede == kSedeComponente;
  db::Recordset& rs = DE.rs(componente ? u"QryCompo" : u"QryStSediOcc");
  if (componente)
    p.passo([&] {
      // The filter goes on while the recordset is closed, so the open already runs with it.
      rs.close();
      rs.setFilter(FiltroOperatore(gGrOpe, OperCorrente()) && db::eq(QStringLiteral("Componente"), sede) &&
                   db::eq(QStringLiteral("NumDoma"), gNumDoma));
      rs.open();
    });
  auto compila = [&](const CampoSede& c) {
    p.passo([&] {
      // For "<n3>" a component reads Comuni.Denominazione, an occasional site
      // QrySediOccUtil.Comuni.Denominazione.
      s.SostituisciSegnaposto(ValoreTesto(rs.value(componente ? c.componente : c.occasionale)),
                              QLatin1String(c.segnaposto), true);
    });
  };
  compila(kCodiceSede);
  // Each box is compared on its own: TipoCompo "UL" gives false, true, false, false, and a kind
  // outside the table gives four times false.
  for (const CasellaTipo& c : kCaselleTipo)
    p.passo([&] { s.CompilaCk(QLatin1String(c.casella), rs.value(u"TipoCompo").toString() == QLatin1String(c.tipoCompo)); });
  for (const CampoSede& c : kCampiSede) compila(c);
  if (componente)
    p.passo([&] {
      rs.close();
      rs.clearFilter();
    });
  p.concludi();
}
