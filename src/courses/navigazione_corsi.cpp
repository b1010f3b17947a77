/*
 * Carries out one move of the course window: settle the course being left, move the recordset
 * QryCorsi, set the navigation buttons, then load the row reached. Both public moves go through
 * Naviga and differ only in the function that moves the recordset; the Arrivo it returns decides
 * which button set applies. The recordset is not touched until the shown course has been accepted
 * and stored.
 */
#include "courses/navigazione_corsi.h"

#include <QCoreApplication>
#include <functional>

#include "courses/cancellazione_corso.h"
#include "courses/caricamento_corso.h"
#include "courses/chiave_corso.h"
#include "courses/corso_invariato.h"
#include "courses/operazioni_corsi.h"
#include "courses/salvataggio_corso.h"
#include "courses/verifica_corso.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"

namespace {

enum class Arrivo { Primo, Intermedio, Ultimo, Cercato, Nessuno };

// The step moves: the button sets guarantee two rows or more.
Arrivo Sposta(db::Recordset& rs, Direzione direzione) {
  const int posizione = rs.absolutePosition(), righe = rs.recordCount();
  // Precedente from position 2 lands on the first row, so it reports Primo and not Intermedio;
  // from position 3 it is a plain step.
  if (direzione == Direzione::Primo || (direzione == Direzione::Precedente && posizione <= 2)) {
    rs.moveFirst();
    return Arrivo::Primo;
  }
  // The mirror case: with 5 rows, Successivo from position 4 reaches the last row and reports
  // Ultimo.
  if (direzione == Direzione::Ultimo || (direzione == Direzione::Successivo && posizione >= righe - 1)) {
    rs.moveLast();
    return Arrivo::Ultimo;
  }
  if (direzione == Direzione::Precedente) rs.movePrevious();
  else rs.moveNext();
  return Arrivo::Intermedio;
}

// The chosen course, by number and code; failing that, as the header says.
Arrivo Cerca(db::Recordset& rs, const ChiaveCorso& scelto) {
  rs.requery();
  if (rs.recordCount() == 0) return Arrivo::Nessuno;
  rs.moveFirst();
  if (rs.find(scelto.Riga())) return Arrivo::Cercato;
  rs.moveFirst();
  // The second search, by number alone, starts again from the first row; if it fails too, the
  // recordset is put back on a valid row.
  if (!rs.find(scelto.Numero())) rs.moveFirst();
  return Arrivo::Cercato;
}

void Naviga(OperazioniCorsi& finestra, const std::function<Arrivo(db::Recordset&)>& muovi) {
  StatoCorsi& stato = finestra.Stato();
  stato.LasciaCorso = true;
  if (!gDomandaStampata && !CorsoInvariato(finestra)) {
    // Storing runs only after the checks pass; if either refuses, the move ends here with the
    // recordset where it was.
    if (!VerifCorso(finestra) || !MemorizzaCorso(finestra)) return;
  }
  db::Recordset& rs = DE.rs(u"QryCorsi");
  Arrivo arrivo = Arrivo::Nessuno;
  EseguiConRiprova([&] { arrivo = muovi(rs); }, QStringLiteral("NavigaCorsi"));
  switch (arrivo) {
    case Arrivo::Primo: finestra.PulsantiPrimoCorso(); break;
    case Arrivo::Ultimo: finestra.PulsantiUltimoCorso(); break;
    case Arrivo::Intermedio: finestra.PulsantiCorsoIntermedio(); break;
    // A step knows its place from the move itself; a searched row can lie anywhere, so its button
    // set is worked out from its key.
    case Arrivo::Cercato: finestra.AggiornaNavigazione(ChiaveCorso::DellaRiga(rs).Testo()); break;
    case Arrivo::Nessuno:
      // With no row to stand on, the load below must not run.
      StatoNessunCorso(finestra);
      return;
  }
  AggControl(finestra);
  QCoreApplication::processEvents();
}

}  // namespace

void NavigaCorsi(OperazioniCorsi& finestra, Direzione direzione) {
  Naviga(finestra, [&](db::Recordset& rs) { return Sposta(rs, direzione); });
}

void NavigaCorsi(OperazioniCorsi& finestra, const ChiaveCorso& scelto) {
  Naviga(finestra, [&](db::Recordset& rs) { return Cerca(rs, scelto); });
}
