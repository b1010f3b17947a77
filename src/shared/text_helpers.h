#pragma once
// Small text routines: fixed-width alignment for list columns, quotes for SQL literals, splitting,
// counting and replacing, digits and telephone prefixes. "Blanks" are spaces only.
#include <QByteArrayView>
#include <QString>
#include <QVariant>

// Blanks put in front ("dx") or behind ("sx") up to the width; any other alignment gives "".
// A text longer than the width comes back unchanged.
QString AllineaTesto(const QString& testo, int larghezza, const QString& allineamento);
// "." when the text is longer than n characters, else " ".
QString SegnoTroncamento(const QString& testo, int n);
// The value as text, right-aligned with blanks to the width (unchanged when longer).
QString RiempiSpazi(const QVariant& valore, int larghezza);
// Single quotes doubled, for a literal inside SQL.
QString RaddoppiaApici(const QVariant& valore);
QString RaddoppiaApiciStr(const QString& testo);
// Blanks in front up to the width (unchanged when longer).
QString AllungaStringa(const QString& testo, int larghezza);
// The text after the first "-" less the one character after it, trimmed; "" for "".
QString TestoDopoTrattino(const QVariant& valore);
// Non-overlapping occurrences of cercato; without maiuscMinusc, case is ignored. 0 for "".
int ContaOccorrenze(const QString& testo, const QString& cercato, bool maiuscMinusc);
// The same over a text of the code page as it came, in bytes, for a plain ASCII cercato: a
// character is one byte there, so the count is the text's, with no text made of it.
int ContaOccorrenzeAnsi(QByteArrayView testo, QByteArrayView cercato, bool maiuscMinusc);
// Piece n (from 0) of the text split at separatore, trimmed; "" when there is no such piece.
QString EstraiParte(const QString& testo, const QString& separatore, int n);
// Every occurrence of cercato replaced, left to right, without overlap.
QString SostituisciTesto(const QString& testo, const QString& cercato, const QString& sostituto);
// The digits of the text alone.
QString SoloCifre(const QString& testo);
// Area prefix and number joined, unless the number already begins with the prefix or the two
// together exceed lunghezzaMax (then the number alone).
QString UnisciPrefisso(const QString& prefisso, const QString& numero, int lunghezzaMax);

// The Trim of the program: blanks (spaces) off both ends, nothing else.
QString TrimSpazi(const QString& testo);
// The same as a view of the text, with no copy.
QStringView VistaSenzaSpazi(QStringView testo);
// The same over a text of the code page as it came, in bytes.
QByteArrayView VistaSenzaSpazi(QByteArrayView testo);
