/*
 * Fills the operator's page from one table in which each entry names a placeholder, the source of
 * its value and, where needed, a column. ValoreCampo turns an entry into text, and the page
 * function runs one step per entry to put that text into the document. The two recordsets are
 * shared through DE, so they are opened and filtered before the table is walked and released after
 * it. The check box is filled from the application's row and so must also come before the release.
 */
#include "printing/stampa_sezione_a.h"

#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

// Chooses the branch of ValoreCampo; a new source needs a case there.
enum class Fonte {
  CodiceRegistro,  // the group, a blank, the operator's code
  DataNascita,     // LegGGNasc "/" LegMMNasc "/" LegAAAANasc, a Null part empty
  Domanda,         // the application's row of Installazione
  SedeLegale,      // the operator's row of QrySedLeg
};

struct CampoSezioneA {
  const char* segnaposto;
  Fonte fonte;
  // Null for the two composed sources, whose branches do not read it; the other two need a name.
  const char16_t* colonna;
};

// In the order the page fills them (there is no "<n10>").
constexpr CampoSezioneA kCampiSezioneA[] = {
    {"<n1>", Fonte::CodiceRegistro, nullptr},
    {"<n2>", Fonte::Domanda, u"CodFisc"},
    {"<n3>", Fonte::Domanda, u"Corrispondenza"},
    {"<n4>", Fonte::Domanda, u"LegNome"},
    {"<n5>", Fonte::Domanda, u"LegComNasc"},
    {"<n6>", Fonte::Domanda, u"LegProvNasc"},
    {"<n7>", Fonte::DataNascita, nullptr},
    {"<n8>", Fonte::Domanda, u"ContIntCC"},
    {"<iban>", Fonte::Domanda, u"ContIBAN"},
    {"<n9>", Fonte::Domanda, u"ContDesBanca"},
    {"<n11>", Fonte::Domanda, u"ContAge"},
    {"<n12>", Fonte::Domanda, u"ContIndirAge"},
    {"<n13>", Fonte::Domanda, u"ContNumCC"},
    {"<n14>", Fonte::SedeLegale, u"Componente"},
    {"<n15>", Fonte::SedeLegale, u"CorsiOper.Denominazione"},
    {"<n16>", Fonte::SedeLegale, u"Comuni.Denominazione"},
    {"<n17>", Fonte::SedeLegale, u"CodComune"},
    {"<n18>", Fonte::SedeLegale, u"Cap"},
    {"<n19>", Fonte::SedeLegale, u"Indirizzo"},
    {"<n20>", Fonte::SedeLegale, u"StatoEstero"},
    {"<n21>", Fonte::SedeLegale, u"CittaEstero"},
    {"<n22>", Fonte::SedeLegale, u"ProvCCIAA"},
    {"<n23>", Fonte::SedeLegale, u"CodCCIAA"},
    {"<n24>", Fonte::SedeLegale, u"AnnoCCIAA"},
    {"<n25>", Fonte::SedeLegale, u"DESCR_GRUPPO"},
    {"<n26>", Fonte::SedeLegale, u"COD_GRUPPO"},
    {"<n27>", Fonte::SedeLegale, u"Tel"},
    {"<n28>", Fonte::SedeLegale, u"Fax"},
    {"<n29>", Fonte::SedeLegale, u"Email"},
    {"<n30>", Fonte::SedeLegale, u"Riferimento"},
    {"<n31>", Fonte::SedeLegale, u"NominativoReferente"},
    {"<n32>", Fonte::SedeLegale, u"CodFiscaleReferente"},
};

QString ValoreCampo(const CampoSezioneA& campo, const db::Recordset& domanda, const db::Recordset& sede) {
  switch (campo.fonte) {
    case Fonte::CodiceRegistro:
      // Group "A" and operator "12" give "A 12".
      return gGrOpe + QLatin1Char(' ') + gOper;
    case Fonte::DataNascita:
      // No zeros are added: day 5, month 3 and year 1960 give "5/3/1960". The slashes stay when
      // parts are Null, so three Null parts give "//".
      return ValoreTesto(domanda.value(u"LegGGNasc")) + QLatin1Char('/') + ValoreTesto(domanda.value(u"LegMMNasc")) +
             QLatin1Char('/') + ValoreTesto(domanda.value(u"LegAAAANasc"));
    case Fonte::Domanda:
    case Fonte::SedeLegale:
      return ValoreTesto((campo.fonte == Fonte::Domanda ? domanda : sede).value(campo.colonna));
  }
  return QString();
}

}  // namespace

void StampaSezioneA(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma) {
  RegolaPagina regola = RegolaCompilazione();
  // Changes this page's copy of the rule only. As a step may then run again, it has to bear
  // starting over; the two opening steps do so by closing first.
  regola.ripetiInDebug = true;
  PassiPagina p(s, regola);
  if (!p.apri(QStringLiteral("_VESTRAMIL03.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma, true);

  db::Recordset& domanda = DE.rs(u"Installazione");
  db::Recordset& sede = DE.rs(u"QrySedLeg");
  // If open() throws, the rest of this step, the filter included, is skipped.
  p.passo([&] {
    domanda.close();
    domanda.open();
    domanda.setFilter(gFiltroOpe);
  });
  p.passo([&] {
    sede.close();
    sede.open();
    sede.setFilter(FiltroOperatore(gGrOpe, OperCorrente()) && db::eq(QStringLiteral("NumDoma"), gNumDoma));
  });
  // One step per entry, so a column that fails costs its own placeholder and the loop can go on
  // with the next. "<n18>", for instance, takes Cap from the row of sede.
  for (const CampoSezioneA& campo : kCampiSezioneA)
    p.passo([&] { s.SostituisciSegnaposto(ValoreCampo(campo, domanda, sede), QLatin1String(campo.segnaposto), true); });
  // Only exactly "S" gives true; an empty or Null value gives false.
  p.passo([&] { s.CompilaCk(QStringLiteral("<chkATS>"), domanda.value(u"ATIATS").toString() == QLatin1String("S")); });
  p.passo([&] {
    domanda.close();
    domanda.clearFilter();
  });
  // Separate from the release of domanda, so an ordinary error there does not keep this recordset
  // open and filtered.
  p.passo([&] {
    sede.close();
    sede.clearFilter();
  });
  p.concludi();
}
