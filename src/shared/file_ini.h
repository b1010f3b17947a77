#pragma once
// The settings file VESTRAMIL.INI, read and written one key at a time.
#include <QString>

class cFileINI {
 public:
  QString NomeFile() const { return nomeFile_; }
  // A name with no "." gets ".ini"; a name with no "/" then gets the program folder in front.
  void setNomeFile(const QString& strValore);
  QString Sezione() const { return sezione_; }
  void setSezione(const QString& strValore) { sezione_ = strValore; }

  // Non-zero when written, 0 when not; creates the key, the section or the file (under the name
  // given, unless a case variant of it exists) but never a folder.
  int Scrivi(const QString& strChiave, const QString& strValore);
  // strDefault when the file, the section or the key is missing; "" for a key with an empty value;
  // at most 254 characters.
  QString Leggi(const QString& strChiave, const QString& strDefault);

 private:
  QString nomeFile_;
  QString sezione_;
};

// The one settings object of the program. Callers set Sezione right before each Leggi or Scrivi.
cFileINI& gIni();
