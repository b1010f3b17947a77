/*
 * Runs one step of the print window and turns its failure into a result, a repetition or the end
 * of the program. The handler for PaginaNonUscita comes first and returns at once, so a page that
 * did not come out is not tried again, even under DEBUG.
 */
#include "printing/passo_finestra.h"

#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "printing/errori_stampa.h"
#include "shared/command_line.h"
#include "shared/errore_imprevisto.h"
#include "shared/globals.h"

namespace {

void ControllareLaStampante() {
  ui::MsgBox(QStringLiteral("Controllare la stampante."), ui::vbExclamation,
             QStringLiteral("Errore in compilazione file di stampa"));
}

}  // namespace

EsitoPassoFinestra EseguiPassoFinestra(const std::function<void()>& passo, const std::function<void()>& chiusura) {
  for (int ripetizioni = 0;; ++ripetizioni) {
    try {
      passo();
      return EsitoPassoFinestra::Completato;
    } catch (const PaginaNonUscita& e) {
      // The print is not whole: it ends, said as its error says, and nothing else is lost.
      if (e.errore().number() == kErrStampante) ControllareLaStampante();
      else MostraErroreGenerico(e.errore());
      return EsitoPassoFinestra::Interrotto;
    } catch (const plat::RuntimeError& e) {
      // Once the repetitions are used up, the same error falls through to the choice by number.
      if (ModalitaDebug() && ripetizioni < kMaxRimediAutomatici) {
        ui::MsgBox(e.description(), ui::vbOKOnly, gTitoloProgramma);
        continue;
      }
      switch (e.number()) {
        case kErrOggettoNonImpostato:
          return EsitoPassoFinestra::Interrotto;
        case kErrStampante:
          ControllareLaStampante();
          return EsitoPassoFinestra::Interrotto;
        default:
          MostraErroreGenerico(e);
          // After the box and before the program end, because EndProgram() leaves by throwing
          // ui::ProgramEnd: nothing after it runs and the loop does not go round again.
          if (chiusura) chiusura();
          ui::EndProgram();
      }
    }
  }
}
