#pragma once
// Database values made safe for the windows, and edit-field texts made into values to store.
// Null is txt::nullValue() (or any QVariant holding no value); Empty is an invalid QVariant.
#include <QString>
#include <QVariant>

// "" for Null; otherwise the value as text.
QString NonNull_Str(const QVariant& valore);
// 0 for Null; a number (or numeric text) rounded half to even; anything else shows
// "ANOMALIA: parametro non numerico" and gives 0.
int NonNull_Num(const QVariant& valore);

// The text of an edit field as the value of a field of type "S", "I", "L", "DBL", "B" or "D".
// A text that does not convert throws plat::RuntimeError 13 (6 when out of range).
QVariant ConvertiValore(const QString& testo, const QString& tipo);
