#pragma once
// The laboratory types of a site (CorsiCompoTipoLab): how many laboratories of a type, and the
// type, as the user answers the two questions of the laboratory commands.
#include <QString>
#include <optional>

#include "sites/sede_domanda.h"

namespace db {
class Recordset;
}

constexpr int kMaxLaboratori = 32000;
constexpr int kMaxTipoLab = 255;

// The number of laboratories an answer gives: a number from 0 to 32000, made whole as the
// platform's integer conversion does (half to even). Nothing for an empty answer, a text that is
// no number, or a number out of that range.
std::optional<qint16> NumeroLaboratori(const QString& risposta);

// The description as it is judged: the answer without the blanks around it.
QString DescrizioneLaboratorio(const QString& risposta);
// The type as it is stored: the first 255 characters of the description, in capitals.
QString TipoLaboratorio(const QString& descrizione);

// Writes a laboratory row of the site into the current row of a recordset on CorsiCompoTipoLab
// (a new one after AddNew, or an existing one) and stores it. On failure the edit stays pending:
// the caller cancels it.
void ScriviLaboratorio(db::Recordset& rs, const SedeDomanda& sede, qint16 numLab, const QString& tipoLab);
