#pragma once
// Page 07 of every printed course: section C.2, the partners of the course ("_VESTRAMIL07.doc").
// The print runs build it right after the course's page 06, with the counter raised for it and
// QryCorsi standing on the course's row, which it neither moves nor closes.
//
// Heading: "<NumDoma>" nDoma trimmed, "<Data>", "<ver>", "<NomStampa>" bold, "<ProgCorso>"; the
// boxes "<ck1>"/"<ck2>" from Partner of the course's first CorsiProp row ("S" / "N"; anything else
// leaves both empty). Then, from "<n3>" on, one block per partner of CorsiPartner, by name from Z
// to A: the name line, the fiscal-code line, an empty line, the activity heading, the activity and
// two empty lines. Partners and answer are selected by application, site and course number, so
// the main course and its merged courses share them.
//
// Between two blocks (never before the first, never after the last) the place where the next
// block would begin is measured: further down than kLimitePartner, the page ends with
// ChiudiPagina (out at once, under its own number) and the list goes on on a continuation page
// headed kCapitoloPartner, with the next number; the last part goes out when the page ends. A
// block longer than the rest of the sheet runs on to a further sheet of the same document.
//
// Errors, step by step: each shows "Errore in fase di stampa" and the page goes on.
#include <QString>

#include "platform/db/filter.h"

class SessioneStampa;

// Points from the sheet's top edge; a block that would begin exactly there still fits.
inline constexpr double kLimitePartner = 600;
// Two blanks after "C.2" and after "DATI".
inline constexpr const char* kCapitoloPartner = "C.2  DATI  ANAGRAFICI RIFERITI AI SOGGETTI PARTNER";

void StampaPartner(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma, const QString& corso);

// The partners and the answer of a course number at a site of the current application, whatever
// its Accorp.
db::Filter FiltroPartnerCorso(const QVariant& sede, const QString& corso);
