/*
 * Packs whole files into a zip archive and takes single entries back out, by means of QuaZip.
 * Writing fills a uniquely named temporary file through one open descriptor, entry by entry, and a
 * rename at the end gives it the archive's name. Extraction lists the entries, settles on one
 * stored name, then copies it in chunks into a newly created file. Both flush to disk before they
 * report success and remove their own unfinished file on failure.
 */
#include "platform/zip/archive.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QFile>
#include <QFileInfo>

#include "platform/text/folder.h"
#include "platform/text/safe_file.h"
#include "platform/text/safe_read.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arc {
namespace {

constexpr qint64 kChunk = 64 * 1024;

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// "C:dati" matches; "ab:c" does not, because the colon must be the second character.
bool hasDriveLetter(const QString& name) {
  return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

// A write into the archive that did not go through.
bool writeFailed(QString* error, txt::WriteError* why) {
  if (why) *why = txt::WriteError::Write;
  return fail(error, QStringLiteral("Impossibile scrivere l'archivio"));
}

// Copies one file into the archive's current new entry, read from the descriptor txt::openForReading
// gives (never through a link nor a file of another link), its time and rights taken from it too.
bool addFile(QuaZip& zip, const QString& path, QString* error, txt::WriteError* why) {
  QFile in;
  if (!txt::openForReading(in, path)) {
    if (why) *why = txt::WriteError::Source;
    return fail(error, QStringLiteral("Impossibile leggere %1").arg(path));
  }
  QuaZipNewInfo info(QFileInfo(path).fileName());
  info.dateTime = in.fileTime(QFileDevice::FileModificationTime);
  info.setPermissions(in.permissions());
  QuaZipFile out(&zip);
  if (!out.open(QIODevice::WriteOnly, info)) return writeFailed(error, why);
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kChunk);
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
      return fail(error, QStringLiteral("Impossibile leggere %1").arg(path));
    if (out.write(chunk) != chunk.size()) return writeFailed(error, why);
  }
  // Closing writes out the rest of the compressed data, so a full disk may show only here and the
  // error is read after it.
  out.close();
  if (out.getZipError() != ZIP_OK) return writeFailed(error, why);
  return true;
}

