#pragma once
// Between the server's downloads and the program folder: the text package that carries several
// files, and the body of the upload.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "platform/text/line_io.h"

// The package files of the three downloads: the reply as received, deleted once unpacked.
extern const QString kPacchettoTabelle;   // "$tmpDenOp.txt"
extern const QString kPacchettoRegistro;  // "$tmpDenOp.tx1"
extern const QString kPacchettoAziende;   // "$tmpFiles.tx1"

// A reply's files before any takes its name, as a download's rule sees them: the rule may refuse
// the set, add a file of its own to it (a flag) or have older files of the folder go with it.
class InsiemeScaricato {
 public:
  virtual ~InsiemeScaricato() = default;
  // The files the reply wrote, as they are spelt in the folder, in the order of the package.
  virtual QStringList scritti() const = 0;
  // The new content of one of them, opened into lettore as the set holds it until it is put in
  // place (through the private folder's descriptor, never by a path through its name); false for
  // another name. lettore stays closed where the content cannot be read.
  virtual bool apriContenuto(const QString& nome, txt::LineReader& lettore) const = 0;
  // How many lines the reply gave one of them; 0 for another name.
  virtual qint64 righe(const QString& nome) const = 0;
  // A file of the caller's, put in place with the set (written as the reply's are).
  virtual void aggiungi(const QString& nome, const QByteArray& byte) = 0;
  // The files of the folder under this name (matched without regard to case) go with the set, but
  // the one the set writes: the folder is left with one spelling of the name, the one its readers
  // find.
  virtual void togli(const QString& nome) = 0;
};
// False refuses the set: nothing of it is put in place.
using RegolaInsieme = std::function<bool(InsiemeScaricato&)>;

// A download's reply that does not end as a package ends: a reply cut short.
class PacchettoTroncato : public std::runtime_error {
 public:
  PacchettoTroncato() : std::runtime_error("text package cut short") {}
};

// Unpacks the package file nomeFile of the program folder into its member files. Only the names a
// download may carry are written (table files, register files, the flag files, Operatori.txt), and
// never a path; any other name drops its lines. A missing package unpacks nothing; one that cannot
// be read throws plat::RuntimeError 75 naming it, a link or a file of more than one link at its
// name 70 (it is not read).
// The members, with what the rule adds and takes away, are put in place all or none, across a
// crash too (txt::FileSetReplacer): a member that cannot be written (a full disk) or put in place (a
// folder under its name) leaves the files standing under the set's names as they were, and throws
// plat::RuntimeError for the caller's message. A set in place whose last flush the disk did not
// confirm is no failure: a warning says so. Returns the names of the files written, as they stand
// in the folder, in the order of the package, then those the rule added; nothing when the rule
// refused the set.
QStringList EstraiFileDaPacchetto(const QString& nomeFile, const RegolaInsieme& regola = {});
// A download's reply, as received, holding the program folder's lock (BloccoCartella) throughout:
// after what an earlier download stopped half way left is taken up (RiprendiScarichiInterrotti),
// the lines of the files whose names `ammesso` admits (read as the unpacker reads them) written as
// the package file nomeFile and, in the same pass, as the members EstraiFileDaPacchetto would
// unpack from it. The package file is not flushed: it is deleted before the members take their
// names, also when the unpacking fails (its error reaches the caller), and one that a stopped run
// left is the start's to remove (ResiduiScarichi). The reply is let go once every line is written.
// Returns what the unpacking wrote: a download counts only those files, never an older one left in
// the folder. Only a whole package is placed: a reply that brings a file `ammesso` admits but does
// not end as a package ends (its last line that is not blank "EOF", closing its last file, and the
// reply ending at a line end) places nothing and throws PacchettoTroncato.
QStringList EstraiPacchetto(const QString& nomeFile, QByteArray risposta,
                            const std::function<bool(const QString&)>& ammesso, const RegolaInsieme& regola = {});

// What a download stopped half way (a kill, a power cut) left in the program folder, finished or
// undone: the folder then holds a set whole, the older one or the new one, never part of each.
// Every reader of the downloads' files calls it first, holding BloccoCartella for as long as it
// reads them. plat::RuntimeError 75 naming the path when the look could not judge or put back what
// it found (nothing of it is deleted, the record stays for the next look), or when the lock is not
// to be had (see BloccoCartella).
void RiprendiScarichiInterrotti();
// What downloads stopped half way left that only takes room, for the start-up's removal: the
// package files, and each "<name>.old" that is a second link of <name> (an older version of the
// program kept an older file so while putting a set in place; a file of the user's that merely
// ends in ".old" is not one).
QStringList ResiduiScarichi();

// Whether a text package may write a file of this name.
bool NomeFilePacchettoAmmesso(const QString& nome);

// The list item of an operator or company: group, "      - ", code right-aligned in five.
QString VoceOperatore(const QString& gruppo, const QString& codice);

// The upload body: nomeFile, LF, then each line of the file of the program folder followed by LF.
// A missing file raises error 53, a link or a file of more than one link at its name error 70 (it
// is not read), each naming the path.
QString LeggiFileTesto(const QString& nomeFile);
