/*
 * Keeps a file name and a section, and passes both with the caller's key to the ini functions once
 * the name is matched to its spelling on disk.
 */
#include "shared/file_ini.h"

#include "platform/ini/profile.h"
#include "platform/text/path_resolver.h"
#include "shared/globals.h"

namespace {
constexpr int kMaxValore = 254;  // what the read buffer holds
}

void cFileINI::setNomeFile(const QString& strValore) {
  nomeFile_ = strValore;
  if (!nomeFile_.contains('.')) nomeFile_ += QStringLiteral(".ini");
  // gPathApp is read here, not at each access, so it must be set before a bare name is given.
  if (!nomeFile_.contains('/')) nomeFile_ = gPathApp + nomeFile_;
}

int cFileINI::Scrivi(const QString& strChiave, const QString& strValore) {
  return ini::writeKey(txt::spellingToCreate(nomeFile_), sezione_, strChiave, strValore) ? 1 : 0;
}

QString cFileINI::Leggi(const QString& strChiave, const QString& strDefault) {
  const QString path = txt::resolvePath(nomeFile_);
  QString value;
  if (path.isEmpty() || !ini::readKey(path, sezione_, strChiave, value)) value = strDefault;
  return value.left(kMaxValore);
}

cFileINI& gIni() {
  static cFileINI instance;
  return instance;
}
