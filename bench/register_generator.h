#pragma once
// Synthetic register files for load measurements: coherent operators, components (the first of each
// operator its legal seat "SL"), occasional sites with their uses, previous courses and modular paths.
#include <QString>

namespace bench {

struct RegistroSintetico {
  int operatori = 5000;
  int componentiPerOperatore = 4;   // 20,000 components with the default
  int sediOccasionali = 1000;       // each used by one operator through its legal seat
  int corsiPrecedenti = 2000;
  int percorsiModulari = 500;
};

// Writes oper.tx1, compo.tx1, sediocc.tx1, sediutil.tx1, corsipre.tx1 and percmod.tx1 into the folder.
// Returns the number of lines written in all.
long ScriviRegistroSintetico(const QString& cartella, const RegistroSintetico& quanti = {});

}  // namespace bench
