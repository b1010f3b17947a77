/*
 * Checks, moves and copies files and creates folders, reporting failures as plat::RuntimeError.
 * The checks and SpostaFile first resolve the path they are given to the one on disk. The writing
 * functions pass their txt::WriteError to ErroreScrittura, which turns it into the exception.
 * SpostaFile renames where it can, and copies and then deletes only between file systems.
 */
#include "shared/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime_error.h"
#include "platform/text/file_identity.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_read.h"

namespace {

// Reads one line at most, so a large file costs no more than a small one.
bool contaAlmenoUnaRiga(const QString& percorso) {
  txt::LineReader r(percorso);
  if (!r.isOpen()) r.throwOpenError();
  QByteArray riga;
  return r.readRawLine(riga);
}

// What refused a move from da to a: the folder that takes no change, else the destination.
QString CartellaRifiutata(const QString& da, const QString& a) {
  // A rename needs write and search permission on both folders. The destination's is tested first
  // and is the one named when both refuse.
  for (const QString& cartella : {QFileInfo(a).absolutePath(), QFileInfo(da).absolutePath()})
    if (::faccessat(AT_FDCWD, QFile::encodeName(cartella).constData(), W_OK | X_OK, AT_EACCESS) != 0) return cartella;
  return a;
}

}  // namespace

bool EsisteFile(const QString& percorso) {
  const QString reale = txt::resolvePath(percorso);
  return !reale.isEmpty() && QFileInfo(reale).isFile();
}

// A missing file or a folder is an error here, whereas FileVuotoOAssente answers true for it.
bool FileHaRighe(const QString& percorso) {
  const QString reale = txt::resolvePath(percorso);
  if (reale.isEmpty() || QFileInfo(reale).isDir())
    throw plat::RuntimeError(plat::ErrorKind::FileNotFound, percorso);
  return contaAlmenoUnaRiga(reale);
}

bool FileVuotoOAssente(const QString& percorso) {
  const QString reale = txt::resolvePath(percorso);
  const QFileInfo fi(reale);
  // A hidden file counts as absent, whatever it holds.
  if (reale.isEmpty() || !fi.isFile() || fi.isHidden()) return true;
  return !contaAlmenoUnaRiga(reale);
}

void SpostaFile(const QString& origine, const QString& destinazione) {
  const QString da = txt::resolvePath(origine);
  // A missing source is not an error: nothing is moved and the caller is not told.
  if (da.isEmpty() || !QFileInfo(da).isFile()) return;

  const qsizetype slash = destinazione.lastIndexOf('/');
  // Without a slash, or with only the leading one, there is no folder to create.
  if (slash > 0) {
    const QString cartella = destinazione.left(slash);
    if (!txt::pathExists(cartella)) {
      const QString nuova = txt::spellingToCreate(cartella);
      // Only the last folder level is created. For "/dati/out/a.txt" the folder "/dati/out" can be
      // made, but "/dati" must already exist.
      if (!QFileInfo(QFileInfo(nuova).absolutePath()).isDir())
        throw plat::RuntimeError(plat::ErrorKind::PathNotFound, QFileInfo(nuova).absolutePath());
      txt::WriteError errore = txt::WriteError::None;
      if (!txt::makeFolder(nuova, &errore)) ErroreScrittura(errore, nuova);
    }
  }
  const QString a = txt::spellingToCreate(destinazione);
  // Moving a file onto itself would delete it.
  if (const txt::FileIdentity ora = txt::identityOf(a); ora.exists && ora == txt::identityOf(da)) return;
  // The rename replaces the destination in one step: on a full disk, or when the program is
  // stopped, each file is either still here or already there, never split or half copied. Each
  // folder is reached without following a link (txt::renameFile).
  txt::WriteError errore = txt::WriteError::None;
  QString rifiutato;
  if (txt::renameFile(da, a, 0, &errore, &rifiutato)) return;
  if (errore == txt::WriteError::Link) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, rifiutato);
  // EXDEV means that the two paths lie on different file systems, where a rename cannot work; only
  // then does the copy below run. The tests read errno as the rename left it, so no call that may
  // change it can be put before them.
  if (errno != EXDEV) {
    if (errno == EACCES || errno == EPERM || errno == EROFS)
      throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, CartellaRifiutata(da, a));
    throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, a);
  }
  if (!txt::copyReplacing(da, a, txt::FileMode::Usual, &errore)) ErroreScrittura(errore, errore == txt::WriteError::Source ? da : a);
  // The source is removed only after the copy has succeeded. If the removal fails, the file exists
  // in both places and the error names the source.
  if (!txt::removeFile(da)) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, da);
}

// Every case throws, so this never returns and callers need no code after it to stop.
void ErroreScrittura(txt::WriteError errore, const QString& percorso) {
  switch (errore) {
    case txt::WriteError::NameTooLong: {
      const QString nome = QFileInfo(percorso).fileName();
      throw plat::RuntimeError(plat::ErrorKind::BadFileName, QStringLiteral("nome troppo lungo (%1 caratteri): %2")
                                                                 .arg(nome.size())
                                                                 .arg(nome));
    }
    case txt::WriteError::Source:
      // Unreadable but there, as while another workstation holds the database, or refused (a link,
      // a file of another link).
      if (txt::standsAt(percorso)) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, percorso);
      throw plat::RuntimeError(plat::ErrorKind::FileNotFound, percorso);
    default: throw plat::RuntimeError(txt::errorKindOf(errore), percorso);
  }
}

void CreaCartella(const QString& percorso) {
  txt::WriteError errore = txt::WriteError::None;
  QString rifiutata;
  // The error names the folder that was refused, which need not be the whole path asked for.
  if (!txt::makeFolders(percorso, &errore, &rifiutata)) ErroreScrittura(errore, rifiutata);
}

void CopiaIntera(const QString& origine, const QString& destinazione, txt::FileMode modo) {
  txt::WriteError errore = txt::WriteError::None;
  // A Source error names the origin and any other the destination, so that the message points to
  // the right file.
  if (!txt::copyReplacing(origine, destinazione, modo, &errore))
    ErroreScrittura(errore, errore == txt::WriteError::Source ? origine : destinazione);
}
