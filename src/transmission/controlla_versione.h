#pragma once
// The version check: asks the region's server whether this version of the program may still
// transmit. The send dialog and the upload window each run it, with their own failure handling
// (chosen by the wording of their server link).
#include <QString>

class CanaleServer;

// The program's version as major.minor.revision, plain decimal numbers.
QString TestoVersione();

// True when this version may transmit; shows its own messages.
bool ControllaVersione(CanaleServer& inet, const QString& versione = TestoVersione());

// The n-th field of testo, fields separated by the one character separatore; the last field when
// there are fewer; "" for an empty text.
QString EstraiCampo(const QString& testo, QChar separatore, int n);

// Compares two versions number by number (2.0.10 is above 2.0.9): -1, 0 or 1; 0 as well when either
// is not a version made of numbers.
int ConfrontaVersioni(const QString& a, const QString& b);
