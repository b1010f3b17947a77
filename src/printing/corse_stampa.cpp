/*
 * Drives a print run: walks the sites and their courses through shared recordsets and calls a page
 * builder for each page, raising the session's counter just before. StampaTutto puts the site
 * filter in the session; StampaUL and StampaSO open their recordset with it and call StampaCorsi
 * for each site, which hands each course to PagineCorso. RecordsetCorsa releases its recordset on
 * leaving scope, while StampaUnCorso restores QryCorsi by itself. The handlers that show a box
 * take plat::RuntimeError only, so PaginaNonUscita passes them and reaches the caller.
 */
#include "printing/corse_stampa.h"

#include <optional>

#include "platform/db/recordset.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "printing/globali_stampa.h"
#include "printing/pagine_domanda.h"
#include "printing/sessione_stampa.h"
#include "printing/stampa_ats.h"
#include "printing/stampa_delega.h"
#include "printing/stampa_frontespizio.h"
#include "printing/stampa_partner.h"
#include "printing/stampa_scheda_corso.h"
#include "printing/stampa_sede.h"
#include "printing/stampa_sezione_a.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/globals.h"

namespace {

const QString kOrdineSediOcc = QStringLiteral("GrupOpe,Operatore,CorsiSediOcc.SedeOcc,CompoResp");

void Libera(db::Recordset& rs) {
  rs.close();
  rs.clearFilter();
  rs.setSort(db::Sort());
}

// A named recordset a run opens afresh; when the run leaves it, however it leaves, it is closed
// and without filter or sort, so no later reader finds the run's rows.
class RecordsetCorsa {
 public:
  RecordsetCorsa(QStringView nome, const db::Filter& filtro, const QString& ordine = QString()) : rs_(DE.rs(nome)) {
    // When a constructor throws, its destructor does not run, so a failed open has to release the
    // recordset here.
    try {
      rs_.close();
      rs_.setFilter(filtro);
      rs_.setSort(ordine.isEmpty() ? db::Sort() : db::parseSort(ordine));
      rs_.open();
    } catch (...) {
      Libera(rs_);
      throw;
    }
  }
  ~RecordsetCorsa() { Libera(rs_); }
  RecordsetCorsa(const RecordsetCorsa&) = delete;
  RecordsetCorsa& operator=(const RecordsetCorsa&) = delete;
  db::Recordset& operator*() { return rs_; }
  db::Recordset* operator->() { return &rs_; }

 private:
  db::Recordset& rs_;
};

void ErroreCorsa(SessioneStampa& s, const QString& testo, const QString& titolo) {
  ++s.errori;
  ui::MsgBox(testo, ui::vbCritical, titolo);
}

QString TestoErroreProcedura(const QString& procedura, const plat::RuntimeError& e) {
  return QStringLiteral("Errore in ViewStam.") + procedura + QStringLiteral(" - ") + QString::number(e.number()) +
         QStringLiteral(" - ") + e.description();
}

// Pages 06, 07 and 08 of the course on which QryCorsi stands; gAccorp names its Accorp.
void PagineCorso(SessioneStampa& s, const PagineStampa& pagine, db::Recordset& corsi) {
  const QString corso = TestoRichiesto(corsi.value(u"Corso"));
  // Set before the first of the three builders runs, so that it names this row's Accorp while they
  // work.
  gAccorp = TestoRichiesto(corsi.value(u"Accorp"));
  ++s.contatorePagine;
  pagine.schedaCorso(s, gTipoStampa, s.numDomaTesto);
  ++s.contatorePagine;
  pagine.partner(s, gTipoStampa, s.numDomaTesto, corso);
  ++s.contatorePagine;
  pagine.delega(s, gTipoStampa, s.numDomaTesto, corso);
}

bool HaMembriATS() {
  // The recordset is released on return, before page 04 is built.
  RecordsetCorsa membri(u"QryATSAtt", db::eq(QStringLiteral("NumDoma"), gNumDoma));
  return !membri->eof();
}

}  // namespace

// The runs call the builders unchecked, and an empty std::function throws std::bad_function_call,
// so each member needs a value.
PagineStampa PagineStampa::Domanda() {
  PagineStampa p;
  p.frontespizio = StampaFrontespizio;
  p.riepilogo = StampaRiepilogo;
  p.sezioneA = StampaSezioneA;
  p.ats = StampaATS;
  p.sede = StampaSede;
  p.schedaCorso = StampaSchedaCorso;
  p.partner = StampaPartner;
  p.delega = StampaDelega;
  return p;
}

void StampaTutto(SessioneStampa& s, const PagineStampa& pagine) {
  s.contatorePagine = 0;
  s.errori = 0;  // a run repeated under "DEBUG" is judged by its last attempt
  try {
    for (const PagineStampa::Pagina& pagina : {pagine.frontespizio, pagine.riepilogo, pagine.sezioneA}) {
      ++s.contatorePagine;
      pagina(s, gTipoStampa, s.numDomaTesto);
    }
    if (HaMembriATS()) {
      ++s.contatorePagine;
      pagine.ats(s, gTipoStampa, s.numDomaTesto);
      // Leaves without StampaPagineSalvate, so this run does not print the pages kept so far.
      if (s.stop) return;
    }
    if (gTipoSedeStampa == QLatin1String("UL")) {
      s.filtroSede = gFiltroSedeStampa;
      StampaUL(s, pagine);
    } else if (gTipoSedeStampa == QLatin1String("SO")) {
      s.filtroSede = gFiltroSedeOccStampa;
      StampaSO(s, pagine);
    } else if (gTipoSedeStampa.isEmpty()) {
      s.filtroSede = gFiltroOpe;
      // An error from StampaUL lands in the catch below and StampaSO is not reached; a
      // plat::RuntimeError inside StampaSO is handled there, so the kept pages still follow.
      StampaUL(s, pagine);
      StampaSO(s, pagine);
    }
  } catch (const plat::RuntimeError& e) {
    ErroreCorsa(s, TestoErroreProcedura(QStringLiteral("StampaTutto"), e), gTitoloProgramma);
    return;
  }
  s.StampaPagineSalvate();
}

