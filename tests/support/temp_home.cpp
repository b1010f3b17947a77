/*
 * Points two environment variables at a temporary folder and gives them their earlier values at
 * the end; the file helpers resolve names inside that folder.
 */
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace test {

// The old values are saved in the initialisers, before the body overwrites them.
TempHome::TempHome() : oldHome_(qgetenv("VESTRAMIL_HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
  QDir(dir_.path()).mkpath("config");
  qputenv("VESTRAMIL_HOME", dir_.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
}

TempHome::~TempHome() {
  qputenv("VESTRAMIL_HOME", oldHome_);
  qputenv("XDG_CONFIG_HOME", oldConfig_);
}

void TempHome::write(const QString& name, const QByteArray& bytes) const {
  QString full = file(name);
  // Makes the parent folders first, as opening a file for writing does not create them.
  QDir().mkpath(QFileInfo(full).path());
  QFile f(full);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray TempHome::read(const QString& name) const {
  QFile f(file(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempHome::link(const QString& target, const QString& name) const { return QFile::link(target, file(name)); }

int TempHome::mode(const QString& name) const {
  struct stat st;
  if (::lstat(QFile::encodeName(file(name)).constData(), &st) != 0) return -1;
  // The mask keeps the set-id and sticky bits beside the rwx ones and drops the file type.
  return int(st.st_mode & 07777);
}

}  // namespace test
