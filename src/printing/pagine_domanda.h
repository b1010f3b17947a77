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

// The value as text. A Null is error 94: the step that needed it is skipped, so its placeholder
// stays on the page as the template has it.
QString TestoRichiesto(const QVariant& valore);
