#pragma once
#include <QString>

// Each character's ANSI (Windows-1252) code combined with chiave by exclusive or; the same call
// scrambles and unscrambles.
QString DecodificaXor(const QString& testo, quint8 chiave);
