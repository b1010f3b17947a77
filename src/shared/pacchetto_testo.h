#pragma once
// Between the server's downloads and the program folder: the text package that carries several
// files, and the body of the upload.
#include <QString>
#include <QStringList>
#include <functional>

// The package without the files whose names `ammesso` refuses (their lines dropped), read line by
// line as EstraiFileDaPacchetto reads it, so that only the names it admits can be unpacked.
QString FiltraPacchetto(const QString& pacchetto, const std::function<bool(const QString&)>& ammesso);
// Whether the package names a file to write.
bool PacchettoPortaFile(const QString& pacchetto);

// Stores a server reply as the package file nomeFile of the program folder: the reply as received,
// then CR LF, written whole or not at all. A write that fails throws plat::RuntimeError
// (ErroreScrittura: 61 on a full disk).
void ScriviPacchetto(const QString& nomeFile, const QString& risposta);

// Unpacks the package file nomeFile of the program folder into its member files. Only the names a
// download may carry are written (table files, register files, the flag files, Operatori.txt), and
// never a path; any other name drops its lines. A package that cannot be opened unpacks nothing.
// The members are written all or none: a write that fails (a full disk) leaves no member written
// and throws plat::RuntimeError, for the caller's message.
void EstraiFileDaPacchetto(const QString& nomeFile);
// A download's package (filtered) written as the package file nomeFile, unpacked, and deleted, also
// when the unpacking fails (its error reaches the caller).
void EstraiPacchetto(const QString& nomeFile, const QString& pacchetto);
// Whether a text package may write a file of this name.
bool NomeFilePacchettoAmmesso(const QString& nome);

// The list item of an operator or company: group, "      - ", code right-aligned in five.
QString VoceOperatore(const QString& gruppo, const QString& codice);

// The upload body: nomeFile, LF, then each line of the file of the program folder followed by LF.
// A missing file raises error 53.
QString LeggiFileTesto(const QString& nomeFile);
