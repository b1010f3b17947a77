/*
 * Snapshots a file's bytes, rights and owners for comparison before and after a test.
 */
#include "support/file_fuori.h"

#include <QFile>

#include <sys/stat.h>

namespace test {

FileFuori FileFuoriDi(const QString& percorso) {
  FileFuori f;
  QFile file(percorso);
  // Reading follows a link, lstat does not; whatever fails keeps its empty or zero default.
  if (file.open(QIODevice::ReadOnly)) f.byte = file.readAll();
  struct stat st;
  if (::lstat(QFile::encodeName(percorso).constData(), &st) == 0) {
    f.modo = st.st_mode & 07777;
    f.utente = st.st_uid;
    f.gruppo = st.st_gid;
  }
  return f;
}

std::string Descrivi(const FileFuori& f) {
  // Rights print in octal: 0644 gives "644".
  return std::to_string(f.byte.size()) + " bytes, mode " + QString::number(f.modo, 8).toStdString() + ", owner " +
         std::to_string(f.utente) + ", group " + std::to_string(f.gruppo);
}

}  // namespace test
