#pragma once
// Key-press filters of the text fields. A key code is the platform's KeyAscii: the Windows-1252
// code of the typed character, 8 for backspace, 13 for Enter. A filter returns the code to keep;
// 0 drops the key. A window's line box takes one through FiltraCasella (form_helpers.h), which puts
// every route text takes into the box through it; the controls call them from their key handlers.
#include <QString>

// The character of a key code, "" for 0.
QString TestoTasto(int codice);

// Letters to upper case, accented letters of the code page included.
int KeyMaiuscolo(int keyAscii);
// Digits, comma and backspace pass; "." becomes ","; Enter is dropped silently; any other key
// beeps, shows "Carattere non numerico" and is dropped.
int KeyNumerico(int keyAscii);
// Whole numbers: as KeyNumerico, but the comma and the point are refused like any other key.
int KeyIntero(int keyAscii);
// The answer of the numeric filters to what they refuse: the beep and "Carattere non numerico".
void AvvisoNonNumerico();
// The answer of a number box to a number that does not fit it whole: the beep and "Numero troppo
// lungo", in the same box.
void AvvisoTroppoLungo();
