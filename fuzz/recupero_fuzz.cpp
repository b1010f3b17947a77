// A restore archive of any content: refused with the database and its folder as they were, or
// restored with a sound database in place; never a crash, never a file outside the database's
// folder. Input: a first byte, then either the archive's bytes as they stand (first byte even) or
// the entries of an archive made here (odd): name NUL content NUL ..., an empty name standing for
// the database's own and a content of "*" for a sound database; a part left without its content
// damages the archive, three bytes per change (offset low, offset high, bits flipped). With bit 1
// of the first byte the entries are stored, else deflated.
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "installazione_fuzz.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/file_lock.h"
#include "platform/runtime_error.h"
#include "shared/chiavi_installazione.h"
#include "shared/globals.h"
#include "shared/schema_database.h"
#include "shell/backup_dati.h"

namespace {

bool scrivi(const QString& percorso, const QByteArray& bytes) {
  QFile f(percorso);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList elenco(const QString& cartella) {
  return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray archivioDaVoci(const QList<QByteArray>& parti, bool memorizzate, const QString& nomeDB,
                          const QByteArray& sano) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  {
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate)) return {};
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
      const QString nome = parti[i].isEmpty() ? nomeDB : QString::fromLatin1(parti[i]);
      QuaZipFile voce(&zip);
      if (!voce.open(QIODevice::WriteOnly, QuaZipNewInfo(nome), nullptr, 0, memorizzate ? 0 : Z_DEFLATED)) return {};
      voce.write(parti[i + 1] == "*" ? sano : parti[i + 1]);
      voce.close();
    }
    zip.close();
  }
  QByteArray archivio = buffer.data();
  if (parti.size() % 2 == 1 && !archivio.isEmpty()) {
    const QByteArray& guasti = parti.back();
    for (qsizetype i = 0; i + 2 < guasti.size(); i += 3) {
      const qsizetype dove = (uchar(guasti[i]) | uchar(guasti[i + 1]) << 8) % archivio.size();
      archivio[dove] = char(archivio[dove] ^ guasti[i + 2]);
    }
  }
  return archivio;
}

bool sana(const QString& percorsoDB) {
  try {
    db::Connection prova;
    prova.open(percorsoDB, PasswordDB());
    return DifettoBaseDati(prova).isEmpty();
  } catch (const db::Error&) {
    return false;
  }
}

// The database in a folder of its own, so that a name reaching out of it shows in the program folder.
QString cartellaDB;
QString percorsoDB;
QString archivio;
QByteArray originale;
QStringList programma;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::chiaveRapida();  // as in the process that made the backup among the seeds
  fuzz::installazione(fuzz::BaseDati::Nessuna, [] {
    cartellaDB = gPathApp + QStringLiteral("base");
    percorsoDB = cartellaDB + QStringLiteral("/VESTRAMIL.mdb");
    archivio = gPathApp + QStringLiteral("ripristino.zip");
    QDir().mkpath(cartellaDB);
    CreaDatabaseVuoto(percorsoDB, PasswordDB());
    db::FileLock blocco(percorsoDB, true);  // its lock file stays: part of the folder from here on
    originale = fuzz::leggi(percorsoDB);
  });
  programma = elenco(gPathApp);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::nuovoInput();

  const QByteArray resto = fuzz::bytes(data + 1, size - 1);
  const QByteArray bytes = (data[0] & 1) ? archivioDaVoci(resto.split('\0'), data[0] & 2,
                                                          QStringLiteral("VESTRAMIL.mdb"), originale)
                                         : resto;
  if (!scrivi(archivio, bytes) || !scrivi(percorsoDB, originale)) return 0;
  const QStringList prima = elenco(cartellaDB);

  QString motivo;
  bool integro = false;
  try {
    const EsitoRecupero esito = EseguiRecupero(archivio, percorsoDB, PasswordDB(), QString(), &motivo);
    if (esito == EsitoRecupero::Rifiutato && (motivo.isEmpty() || fuzz::leggi(percorsoDB) != originale)) __builtin_trap();
    integro = esito == EsitoRecupero::Rifiutato || sana(percorsoDB);
  } catch (const plat::RuntimeError&) {
    integro = fuzz::leggi(percorsoDB) == originale || sana(percorsoDB);
  }
  if (!integro || elenco(cartellaDB) != prima) __builtin_trap();
  QFile::remove(archivio);
  if (elenco(gPathApp) != programma) __builtin_trap();
  return 0;
}
