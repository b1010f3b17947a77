#include "shared/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/runtime_error.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"

namespace {

bool contaAlmenoUnaRiga(const QString& percorso) {
  txt::LineReader r(percorso);
  if (!r.isOpen()) throw plat::RuntimeError(75, QStringLiteral("Path/File access error"));
  QByteArray riga;
  return r.readRawLine(riga);
}

}  // namespace

bool EsisteFile(const QString& percorso) {
  const QString reale = txt::resolvePath(percorso);
  return !reale.isEmpty() && QFileInfo(reale).isFile();
}

bool FileHaRighe(const QString& percorso) {
  const QString reale = txt::resolvePath(percorso);
  if (reale.isEmpty() || QFileInfo(reale).isDir())
    throw plat::RuntimeError(53, QStringLiteral("File not found"));
  return contaAlmenoUnaRiga(reale);
}

bool FileVuotoOAssente(const QString& percorso) {
  const QString reale = txt::resolvePath(percorso);
  const QFileInfo fi(reale);
  if (reale.isEmpty() || !fi.isFile() || fi.isHidden()) return true;
  return !contaAlmenoUnaRiga(reale);
}

void SpostaFile(const QString& origine, const QString& destinazione) {
  const QString da = txt::resolvePath(origine);
  if (da.isEmpty() || !QFileInfo(da).isFile()) return;

  const qsizetype slash = destinazione.lastIndexOf('/');
  if (slash > 0) {
    const QString cartella = destinazione.left(slash);
    if (!txt::pathExists(cartella)) {
      const QString nuova = txt::spellingToCreate(cartella);
      if (!QFileInfo(QFileInfo(nuova).absolutePath()).isDir())
        throw plat::RuntimeError(76, QStringLiteral("Path not found"));
      if (!QDir().mkdir(nuova)) throw plat::RuntimeError(75, QStringLiteral("Path/File access error"));
    }
  }
  const QString a = txt::spellingToCreate(destinazione);
  // Moving a file onto itself would delete it.
  if (QFileInfo(a).exists() && QFileInfo(a).canonicalFilePath() == QFileInfo(da).canonicalFilePath()) return;
  if (QFileInfo::exists(a) && !QFile::remove(a))
    throw plat::RuntimeError(70, QStringLiteral("Permission denied"));
  if (!QFile::copy(da, a)) throw plat::RuntimeError(75, QStringLiteral("Path/File access error"));
  if (!QFile::remove(da)) throw plat::RuntimeError(70, QStringLiteral("Permission denied"));
}
