#pragma once
// The legal seat's rules: the check of its five contact boxes, the change test and the write of the
// contact columns into its row of QryCompo, or of the whole seat when another workstation deleted
// it.
#include <QString>
#include <QVariant>

#include "operator/regole_operatore.h"

namespace db {
class Recordset;
}

// The five boxes the user may edit.
struct ValoriSedeLegale {
  QString txtCap, txtTel, txtFax, txtPostaElettronica, txtRiferimento;
};

// The seat as the window shows it, for a row written again.
struct SedeLegaleMostrata {
  QString grupOpe;
  qint64 operatore = 0;
  QString lblComponente, txtDenominazione, lblCodComune, txtIndirizzo;
};

// The first check that fails, in order: an e-mail address that is given but not valid, then an
// empty telephone, fax or reference person (blanks count as content).
enum class ControlloSedeLegale { Valida, EMail, Telefono, Fax, Riferimento };
ControlloSedeLegale VerificaSedeLegale(const ValoriSedeLegale& v);
// The message of the last three checks ("" for the others).
QString MessaggioSedeLegale(ControlloSedeLegale controllo);

// True when each box equals its stored column (Email, Riferimento, Tel, Fax, Cap), Null as "".
bool SedeLegaleInvariata(const ValoriSedeLegale& v, const ValoreMemorizzato& memorizzato);

// `rs` is open on QryCompo, positioned on the seat, locating rows by their key alone. Writes Cap,
// Tel, Fax, Email, Riferimento as shown and "" into Pref and PrefFax. A failure (RowChanged when the
// row is gone) reaches the caller with the pending change dropped.
void SalvaSedeLegale(db::Recordset& rs, const ValoriSedeLegale& v);
// Adds the seat again (key, kind "SL", name, municipality code and address as shown) with the
// contact columns; the new row is then current. Failures as SalvaSedeLegale.
void ReinserisciSedeLegale(db::Recordset& rs, const SedeLegaleMostrata& sede, const ValoriSedeLegale& v);
