#pragma once
// What the pages of the application (01 to 06) share: the heading each fills first, and the reading
// of a value that a placeholder cannot do without.
#include <QString>
#include <QVariant>

class PassiPagina;
class SessioneStampa;

// Today as the pages print it: dd/mm/yyyy.
QString DataStampa();

// The heading, one step each and in this order: "<NumDoma>" the application number text, "<Data>"
// today, "<NomStampa>" the print type, bold when asked (every page but the ATS page).
void CompilaTestata(PassiPagina& passi, SessioneStampa& sessione, const QString& tipoStampa,
                    const QString& nDoma, bool tipoInGrassetto);

// The value as text, for a value the step cannot do without (a key): a Null is error 94 and the
// step is skipped. A placeholder's value is ValoreTesto: a Null prints as the empty text.
QString TestoRichiesto(const QVariant& valore);
