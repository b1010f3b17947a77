#include "shared/chiavi_installazione.h"

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/safe_file.h"
#include "platform/text/safe_read.h"
#include "shared/blocco_cartella.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kNomeFile = "VESTRAMIL.key";
const char* const kPasswordPredefinita = "QX47MBTRE";
constexpr quint8 kChiavePredefinita = 0x80;  // printable ANSI text stays printable, no line ends appear

QString percorso() { return gPathApp + QString::fromLatin1(kNomeFile); }

void scriviPredefinite(const QString& path) {
  const QByteArray testo = txt::encode1252(QStringLiteral("PasswordDB=%1\r\nChiaveXor=%2\r\n")
                                               .arg(QString::fromLatin1(kPasswordPredefinita))
                                               .arg(kChiavePredefinita));
  // Written whole or not at all, for the owner and the installation's group only: a key file cut
  // short (a full disk) would keep the database shut for good.
  // Another start of the program may make it at the same moment (one of the two stays), or take its
  // temporary file for a leftover: the start removes those holding the folder's lock.
  const BloccoCartella blocco;
  txt::WriteError errore = txt::WriteError::None;
  if (!txt::createWhole(path, testo, txt::FileMode::GroupOnly, &errore)) ErroreScrittura(errore, path);
}

}  // namespace

ChiaviInstallazione LeggiChiaviInstallazione() {
  const QString path = percorso();
  if (!QFile::exists(path) && !txt::isSymLink(path)) scriviPredefinite(path);
  // Never through a link nor a file of another link, so that the rights mended below are the key
  // file's own and what is read is the folder's.
  QFile f;
  if (!txt::openForReading(f, path)) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, path);
  struct stat st;
  if (::fstat(f.handle(), &st) == 0 && st.st_uid == ::geteuid() &&
      !txt::shareWithFolder(f.handle(), QFileInfo(path).absolutePath(), txt::FileMode::Usual, mode_t(st.st_mode & 0777)))
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, path);
  ChiaviInstallazione k{QString::fromLatin1(kPasswordPredefinita), kChiavePredefinita};
  for (const QByteArray& riga : f.readAll().split('\n')) {
    const QString r = txt::decode1252(riga).remove('\r');
    const int uguale = r.indexOf('=');
    if (uguale <= 0) continue;
    const QString chiave = r.left(uguale).trimmed();
    const QString valore = r.mid(uguale + 1);
    if (chiave.compare(u"PasswordDB", Qt::CaseInsensitive) == 0) {
      if (!valore.isEmpty()) k.passwordDB = valore;  // an empty key opens no database
    } else if (chiave.compare(u"ChiaveXor", Qt::CaseInsensitive) == 0) {
      bool ok = false;
      const uint b = valore.trimmed().toUInt(&ok, 0);
      if (ok && b <= 255) k.chiaveXor = quint8(b);
    }
  }
  return k;
}

QString PasswordDB() { return LeggiChiaviInstallazione().passwordDB; }

quint8 ChiaveXor() { return LeggiChiaviInstallazione().chiaveXor; }
