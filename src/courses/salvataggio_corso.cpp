/*
 * Carries out the window's Save. SalvaCorso branches on NuovoCorso: a new course goes through
 * InserisciCorso, a stored one through VerifCorso and MemorizzaCorso. Both write through AggQuery,
 * then position the QryCorsi recordset on the saved key again. The StatoCorsi flags record whether
 * the window shows a new or a stored course.
 */
#include "courses/salvataggio_corso.h"

#include <QCoreApplication>

#include "courses/caricamento_corso.h"
#include "courses/chiave_corso.h"
#include "courses/interrogazioni_corsi.h"
#include "courses/operazioni_corsi.h"
#include "courses/registrazione_corso.h"
#include "courses/verifica_corso.h"
#include "platform/db/connection.h"
#include "platform/ui/interaction.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"

namespace {

db::Recordset& rsQryCorsi() { return DE.rs(u"QryCorsi"); }

// The list of the site read again, on the course of that key.
void SullaRiga(const ChiaveCorso& chiave) {
  // The requery brings in the row just written, and the search then starts from the first record.
  // A missing row is raised as a database error, so the callers' retry wrapper handles it like a
  // failed read.
  db::Recordset& rs = rsQryCorsi();
  rs.requery();
  rs.moveFirst();
  if (!rs.find(chiave.Riga())) throw db::Error(db::ErrorKind::NoCurrentRow);
}

}  // namespace

bool MemorizzaCorso(OperazioniCorsi& finestra) {
  if (!AggQuery(finestra)) return false;
  // The key is read only after AggQuery, from what the window shows then.
  const ChiaveCorso chiave = ChiaveCorso::Mostrato(finestra.Valori());
  EseguiConRiprova([&] { SullaRiga(chiave); }, QStringLiteral("SalvaCorso"));
  return true;
}

bool InserisciCorso(OperazioniCorsi& finestra) {
  StatoCorsi& stato = finestra.Stato();
  // The short circuit matters: when VerifCorso refuses, AggQuery is not reached.
  if (!VerifCorso(finestra) || !AggQuery(finestra)) {
    stato.NuovoCorso = true;
    return false;
  }
  // AggQuery has shown the new number in lblCorso and "0" in lblAccorp.
  MostraCorsoMemorizzato(finestra, ChiaveCorso::Mostrato(finestra.Valori()), QStringLiteral("InserisciCorso"));
  return true;
}

void MostraCorsoMemorizzato(OperazioniCorsi& finestra, const ChiaveCorso& chiave, const QString& titolo) {
  StatoCorsi& stato = finestra.Stato();
  stato.NessunCorso = false;
  stato.NuovoCorso = false;
  EseguiConRiprova([&] { SullaRiga(chiave); }, titolo);
  AggControl(finestra);
  finestra.PulsantiCorso();
  finestra.AggiornaNavigazione(chiave.Testo());
  // Set last, once the course has been loaded and the buttons and navigation updated.
  stato.CorsoSalvato = true;
}

bool SalvaCorso(OperazioniCorsi& finestra) {
  // Leaves before the hourglass is set, so there is no pointer to restore.
  if (gDomandaStampata) return false;
  ui::service().setWaitCursor(true);
  QCoreApplication::processEvents();
  bool salvato = false;
  if (finestra.Stato().NuovoCorso) {
    salvato = InserisciCorso(finestra);
    if (salvato) {
      // The pointer is restored before the box opens, so the user does not answer it under the
      // hourglass.
      ui::service().resetCursor();
      ui::MsgBox(QStringLiteral("Prime VERIFICHE effettuate,\nil record del Corso è stato inserito.\n"
                                "Completare ora la compilazione di ogni sezione."),
                 ui::vbInformation, QStringLiteral("Inserimento Corso"));
    }
  } else if (VerifCorso(finestra) && MemorizzaCorso(finestra)) {
    AggControl(finestra);
    salvato = true;
  }
  ui::service().resetCursor();
  return salvato;
}

bool NessunaSpesaAnno(OperazioniCorsi& finestra, int anno) {
  const QString corso = finestra.Valori().lblCorso;
  return EseguiConRiprovaValore([&] { return NessunaSpesaAnno(CorsiDB, gFiltroSede, corso, anno); },
                                QStringLiteral("NessunaSpesaAnno"));
}
