/*
 * Handles errors of the course window. EseguiConAnomalia runs a step until it succeeds; a failure
 * goes to AnomaliaCorso, which either deletes the course and ends the program or passes the error
 * to the unexpected-error box. When that box returns, the step runs again. MsgErroreCorsi only
 * reports, and leaves the next move to its caller.
 */
#include "courses/errori_corso.h"

#include "courses/cancellazione_corso.h"
#include "courses/chiave_corso.h"
#include "courses/operazioni_corsi.h"
#include "platform/db/connection.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/globals.h"

QString TestoAnomaliaCorso() {
  return QStringLiteral("Il corso che si sta cercando di visualizzare presenta delle anomalie.\n"
                        "E' possibile che il precedente tentativo di salvataggio non sia andato a buon fine.\n"
                        "Si consiglia di eliminare il corso in questione, quindi reinserirlo al successivo avvio.\n"
                        "Eliminare il corso?");
}

void AnomaliaCorso(const plat::RuntimeError& errore, const QString& titolo, CancellaAnomalia cancella,
                   const QString& corso, const QString& accorp) {
  if (ui::MsgBox(TestoAnomaliaCorso(), ui::vbYesNo + ui::vbCritical, QStringLiteral("Anomalia del Corso")) == ui::vbYes) {
    try {
      CancellaRigheCorso(CorsiDB, ChiaveCorso::DellaSede(corso, accorp), cancella == CancellaAnomalia::Corso);
    } catch (const plat::RuntimeError& e) {
      ui::MsgBox(TestoErrore(e), ui::vbCritical, titolo);  // nothing deleted; the program ends all the same
    }
    ui::EndProgram();
  }
  MsgErroreImprevisto(errore.number(), errore.description(), titolo);
}

// The step may run several times, so it must bear being repeated from its beginning. Only
// plat::RuntimeError is caught; other exceptions reach the caller.
void EseguiConAnomalia(const OperazioniCorsi& finestra, const QString& titolo, CancellaAnomalia cancella,
                       const std::function<void()>& passo) {
  for (;;) {
    try {
      passo();
      return;
    } catch (const plat::RuntimeError& e) {
      // The labels are read after the failure, so the course offered for deletion is the one they
      // name at that moment.
      const CourseValues v = finestra.Valori();
      AnomaliaCorso(e, titolo, cancella, v.lblCorso, v.lblAccorp);
    }
  }
}

void MsgErroreCorsi(const QString& procedura, const plat::RuntimeError& errore) {
  // All three texts are filled in by one arg call, so a percent sign in the error description is
  // not taken for a placeholder.
  ui::MsgBox(QStringLiteral("Errore in Corsi.%1 - %2 - %3").arg(procedura, QString::number(errore.number()), errore.description()),
             ui::vbCritical, gTitoloProgramma);
}
