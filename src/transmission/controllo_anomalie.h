#pragma once
// The check made before the final print and the send: the operator sheet of the application, the
// operator's legal seat, the sites of its courses and the components responsible for them must hold
// what the region's forms cannot do without. It only reads.
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/filter.h"

namespace db {
class Connection;
}

// The application checked: its rows (GrupOpe, Operatore, NumDoma), its operator and its number.
struct DomandaControllata {
  db::Filter filtroOpe;
  QString grupOpe;
  QString operatore;
  int numDoma = 0;
};

// One site as the site passes read it; Null columns are "".
struct SedeControllata {
  QString grupOpe, operatore, codice, nome;
  QString cap, codComune, email, riferimento, tel;
};

struct EsitoControllo {
  enum class Tipo {
    Nessuna,   // nothing wrong
    Anomalia,  // testo: the box of the first anomaly
    Errore,    // testo: the description of an unexpected error (a failure, never a pass)
  };
  Tipo tipo = Tipo::Nessuna;
  QString testo;
};

// Runs every rule in order and stops at the first anomaly. avanzamento receives the stage reached
// (2 after the operator sheet, 3 after the legal seat, 4 after the components, 5 after the
// occasional sites).
EsitoControllo CercaAnomalie(db::Connection& connessione, const DomandaControllata& domanda,
                             const std::function<void(int)>& avanzamento = {});

// The six site passes over the rows of one source: the box of the first pass that fails, every
// failing site on its own line; "" when all pass.
QString AnomalieSedi(const std::vector<SedeControllata>& sedi);

// A birth date given as day, month and year: all three empty, or a real date.
bool DataNascitaValida(const QString& giorno, const QString& mese, const QString& anno);
// A postal code: exactly five digits.
bool CapValido(const QString& cap);
