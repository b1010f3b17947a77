#pragma once
// The pages of the "Zentor" templates, which no print run reaches. Each page opens its template,
// fills the heading (CompilaIntestazione), adds its content and, but for "_p051Zentor", removes
// the bookmarks and is kept under the counter's number for StampaPagineSalvate instead of being
// printed. "_p051Zentor" goes out at once, printed or saved as the pages of a run.
//
// The course pages read the course on which QryCorsi stands, as the course pages of a run do.
// Amounts are written "#,##0.00". Errors follow the page rule RegolaCompilazione; a course that
// cannot be read ends its page after the box, and nothing is kept.
#include <QString>

class SessioneStampa;

// The heading alone.
void StampaP03Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
// Site and course, the course's ten cost items each summed over the course and its merged courses
// (CalcolaImportoA11 .. CalcolaImportoB2 with the site's filter), the subtotals of the A and of
// the B items and the total.
void StampaP071Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
// Site and course, and for the items a41, a42 and b1 of the course's row their three factors and
// amounts, the total of a41 and a42, the total of the three, and the operator's additional share
// (the item b2: its parameter by the yearly hours by its students).
void StampaP08Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
// The course, its territorial area, production sector and professional figure (code and name;
// all three empty when they hold "OO", "99" and "01", the codes of no choice) and the five flags
// PO_1, CO_1, M1, M2, M3 as check boxes.
void StampaP09Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
// The course and one table row per characteristic of its site's province (QryMetadati by
// Numero): a title ("T") in bold, a check box ("C") with its number, ticked from the course's
// ValoriChk row, or a label with its number (any other kind).
void StampaP10Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
// The course's heading (site, course, merged-course code, qualification) and its check boxes:
// partners and delegation, yes or no.
void StampaP11Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
// One component of the current application: its code, a tick when it declares no activity under
// the directives (Direttive "S"), its directives (QryCompoOre by CodDiret: description, day hours,
// evening hours) and the totals of the two kinds of hours.
void StampaP051Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma,
                      const QString& componente);