// Whether the file open as fd still stands at name in folder.
bool standsAt(int fd, const txt::Folder& folder, const QString& name) {
  struct stat open, named;
  // Device and inode together identify a file whatever its name, so a different file put at that
  // name in the meantime does not pass.
  return ::fstat(fd, &open) == 0 && folder.statAt(name, named) && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

bool isPlainName(const QString& entryName) {
  if (entryName.isEmpty() || entryName == QLatin1String(".") || entryName == QLatin1String("..")) return false;
  if (entryName.contains(QLatin1Char('/')) || entryName.contains(QLatin1Char('\\'))) return false;
  return !hasDriveLetter(entryName);
}

// Steps are compared whole: "a..b" passes, while "a/../b" is reported although it ends inside the
// folder. "sub/a.txt" does not escape, yet isPlainName turns it down.
bool escapesFolder(const QString& entryName) {
  if (entryName.startsWith(QLatin1Char('/')) || entryName.startsWith(QLatin1Char('\\')) || hasDriveLetter(entryName))
    return true;
  QString name = entryName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QStringList steps = name.split(QLatin1Char('/'));
  return steps.contains(QStringLiteral(".."));
}

bool zipFiles(const QString& archivePath, const QStringList& files, QString* error, txt::WriteError* why) {
  // Only writeFailed and addFile change this kind afterwards; other failures leave None, so
  // success is told by the return value and not by *why.
  if (why) *why = txt::WriteError::None;
  const QFileInfo target(archivePath);
  // The archive's folder by its descriptor, reached without following a link inside the program
  // folder (txt::Folder).
  QString name, tempName;
  txt::WriteError missing = txt::WriteError::None;
  const txt::Folder folder = txt::Folder::holding(archivePath, &name, &missing);
  if (!folder.isOpen()) {
    if (missing == txt::WriteError::Link) return fail(error, QStringLiteral("Impossibile creare %1").arg(archivePath));
    return fail(error, QStringLiteral("Cartella inesistente: %1").arg(target.path()));
  }
  // Checked before the temporary file is made, so a missing input ends the call with nothing
  // created.
  for (const QString& f : files)
    if (!QFileInfo(f).isFile()) return fail(error, QStringLiteral("File non trovato: %1").arg(f));
  struct stat st;
  // A rename would replace the link itself and not the file it points to. When nothing stands at
  // the name yet, statAt fails and the archive is made anew.
  if (folder.statAt(name, st) && S_ISLNK(st.st_mode)) return fail(error, QStringLiteral("Impossibile sostituire %1").arg(archivePath));

  // Written, flushed and given its rights through the descriptor of the temporary file made here,
  // which takes the archive's name only while it still stands under its own.
  const int fd = folder.makeUniqueFile(name + u'.', QStringLiteral(".tmp"), &tempName);
  QFile temp;
  if (fd < 0 || !temp.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
    // QFile takes over closing the descriptor only when its open succeeds; otherwise it has to be
    // closed here, and the empty file removed.
    if (fd >= 0) {
      ::close(fd);
      folder.remove(tempName);
    }
    return fail(error, QStringLiteral("Impossibile creare %1").arg(archivePath));
  }

  bool ok = true;
  {
    QuaZip zip(&temp);
    // The temporary file has to stay open after zip.close(), since the flush, the rights and the
    // identity check below use its descriptor.
    zip.setAutoClose(false);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate)) {
      ok = fail(error, QStringLiteral("Impossibile creare %1").arg(archivePath));
    } else {
      for (const QString& f : files) {
        if (!addFile(zip, f, error, why)) {
          ok = false;
          break;
        }
      }
      // Closing writes the zip's central directory, without which the archive cannot be listed, so
      // its result counts as well. An earlier failure keeps its own text because ok is tested
      // first.
      zip.close();
      if (ok && zip.getZipError() != ZIP_OK) ok = writeFailed(error, why);
    }
  }
  // flush hands Qt's buffer to the system and fsync puts it on disk, in that order and before the
  // rename, so the archive's name is not given to data still in memory.
  if (ok && (!temp.flush() || ::fsync(temp.handle()) != 0)) ok = writeFailed(error, why);
  // The archives hold the database: its folder's group's alone.
  if (ok && (!txt::shareWithFolder(temp.handle(), folder.fd(), txt::FileMode::GroupOnly) ||
             !standsAt(temp.handle(), folder, tempName) || !folder.rename(tempName, folder, name)))
    ok = fail(error, QStringLiteral("Impossibile sostituire %1").arg(archivePath));
  // Once renamed, its temporary name is no longer its own to remove.
  if (!ok && standsAt(temp.handle(), folder, tempName)) folder.remove(tempName);
  return ok;
}

bool listEntries(const QString& archivePath, QStringList* names, QString* error) {
  if (!QFileInfo(archivePath).isFile()) return fail(error, QStringLiteral("File non trovato: %1").arg(archivePath));
  QuaZip zip(archivePath);
  if (!zip.open(QuaZip::mdUnzip)) return fail(error, QStringLiteral("Archivio non valido: %1").arg(archivePath));
  QStringList list = zip.getFileNameList();
  // Read before close(), which sets the error anew. It also tells an empty archive from a list
  // that could not be read, as both give no names.
  const int err = zip.getZipError();
  zip.close();
  if (err != UNZ_OK) return fail(error, QStringLiteral("Archivio non valido: %1").arg(archivePath));
  if (names) *names = list;
  return true;
}

