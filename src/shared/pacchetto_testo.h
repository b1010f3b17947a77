#pragma once
// Between the server's downloads and the program folder: the text package that carries several
// files, and the body of the upload.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Unpacks the package file nomeFile of the program folder into its member files. Only the names a
// download may carry are written (table files, register files, the flag files, Operatori.txt), and
// never a path; any other name drops its lines. A package that cannot be opened unpacks nothing.
// The members are put in place all or none: a member that cannot be written (a full disk) or put
// in place (a folder under its name) leaves the files standing under the members' names as they
// were, and throws plat::RuntimeError for the caller's message. A set that `completo` (when given)
// refuses, by the names it would write and the number of lines each received, is put in place not
// at all. Returns the names of the files written, as they stand in the folder, in the order of the
// package.
using SetCompleto = std::function<bool(const QStringList& nomi, const QList<qint64>& righe)>;
QStringList EstraiFileDaPacchetto(const QString& nomeFile, const SetCompleto& completo = {});
// A download's reply, as received: the lines of the files whose names `ammesso` admits (read as
// the unpacker reads them) written as the package file nomeFile, unpacked, and the package file
// deleted, also when the unpacking fails (its error reaches the caller); the reply is let go once
// the package file holds it. Returns what the unpacking wrote: a download counts only those
// files, never an older one left in the folder.
QStringList EstraiPacchetto(const QString& nomeFile, QByteArray risposta,
                            const std::function<bool(const QString&)>& ammesso, const SetCompleto& completo = {});
// Whether a text package may write a file of this name.
bool NomeFilePacchettoAmmesso(const QString& nome);

// The list item of an operator or company: group, "      - ", code right-aligned in five.
QString VoceOperatore(const QString& gruppo, const QString& codice);

// The upload body: nomeFile, LF, then each line of the file of the program folder followed by LF.
// A missing file raises error 53.
QString LeggiFileTesto(const QString& nomeFile);
