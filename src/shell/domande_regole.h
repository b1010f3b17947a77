#pragma once
// Rules of the application chooser, on values and the database.
#include <QString>

namespace db {
class Connection;
}

// The operator block of a new application: from its third column on, the register row of
// CorsiOper (gruppo, operatore) is copied by position into the Installazione row numDoma, from its
// sixth column on (the schema keeps both orders aligned). Throws db::Error when the register row
// is missing, the layouts do not fit, or the row is not there.
void CopiaBloccoOperatore(db::Connection& connessione, int numDoma, const QString& gruppo, qint64 operatore);

// Wraps the store of the application-number window, for one insert: the new row and its operator
// block are written in one transaction, so a failed copy leaves no half-made application.
class BloccoOperatoreInTransazione {
 public:
  BloccoOperatoreInTransazione();
  ~BloccoOperatoreInTransazione();
  BloccoOperatoreInTransazione(const BloccoOperatoreInTransazione&) = delete;
  BloccoOperatoreInTransazione& operator=(const BloccoOperatoreInTransazione&) = delete;

 private:
  struct Archivio;
  Archivio* archivio_;
};

// Fills CorsiSediInteressate with the sites of the current application in province gProv: its
// components there and its legal seat, then its occasional sites there. A row already present is
// skipped; any other error shows the Retry/Cancel box.
void CompilaU_SediInteressate();
