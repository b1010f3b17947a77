#include "shell/backup_dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/db/connection.h"
#include "platform/db/file_lock.h"
#include "platform/runtime_error.h"
#include "platform/text/folder.h"
#include "platform/text/safe_file.h"
#include "platform/zip/archive.h"
#include "shared/db_backup.h"
#include "shared/file_helpers.h"
#include "shared/schema_database.h"

namespace {

bool rifiuta(QString* motivo, const QString& testo) {
  if (motivo) *motivo = testo;
  return false;
}

const QString kApertaAltrove = QStringLiteral("La base dati e' aperta da un'altra postazione");

// No database is larger: the file the installation's database stands in for stops at 2 GB. An
// archive entry past it is refused before a byte of it is written.
constexpr qint64 kMassimaBaseDati = qint64(2) * 1024 * 1024 * 1024;

// The exclusive lock of the database; null while another workstation has the file open. A lock
// file that cannot be opened is error 70.
std::unique_ptr<db::FileLock> bloccoEsclusivo(const QString& percorsoDB) {
  try {
    return std::make_unique<db::FileLock>(percorsoDB, true);
  } catch (const db::Error& e) {
    if (e.kind() == db::ErrorKind::Locked) return nullptr;
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, db::FileLock::lockPath(percorsoDB));
  }
}

}  // namespace

QString ArchivioDiBackup(const QString& percorsoScelto) {
  const int barra = percorsoScelto.lastIndexOf(QLatin1Char('/'));
  const QString cartella = percorsoScelto.left(barra);
  const QString nomeFile = percorsoScelto.mid(barra + 1);
  const int punto = nomeFile.lastIndexOf(QLatin1Char('.'));
  if (punto < 0) throw plat::RuntimeError(plat::ErrorKind::InvalidCall);
  return cartella + QLatin1Char('/') + nomeFile.left(punto) + QStringLiteral(".zip");
}

bool EseguiBackup(const QString& percorsoDB, const QString& chiave, const QString& percorsoScelto, QString* motivo) {
  const QString archivio = ArchivioDiBackup(percorsoScelto);
  if (!QFileInfo(percorsoDB).isFile()) return rifiuta(motivo, QStringLiteral("Base dati non trovata: ") + percorsoDB);
  // The exclusive opening keeps every other connection out while the file is checked and read; it
  // writes nothing, so the file alone is the whole database.
  db::Connection verifica;
  try {
    verifica.open(percorsoDB, chiave, db::OpenMode::Exclusive);
  } catch (const db::Error& e) {
    if (e.kind() == db::ErrorKind::Locked) return rifiuta(motivo, kApertaAltrove);
    // A link at the database or its lock is no damage: it is said as refused, naming it.
    if (e.kind() == db::ErrorKind::PermissionDenied) return rifiuta(motivo, e.description());
    return rifiuta(motivo, QStringLiteral("Base dati danneggiata: ") + e.description());
  }
  const QString difetto = DifettoBaseDati(verifica);
  if (!difetto.isEmpty()) return rifiuta(motivo, QStringLiteral("Base dati danneggiata: ") + difetto);
  txt::WriteError perche = txt::WriteError::None;
  if (arc::zipFiles(archivio, {percorsoDB}, motivo, &perche)) return true;
  if (perche == txt::WriteError::Write && motivo)
    *motivo = plat::standardText(plat::ErrorKind::DiskFull) + QStringLiteral(": ") + *motivo;
  return false;
}

EsitoRecupero EseguiRecupero(const QString& archivio, const QString& percorsoDB, const QString& chiave,
                             const QString& cartellaCopia, QString* motivo) {
  const auto rifiutato = [motivo](const QString& testo) {
    if (motivo) *motivo = testo;
    return EsitoRecupero::Rifiutato;
  };
  QStringList voci;
  if (!arc::listEntries(archivio, &voci, motivo)) return EsitoRecupero::Rifiutato;
  for (const QString& voce : voci)
    if (arc::escapesFolder(voce)) return rifiutato(QStringLiteral("Voce non ammessa nell'archivio: ") + voce);

  const QFileInfo db(percorsoDB);
  // Held from the extraction on: a start elsewhere removes extraction folders only while nobody
  // holds the database.
  auto blocco = bloccoEsclusivo(percorsoDB);
  if (!blocco) return rifiutato(kApertaAltrove);
  // The database's folder and the extraction folder by their descriptors (txt::Folder): another
  // account of the group may rename either, or put a link at its name, meanwhile.
  QString nomeDB, nomeCartella, rifiutata;
  txt::WriteError errore = txt::WriteError::None;
  const txt::Folder cartellaDB = txt::Folder::holding(percorsoDB, &nomeDB, &errore, &rifiutata);
  if (!cartellaDB.isOpen()) throw plat::RuntimeError(txt::errorKindOf(errore), rifiutata);
  // Any account of the installation's group may remove what a stop leaves of it.
  const txt::Folder cartella = cartellaDB.makeUnique(QStringLiteral("DBUnzip-"), &nomeCartella);
  if (!cartella.isOpen()) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, db.absolutePath());
  // Removed without following a link or changing a right: another account of the group may put
  // entries in it.
  const auto rimossa = qScopeGuard([&] { cartellaDB.removeHeld(nomeCartella, cartella); });
  const QString estratto = cartella.pathOf(db.fileName());
  arc::ExtractError perche = arc::ExtractError::None;
  if (!arc::extractEntry(archivio, db.fileName(), estratto, motivo, kMassimaBaseDati, &perche)) {
    // A sound archive on a full disk is no damaged archive.
    if (perche == arc::ExtractError::Write) throw plat::RuntimeError(plat::ErrorKind::DiskFull, db.absolutePath());
    return EsitoRecupero::Rifiutato;
  }

  try {
    db::Connection prova;
    prova.open(estratto, chiave);
    // An empty entry opens as an empty database: only a file with the installation's tables will do.
    const QString difetto = DifettoBaseDati(prova);
    if (!difetto.isEmpty()) return rifiutato(QStringLiteral("Base dati danneggiata: ") + difetto);
    prova.close();
  } catch (const plat::RuntimeError& e) {
    return rifiutato(e.description());
  }

  // Only the extracted file itself takes the database's rights and name.
  const int fd = cartella.openAt(db.fileName(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  const bool condiviso = fd >= 0 && txt::shareWithFolder(fd, cartellaDB.fd(), txt::FileMode::GroupOnly);
  if (fd >= 0) ::close(fd);
  if (!condiviso) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, estratto);
  if (!cartellaCopia.isEmpty() && db.isFile()) {
    CreaCartella(cartellaCopia);
    CopiaIntera(percorsoDB, QDir(cartellaCopia).filePath(db.fileName()), txt::FileMode::GroupOnly);
  }
  if (!cartella.rename(db.fileName(), cartellaDB, nomeDB)) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, percorsoDB);
  // A journal left by the replaced file must not be played onto the restored one.
  cartellaDB.remove(nomeDB + QStringLiteral("-journal"));
  return EsitoRecupero::Riuscito;
}
