#pragma once
// Writing the operator sheet: the application row through QryDomande, then the same operator block
// into the operator's register row through QryOper (CorsiOper.Denominazione takes the name), both
// in one transaction.
#include <QVariant>

#include "operator/valori_operatore.h"

namespace db {
class Connection;
class Recordset;
}  // namespace db

enum class EsitoSalvataggio {
  Salvato,            // both rows written
  DomandaCancellata,  // the application row is gone (another workstation deleted it): nothing written
  RegistroMancante,   // the operator has no register row: the application row alone was written
};

// The header of the application row, as loaded, which a re-inserted row takes back.
struct IntestazioneDomanda {
  QVariant numDoma, domanda, prov;
};

// `domanda` is open on QryDomande, positioned on the application's row, locating rows by their key
// alone. Any other failure rolls both writes back and reaches the caller (db::Error or
// plat::RuntimeError); `domanda` then holds the stored row again, without a pending change.
EsitoSalvataggio ScriviOperatore(db::Connection& connessione, db::Recordset& domanda, const ValoriOperatore& v);

// The application row deleted by another workstation, added again with its header and the sheet's
// block, and the register row written, in one transaction; the new row is then current. Failures
// as ScriviOperatore (DomandaCancellata is never the answer).
EsitoSalvataggio ReinserisciOperatore(db::Connection& connessione, db::Recordset& domanda,
                                      const IntestazioneDomanda& intestazione, const ValoriOperatore& v);
