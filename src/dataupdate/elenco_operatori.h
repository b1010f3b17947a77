#pragma once
// The operator list of the installation download: VoceOperatore items kept in alphabetical order
// (by group, then code), at most kMaxOperatoriScarico, no two equal.
#include <QString>
#include <QStringList>

enum class EsitoInserimento { Incompleto, GruppoNonValido, Limite, Doppio, Aggiunto };

// Adds the item of group and code. Incompleto when a box is empty; GruppoNonValido for a group
// other than "A" or "C"; Limite when the list is full (even for an item it holds).
EsitoInserimento InserisciOperatore(QStringList& voci, const QString& gruppo, const QString& codice);
// Adds an item at its place unless an equal one is there (exact comparison); false when skipped.
bool AggiungiVoceOrdinata(QStringList& voci, const QString& voce);
// What a click on an item puts back into the boxes: the text before the first hyphen less its last
// blank, and the text after the hyphen and its blank.
QString GruppoDaVoce(const QString& voce);
QString CodiceDaVoce(const QString& voce);

// The confirmation list of an Oper.tx1 file, one item per line that is not empty, its fields
// read as the operator loaders read them (LettoreRegistro): group, code padded to six, three
// blanks, fiscal code, three blanks, name (over 42 characters cut to 42 and "..."). A line whose
// last field has no closing "#" shows what was split of it: the load refuses it. Nothing for a
// file that is missing or cannot be read.
QStringList RigheConferma(const QString& percorso);