bool extractEntry(const QString& archivePath, const QString& entryName, const QString& targetPath, QString* error,
                  qint64 maxSize, ExtractError* why) {
  const auto failWith = [&](ExtractError kind, const QString& text) {
    if (why) *why = kind;
    return fail(error, text);
  };
  if (why) *why = ExtractError::None;
  if (!isPlainName(entryName)) return failWith(ExtractError::Refused, QStringLiteral("Nome non valido: %1").arg(entryName));
  QStringList names;
  if (!listEntries(archivePath, &names, error)) {
    if (why) *why = ExtractError::Refused;
    return false;
  }
  QString found;
  // The first name equal but for case is taken, and an exact one replaces it: asked for
  // "dati.txt", an archive with "DATI.txt" and then "dati.txt" gives the second.
  for (const QString& n : names) {
    if (!isPlainName(n) || n.compare(entryName, Qt::CaseInsensitive) != 0) continue;
    if (found.isEmpty() || n == entryName) found = n;
  }
  if (found.isEmpty())
    return failWith(ExtractError::Refused, QStringLiteral("%1 non presente nell'archivio").arg(entryName));

  const QString damaged = QStringLiteral("Archivio danneggiato: %1").arg(archivePath);
  const QString invalid = QStringLiteral("Archivio non valido: %1").arg(archivePath);
  QuaZip zip(archivePath);
  if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(found, QuaZip::csSensitive))
    return failWith(ExtractError::Refused, invalid);
  QuaZipFileInfo64 info;
  if (!zip.getCurrentFileInfo(&info)) return failWith(ExtractError::Refused, invalid);
  const auto tooLarge = [&] {
    return failWith(ExtractError::TooLarge,
                    QStringLiteral("%1 nell'archivio è troppo grande: più di %2 byte").arg(found).arg(maxSize));
  };
  // The size the archive states is known before anything is written.
  if (maxSize >= 0 && info.uncompressedSize > quint64(maxSize)) return tooLarge();
  QuaZipFile in(&zip);
  if (!in.open(QIODevice::ReadOnly)) return failWith(ExtractError::Refused, invalid);
  // A new file, made through its folder's descriptor (never through a link at the folder's name,
  // txt::Folder), its owner's alone until the caller gives it its rights.
  QString targetName;
  const txt::Folder targetFolder = txt::Folder::holding(targetPath, &targetName);
  // O_EXCL makes the call fail when anything stands at the name, so a file removed further down is
  // one created here.
  const int fd = targetFolder.isOpen() ? targetFolder.openAt(targetName, O_WRONLY | O_CREAT | O_EXCL, 0600) : -1;
  QFile out;
  if (fd < 0 || !out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    if (fd >= 0) {
      ::close(fd);
      targetFolder.remove(targetName);
    }
    return failWith(ExtractError::Write, QStringLiteral("Impossibile creare %1").arg(targetPath));
  }

  ExtractError outcome = ExtractError::None;
  qint64 written = 0;
  for (;;) {
    const QByteArray chunk = in.read(kChunk);
    if (chunk.isEmpty()) {
      // An empty read means either the end or a failure, so it counts as the end only without a
      // zip error and with the entry used up.
      if (in.getZipError() != UNZ_OK || !in.atEnd()) outcome = ExtractError::Refused;
      break;
    }
    // Counted before the write: with maxSize 100000 the first 65536 bytes are written, while a
    // second full chunk makes 131072 and is dropped.
    written += chunk.size();
    // Never more than allowed, whatever the archive stated.
    if (maxSize >= 0 && written > maxSize) {
      outcome = ExtractError::TooLarge;
      break;
    }
    if (out.write(chunk) != chunk.size()) {
      outcome = ExtractError::Write;
      break;
    }
  }
  // QuaZip compares the checksum when an entry read to its end is closed, so the error has to be
  // asked for after this.
  in.close();
  if (outcome == ExtractError::None && in.getZipError() != UNZ_OK) outcome = ExtractError::Refused;  // a bad checksum
  if (outcome == ExtractError::None && (!out.flush() || ::fsync(out.handle()) != 0)) outcome = ExtractError::Write;
  out.close();
  if (outcome == ExtractError::None) return true;
  targetFolder.remove(targetName);
  switch (outcome) {
    case ExtractError::TooLarge: return tooLarge();
    case ExtractError::Write: return failWith(outcome, QStringLiteral("Impossibile scrivere %1").arg(targetPath));
    default: return failWith(outcome, damaged);
  }
}

}  // namespace arc