void StampaUL(SessioneStampa& s, const PagineStampa& pagine) {
  RecordsetCorsa sedi(u"QryCompoCorsi", s.filtroSede);
  for (; !sedi->eof(); sedi->moveNext()) {
    const QVariant componente = sedi->value(u"Componente");
    ++s.contatorePagine;
    pagine.sede(s, gTipoStampa, s.numDomaTesto, kSedeComponente, componente.toLongLong());
    StampaCorsi(s, pagine, TestoRichiesto(componente));
  }
}

void StampaSO(SessioneStampa& s, const PagineStampa& pagine) {
  // Unwinding destroys the recordset object before the handler runs, so QryStSediOcc is already
  // released while the message box waits.
  try {
    RecordsetCorsa sedi(u"QryStSediOcc", s.filtroSede, kOrdineSediOcc);
    for (; !sedi->eof(); sedi->moveNext()) {
      ++s.contatorePagine;
      pagine.sede(s, gTipoStampa, s.numDomaTesto, kSedeOccasionale, 0);
      StampaCorsi(s, pagine, TestoRichiesto(sedi->value(u"CorsiSediOcc.SedeOcc")), sedi->value(u"CompoResp"));
    }
  } catch (const plat::RuntimeError& e) {
    ErroreCorsa(s, TestoErroreProcedura(QStringLiteral("StampaSO"), e), gTitoloProgramma);
  }
}

void StampaCorsi(SessioneStampa& s, const PagineStampa& pagine, const QString& extSede,
                 const std::optional<QVariant>& extCompoResp) {
  try {
    // Here && joins two filters into one. A site text that is no number turns into 0 in
    // toLongLong.
    db::Filter filtro = gFiltroOpe && db::eq(QStringLiteral("SedeInteressata"), extSede.toLongLong());
    // Absent and Null differ: without the argument CompoResp is not restricted, as for StampaUL,
    // while a Null from the row raises an error.
    if (extCompoResp) {
      // A row without its responsible component cannot name its courses: this site's are skipped.
      if (txt::isNull(*extCompoResp) || !extCompoResp->isValid())
        throw plat::RuntimeError(plat::ErrorKind::InvalidUseOfNull);
      filtro &= db::eq(QStringLiteral("CompoResp"), *extCompoResp);
    }
    RecordsetCorsa corsi(u"QryCorsi", filtro);
    for (; !corsi->eof(); corsi->moveNext()) PagineCorso(s, pagine, *corsi);
  } catch (const plat::RuntimeError& e) {
    ErroreCorsa(s, QStringLiteral("Err:") + e.description(), QStringLiteral("Errore in compilazione file di stampa"));
  }
}

void StampaUnCorso(SessioneStampa& s, const PagineStampa& pagine) {
  s.contatorePagine = 0;
  s.errori = 0;
  db::Recordset& corsi = DE.rs(u"QryCorsi");
  // The course window's list, given back as it was when the print ends, however it ends.
  const bool aperto = corsi.isOpen();
  const db::Filter filtro = corsi.filter();
  std::optional<db::Bookmark> riga;
  // Taken only while the list stands on a row; otherwise riga stays empty and no position is
  // restored.
  if (aperto && !corsi.bof() && !corsi.eof()) riga = corsi.bookmark();
  auto restituisci = [&] {
    corsi.clearFilter();
    if (!aperto || filtro.isEmpty()) {
      corsi.close();
      return;
    }
    corsi.setFilter(filtro);
    if (riga) corsi.setBookmark(*riga);
  };
  try {
    corsi.close();
    // The shown course by its number and its Accorp: a merged course prints its own pages.
    db::Filter corso = gFiltroCorsoStampa;
    // gAccorp is read here as the caller left it; PagineCorso then sets it again from the row
    // found.
    if (!gAccorp.isEmpty()) corso &= db::eq(QStringLiteral("Accorp"), gAccorp);
    corsi.setFilter(corso);
    corsi.open();
    PagineCorso(s, pagine, corsi);
    restituisci();
  } catch (...) {
    // A second failure while restoring is swallowed, and the throw below then rethrows the outer
    // exception, since the inner handler has ended.
    try {
      restituisci();
    } catch (...) {  // the print's own error is the one to report
    }
    throw;
  }
  // Reached only once the list has been given back, so an error in the kept pages leaves QryCorsi
  // already restored.
  s.StampaPagineSalvate();
}

CorseStampa CorseDomanda(const PagineStampa& pagine) {
  CorseStampa c;
  // Captured by value because the run may outlive the argument, which is a temporary when the
  // default is used.
  c.tutto = [pagine](SessioneStampa& s) { StampaTutto(s, pagine); };
  c.unCorso = [pagine](SessioneStampa& s) { StampaUnCorso(s, pagine); };
  return c;
}
