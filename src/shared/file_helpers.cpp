#include "shared/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/runtime_error.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"

#include <cstdio>
#include <unistd.h>

namespace {

bool contaAlmenoUnaRiga(const QString& percorso) {
  txt::LineReader r(percorso);
  if (!r.isOpen()) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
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
    throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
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
        throw plat::RuntimeError(plat::ErrorKind::PathNotFound);
      if (!QDir().mkdir(nuova)) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
    }
  }
  const QString a = txt::spellingToCreate(destinazione);
  // Moving a file onto itself would delete it.
  if (QFileInfo(a).exists() && QFileInfo(a).canonicalFilePath() == QFileInfo(da).canonicalFilePath()) return;
  if (QFileInfo::exists(a) && !QFile::remove(a))
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
  if (!QFile::copy(da, a)) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
  if (!QFile::remove(da)) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
}

void CopiaIntera(const QString& origine, const QString& destinazione) {
  QFile in(origine);
  if (!in.exists()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
  if (!in.open(QIODevice::ReadOnly)) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
  const QString temp = destinazione + QStringLiteral(".tmp");
  QFile out(temp);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
  QByteArray blocco;
  qint64 copiati = 0;
  bool ok = true;
  while (ok && !(blocco = in.read(1 << 20)).isEmpty()) {
    ok = out.write(blocco) == blocco.size();
    copiati += blocco.size();
  }
  ok = ok && in.error() == QFileDevice::NoError && copiati == in.size() && out.flush() && ::fsync(out.handle()) == 0;
  out.close();
  if (!ok || out.error() != QFileDevice::NoError) {
    QFile::remove(temp);
    throw plat::RuntimeError(plat::ErrorKind::DiskFull);
  }
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(destinazione).constData()) != 0) {
    QFile::remove(temp);
    throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
  }
}
