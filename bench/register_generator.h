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
  // A later download of the same register: from 1 on, the names of one operator in cambiaOgni (with
  // its components) and of one occasional site in cambiaOgni carry it, so an update rewrites them.
  int revisione = 0;
  int cambiaOgni = 20;
  // The default register times scala.
  static RegistroSintetico perScala(int scala);
};

// Writes oper.tx1, compo.tx1, sediocc.tx1, sediutil.tx1, corsipre.tx1 and percmod.tx1 into the folder,
// line by line (memory does not grow with the register). Returns the number of lines written in all.
long ScriviRegistroSintetico(const QString& cartella, const RegistroSintetico& quanti = {});

// The municipalities the synthetic components and sites use: code and province.
int ComuniSintetici();
QString CodiceComune(int i);
QString ProvinciaComune(int i);

}  // namespace bench
