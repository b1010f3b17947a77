#include "printing/stampa_sezione_a.h"

#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

enum class Fonte {
  CodiceRegistro,  // the group, a blank, the operator's code
  DataNascita,     // LegGGNasc "/" LegMMNasc "/" LegAAAANasc, a Null part empty
  Domanda,         // the application's row of Installazione
  SedeLegale,      // the operator's row of QrySedLeg
};

// What a Null of the column gives: the step skipped and the placeholder left, or the empty text.
enum class SeNull { Resta, Vuoto };

struct CampoSezioneA {
  const char* segnaposto;
  Fonte fonte;
  const char16_t* colonna;
  SeNull seNull;
};

// In the order the page fills them (there is no "<n10>").
constexpr CampoSezioneA kCampiSezioneA[] = {
    {"<n1>", Fonte::CodiceRegistro, nullptr, SeNull::Vuoto},
    {"<n2>", Fonte::Domanda, u"CodFisc", SeNull::Resta},
    {"<n3>", Fonte::Domanda, u"Corrispondenza", SeNull::Resta},
    {"<n4>", Fonte::Domanda, u"LegNome", SeNull::Resta},
    {"<n5>", Fonte::Domanda, u"LegComNasc", SeNull::Resta},
    {"<n6>", Fonte::Domanda, u"LegProvNasc", SeNull::Resta},
    {"<n7>", Fonte::DataNascita, nullptr, SeNull::Vuoto},
    {"<n8>", Fonte::Domanda, u"ContIntCC", SeNull::Vuoto},
    {"<iban>", Fonte::Domanda, u"ContIBAN", SeNull::Vuoto},
    {"<n9>", Fonte::Domanda, u"ContDesBanca", SeNull::Vuoto},
    {"<n11>", Fonte::Domanda, u"ContAge", SeNull::Vuoto},
    {"<n12>", Fonte::Domanda, u"ContIndirAge", SeNull::Vuoto},
    {"<n13>", Fonte::Domanda, u"ContNumCC", SeNull::Vuoto},
    {"<n14>", Fonte::SedeLegale, u"Componente", SeNull::Resta},
    {"<n15>", Fonte::SedeLegale, u"CorsiOper.Denominazione", SeNull::Resta},
    {"<n16>", Fonte::SedeLegale, u"Comuni.Denominazione", SeNull::Resta},
    {"<n17>", Fonte::SedeLegale, u"CodComune", SeNull::Resta},
    {"<n18>", Fonte::SedeLegale, u"Cap", SeNull::Resta},
    {"<n19>", Fonte::SedeLegale, u"Indirizzo", SeNull::Resta},
    {"<n20>", Fonte::SedeLegale, u"StatoEstero", SeNull::Vuoto},
    {"<n21>", Fonte::SedeLegale, u"CittaEstero", SeNull::Vuoto},
    {"<n22>", Fonte::SedeLegale, u"ProvCCIAA", SeNull::Resta},
    {"<n23>", Fonte::SedeLegale, u"CodCCIAA", SeNull::Resta},
    {"<n24>", Fonte::SedeLegale, u"AnnoCCIAA", SeNull::Resta},
    {"<n25>", Fonte::SedeLegale, u"DESCR_GRUPPO", SeNull::Vuoto},
    {"<n26>", Fonte::SedeLegale, u"COD_GRUPPO", SeNull::Vuoto},
    {"<n27>", Fonte::SedeLegale, u"Tel", SeNull::Resta},
    {"<n28>", Fonte::SedeLegale, u"Fax", SeNull::Resta},
    {"<n29>", Fonte::SedeLegale, u"Email", SeNull::Resta},
    {"<n30>", Fonte::SedeLegale, u"Riferimento", SeNull::Resta},
    {"<n31>", Fonte::SedeLegale, u"NominativoReferente", SeNull::Vuoto},
    {"<n32>", Fonte::SedeLegale, u"CodFiscaleReferente", SeNull::Vuoto},
};

QString ValoreCampo(const CampoSezioneA& campo, const db::Recordset& domanda, const db::Recordset& sede) {
  switch (campo.fonte) {
    case Fonte::CodiceRegistro:
      return gGrOpe + QLatin1Char(' ') + gOper;
    case Fonte::DataNascita:
      return ValoreTesto(domanda.value(u"LegGGNasc")) + QLatin1Char('/') + ValoreTesto(domanda.value(u"LegMMNasc")) +
             QLatin1Char('/') + ValoreTesto(domanda.value(u"LegAAAANasc"));
    case Fonte::Domanda:
    case Fonte::SedeLegale: {
      const QVariant v = (campo.fonte == Fonte::Domanda ? domanda : sede).value(campo.colonna);
      return campo.seNull == SeNull::Resta ? TestoRichiesto(v) : ValoreTesto(v);
    }
  }
  return QString();
}

}  // namespace

void StampaSezioneA(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma) {
  RegolaPagina regola = RegolaCompilazione();
  regola.ripetiInDebug = true;
  PassiPagina p(s, regola);
  if (!p.apri(QStringLiteral("_VESTRAMIL03.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma, true);

  db::Recordset& domanda = DE.rs(u"Installazione");
  db::Recordset& sede = DE.rs(u"QrySedLeg");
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
  for (const CampoSezioneA& campo : kCampiSezioneA)
    p.passo([&] { s.SostituisciSegnaposto(ValoreCampo(campo, domanda, sede), QLatin1String(campo.segnaposto), true); });
  p.passo([&] { s.CompilaCk(QStringLiteral("<chkATS>"), domanda.value(u"ATIATS").toString() == QLatin1String("S")); });
  p.passo([&] {
    domanda.close();
    domanda.clearFilter();
  });
  p.passo([&] {
    sede.close();
    sede.clearFilter();
  });
  p.concludi();
}
