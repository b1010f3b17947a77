/*
 * Connects the course window to the rules behind it: loading goes to the free AggControl, the side
 * grids are opened and bound here, and the commands without a rule share one message box.
 */
#include "courses/regole_corsi_programma.h"

#include "courses/caricamento_corso.h"
#include "courses/operazioni_corsi.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"

namespace {

void NonDisponibile() {
  // Takes the hourglass away before the box waits for the user.
  ui::service().resetCursor();
  ui::MsgBox(QStringLiteral("Funzione non ancora disponibile in questa versione del programma."), ui::vbInformation,
             QStringLiteral("Corsi proposti"));
}

// Closes a shared recordset when open and opens it again; its filter and sort stay.
void Riapri(db::Recordset& rs) {
  if (rs.isOpen()) rs.close();
  rs.open();
}

}  // namespace

// The leading :: selects the free function; without it the method would call itself.
void RegoleCorsiProgramma::AggControl(OperazioniCorsi& finestra) { ::AggControl(finestra); }

bool RegoleCorsiProgramma::SalvaCorso(OperazioniCorsi&) {
  NonDisponibile();
  // False tells the window that the course was not stored.
  return false;
}

void RegoleCorsiProgramma::CollegaGriglie(OperazioniCorsi& finestra) {
  Riapri(DE.rs(u"CorsiPartner"));
  finestra.CollegaGriglia(Griglia::Partner);
  db::Recordset& sottoVoci = DE.rs(u"QryCorsiSottoVociSpesa");
  // Riapri keeps the filter, so an earlier one must be cleared first or the grid would show only
  // its rows.
  sottoVoci.clearFilter();
  Riapri(sottoVoci);
  finestra.CollegaGriglia(Griglia::SottoVoci);
}

bool RegoleCorsiProgramma::MemorizzaCorsoMostrato(OperazioniCorsi&) {
  NonDisponibile();
  return false;
}

bool RegoleCorsiProgramma::Esci(OperazioniCorsi&) { return true; }

void RegoleCorsiProgramma::NavigaCorsi(OperazioniCorsi&, const QString&) { NonDisponibile(); }
void RegoleCorsiProgramma::Vai(OperazioniCorsi&) { NonDisponibile(); }
void RegoleCorsiProgramma::Elimina(OperazioniCorsi&) { NonDisponibile(); }
void RegoleCorsiProgramma::Stampa(OperazioniCorsi&) { NonDisponibile(); }
void RegoleCorsiProgramma::Duplica(OperazioniCorsi&) { NonDisponibile(); }
