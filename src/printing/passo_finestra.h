#pragma once
// The error rule of the print window, for the steps that run outside any page (the run as a whole):
// under "DEBUG" the error's description (OK, no icon, the program's title) and the step again, at
// most kMaxRimediAutomatici times; then, by number, 91 ends the print without a box, 482 says
// "Controllare la stampante.", any other shows "Errore generico" and ends the program. A page that
// did not reach the printer or its file (PaginaNonUscita) ends the print at once: 482 says
// "Controllare la stampante.", any other shows "Errore generico", and the program goes on.
#include <functional>

enum class EsitoPassoFinestra {
  Completato,  // the step ran to its end
  Interrotto,  // it failed; the window closes
};

// Runs the step under that rule. For an error that ends the program, chiusura runs after the box
// (the window lets its pages go) and then ui::ProgramEnd is thrown.
EsitoPassoFinestra EseguiPassoFinestra(const std::function<void()>& passo, const std::function<void()>& chiusura);
