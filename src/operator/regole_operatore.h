#pragma once
// The rules of the operator sheet over its values: the change test against the stored row, the
// validation with the first rule that fails, the leading zero of day and month boxes, and the
// search of a birthplace among the municipalities and the foreign states.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "operator/valori_operatore.h"

namespace db {
class Connection;
}

// A stored column's value by its name (Null when the column holds none).
using ValoreMemorizzato = std::function<QVariant(const QString& colonna)>;

// True when the sheet still equals the stored row. Texts compare exactly; a stored Null is the
// empty text, and 0 for Corrispondenza and AttEcono; ATIATS other than "S" is the unticked box.
// GrupOpe, Operatore and CodFisc are not compared.
bool OperatoreInvariato(const ValoriOperatore& v, const ValoreMemorizzato& memorizzato);

// The first rule the sheet breaks: its message and box title, the control that takes the focus
// ("" leaves it where it is) and the tab shown (-1 leaves the tab as it is).
struct ErroreVerifica {
  QString messaggio;
  QString titolo;
  QString campo;
  int scheda = -1;
};
std::optional<ErroreVerifica> VerificaOperatore(const ValoriOperatore& v);

// A text of exactly one character gets a "0" in front; any other comes back unchanged.
QString DueCifre(const QString& testo);

// Each empty text becomes "0" (in the caller's variable too); the sum of the two as whole numbers.
// A text that is no number is run-time error 13.
int SommaStringhe(QString& testo1, QString& testo2);

// Where a birthplace is found: among the municipalities (with their province sign), among the
// foreign states, or nowhere. The name is trimmed and compared without regard to case.
struct LuogoNascita {
  enum Dove { Comune, StatoEstero, Nessuno } dove = Nessuno;
  QString sigProv;
};
LuogoNascita CercaLuogoNascita(db::Connection& connessione, const QString& nome);
