#pragma once
// Page 08 of every printed course: section C.4, the delegation of activities ("_VESTRAMIL08.doc").
// The print runs build it right after the partner pages, with the counter raised for it, QryCorsi
// standing on the course's row (neither moved nor closed) and gAccorp naming that row's Accorp. It
// is printed for every course, delegating or not, and is always one document.
//
// Heading: "<NumDoma>" nDoma trimmed, "<Data>", "<NomStampa>" bold, "<ProgCorso>", "<ProgSede>" and
// "<n2>" (the responsible component, empty at a component) bold; "<ck1>"/"<ck2>" from Delega ("S" /
// "N"; anything else leaves both empty). The selected sub-items of this very course (its own
// Accorp) each get a row right below the bookmark "VociSpesa": "VoceSpesa SottoVoceSpesa" and the
// description; they are read from the last down and so stand ascending, VoceSpesa as text and the
// sub-item by its number (2 above 10). DelegaDescrizione and DelegaMotivazioni are typed where
// "<desc>" and "<motiv>" stand, in pieces of kPezzoTesto characters; an empty text leaves nothing.
//
// Errors, step by step: each shows "Errore in fase di stampa" and the page goes on; a row that
// cannot be inserted is not typed.
#include <QString>
#include <QStringList>

class SessioneStampa;

inline constexpr int kPezzoTesto = 250;

void StampaDelega(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma, const QString& corso);

// The text in consecutive pieces of at most `lunghezza` characters (at least 2), joined back whole
// by typing them one after the other: a piece never ends between the CR and the LF of a line
// break, nor inside a character outside the basic plane. An empty text has no piece.
QStringList PezziDiTesto(const QString& testo, int lunghezza);
