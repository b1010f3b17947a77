#pragma once
// The key and text routines of the validating text box. The library carries its own copies of the
// upper-case and replace routines, so that it stands alone beside the program.
#include <QString>

namespace velbox {

// Input types of TipoInserimento.
enum TipoInserimento : int {
  NessunaFormattazione = 0,
  Maiuscolo = 1,
  SoloTesto = 2,
  CodiceFiscalePartitaIva = 3,
  SoloNumeri = 4,
};

// 0 for a digit, the same code otherwise.
int TastoSoloTesto(int keyAscii);
// The same code for a digit or backspace; 0 otherwise, with a beep for all but Enter.
int TastoSoloNumeri(int keyAscii);
// Key codes are those of the Windows-1252 set, as the platform's box hands them to its rules.
// The code of the same character in upper case, where the set has one; 0 stays 0.
int KeyMaiuscolo(int keyAscii);
// The text with every occurrence of find replaced, left to right, case-sensitive.
QString SostituisciTesto(const QString& text, const QString& find, const QString& replacement);
// Format of an Italian fiscal code (16 characters) or VAT number (11 digits); no check character.
bool VerificaCodiceFiscale(const QString& text);

}  // namespace velbox
