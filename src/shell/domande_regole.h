#pragma once
// Rules of the application chooser, on values and the database.
#include <QString>

#include "transmission/numero_domanda.h"

namespace db {
class Connection;
}

// The operator block of a new application: from its third column on, the register row of
// CorsiOper (gruppo, operatore) is copied by position into the Installazione row numDoma, from its
// sixth column on (the schema keeps both orders aligned). Throws db::Error when the register row
// is missing, the layouts do not fit, or the row is not there.
void CopiaBloccoOperatore(db::Connection& connessione, int numDoma, const QString& gruppo, qint64 operatore);

// The database's store of the application-number window as the choosers give it: the new row and
// its operator block are written in one transaction, so a failed copy leaves no half-made
// application.
class ArchivioConBloccoOperatore : public ArchivioDomande {
 public:
  QList<int> Progressivi(const QString& gruppo, const QString& operatore) override;
  void Aggiungi(const QString& gruppo, const QString& operatore, int numDoma, int domanda) override;
};

// Fills CorsiSediInteressate with the sites of the current application in province gProv: its
// components there and its legal seat, then its occasional sites there. A row already present is
// skipped; any other error shows the Retry/Cancel box.
void CompilaU_SediInteressate();
