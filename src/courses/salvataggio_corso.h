#pragma once
// Saving from the course window: the new course inserted and numbered, the shown course checked and
// stored with its cost rows, its check-box answers and its merged courses' parameters.
//
// Every path writes only after the checks pass, and writes the course row first: a course refused by
// its checks, or whose values cannot be stored, leaves every table as it was. A printed application
// is never written.
#include <QString>

class OperazioniCorsi;
struct ChiaveCorso;

// Stores the shown course as it stands, without checking it, in one transaction (AggQuery: the
// course row and its cost rows, its check-box answers, the parameters of its merged courses), then
// reads rsQryCorsi again on the same course. False when a value cannot be stored (its box shown)
// or the database refused the save and the user gave it up: nothing written.
bool MemorizzaCorso(OperazioniCorsi& finestra);

// The new course (NuovoCorso): checked (VerifCorso, first checks only), numbered and inserted with
// its answers in one transaction, then shown from the database with rsQryCorsi on it, the course buttons and
// the navigation set for its place. False when refused: NuovoCorso stays, the window keeps what the
// user entered, and nothing is written.
bool InserisciCorso(OperazioniCorsi& finestra);

// Shows a course just stored as the window's stored course: rsQryCorsi on it (read again; an error
// goes to the Retry/Cancel box titled `titolo`), loaded, the course buttons and the navigation set
// for its place.
void MostraCorsoMemorizzato(OperazioniCorsi& finestra, const ChiaveCorso& chiave, const QString& titolo);

// The Save action, under the hourglass: a new course is inserted and "Inserimento Corso" says so; a
// stored course is checked in full, stored (MemorizzaCorso) and shown again as stored, the list
// still on it. False when the checks or the storing refused it, or the application is printed.
bool SalvaCorso(OperazioniCorsi& finestra);

// True when CorsiPropSpese has no row of the number lblCorso shows at the site, for the year
// `anno` (any year when 0).
bool NessunaSpesaAnno(OperazioniCorsi& finestra, int anno);
