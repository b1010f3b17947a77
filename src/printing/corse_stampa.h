#pragma once
// The print runs: which pages of the application are printed, and in which order. The print
// window starts one per showing (CorseDomanda gives it the two), with the session's counter,
// stop flag and kept pages.
//
// StampaTutto, the full print (gTipoStampa "BOZZA" or "ORIGINALE"): the counter from 0; pages 01,
// 02, 03; page 04 when the application (gNumDoma) has ATS members, and when that page lost its
// document (the stop flag) the run ends there; then by gTipoSedeStampa: "UL" StampaUL over
// gFiltroSedeStampa, "SO" StampaSO over gFiltroSedeOccStampa, "" both over gFiltroOpe, components
// first; last the kept pages. Every page raises the counter before it is built, and goes out in
// that order, the parts of a long partner list between their course's pages 06 and 08.
//
// StampaUL: page 05 for each component of QryCompoCorsi under the session's site filter, in the
// view's order, then StampaCorsi of that site. StampaSO: the same for each row of QryStSediOcc
// (one per occasional site and responsible component, sorted by group, operator, site and
// component), whose courses are those with that responsible component; a row without a
// responsible component prints its site page and StampaCorsi skips its courses. StampaCorsi: pages 06, 07
// and 08 for each row of QryCorsi at the site (main and merged courses alike, gAccorp naming the
// row's Accorp), QryCorsi standing on that row meanwhile.
//
// StampaUnCorso, the print of one course ("BOZZA CORSO"): the counter from 0; pages 06, 07, 08 of
// the course gFiltroCorsoStampa names with the Accorp gAccorp names (the shown course, merged or
// not), then the kept pages. QryCorsi is given back to the course window as it was: its filter and
// row, or closed when it had no filter or was closed.
//
// A page that does not reach the printer or its file (PaginaNonUscita) ends the run at once, past
// every rule below, for the print window to report.
//
// Errors, each counted in the session's errori: one of StampaTutto's own steps or of StampaUL
// shows "Errore in ViewStam.StampaTutto - n - description" and ends the run without the kept
// pages; one of StampaSO shows "Errore in ViewStam.StampaSO - ..." and ends the occasional sites
// (the kept pages still print); one of StampaCorsi shows "Err:" and the description titled
// "Errore in compilazione file di stampa" and skips the rest of that site only. StampaUnCorso
// handles none: its errors go to the print window. Every recordset a run opens is closed and
// without filter when it ends, however it ends (but QryCorsi after StampaUnCorso, see above).
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "printing/view_stam.h"

class SessioneStampa;

// The page builders a run calls, each with the print type and the application number text first;
// the program's own unless a test puts others in.
struct PagineStampa {
  using Pagina = std::function<void(SessioneStampa&, const QString& tipo, const QString& nDoma)>;
  using PaginaSede = std::function<void(SessioneStampa&, const QString&, const QString&, const QString& tipoSede,
                                        qint64 sede)>;
  using PaginaCorso = std::function<void(SessioneStampa&, const QString&, const QString&, const QString& corso)>;
  Pagina frontespizio, riepilogo, sezioneA, ats;
  PaginaSede sede;
  Pagina schedaCorso;
  PaginaCorso partner, delega;

  static PagineStampa Domanda();
};

void StampaTutto(SessioneStampa& sessione, const PagineStampa& pagine = PagineStampa::Domanda());
void StampaUnCorso(SessioneStampa& sessione, const PagineStampa& pagine = PagineStampa::Domanda());
void StampaUL(SessioneStampa& sessione, const PagineStampa& pagine);
void StampaSO(SessioneStampa& sessione, const PagineStampa& pagine);
// The course pages of one site; extCompoResp, when given, keeps the courses of that responsible
// component only (an occasional site): given without a value (Null) it is error 94.
void StampaCorsi(SessioneStampa& sessione, const PagineStampa& pagine, const QString& extSede,
                 const std::optional<QVariant>& extCompoResp = std::nullopt);

// The two runs for the print window.
CorseStampa CorseDomanda(const PagineStampa& pagine = PagineStampa::Domanda());
