#include "shell/backup_dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/file_lock.h"
#include "platform/runtime_error.h"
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

bool rinomina(const QString& da, const QString& a) {
  return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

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
  QTemporaryDir cartella(ModelloCartellaRecupero(percorsoDB));
  if (!cartella.isValid()) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, db.absolutePath());
  // Removed without following a link or changing a right: another account of the group may put
  // entries in it.
  cartella.setAutoRemove(false);
  const auto rimossa = qScopeGuard([&cartella] { txt::removeTree(cartella.path()); });
  // Any account of the installation's group may remove what a stop leaves of it.
  txt::shareAs(cartella.path(), db.absolutePath(), txt::FileMode::Usual);
  const QString estratto = cartella.filePath(db.fileName());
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
  if (!txt::shareAs(estratto, db.absolutePath(), txt::FileMode::GroupOnly))
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, estratto);
  if (!cartellaCopia.isEmpty() && db.isFile()) {
    CreaCartella(cartellaCopia);
    CopiaIntera(percorsoDB, QDir(cartellaCopia).filePath(db.fileName()), txt::FileMode::GroupOnly);
  }
  if (!rinomina(estratto, percorsoDB)) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, percorsoDB);
  // A journal left by the replaced file must not be played onto the restored one.
  QFile::remove(percorsoDB + QStringLiteral("-journal"));
  return EsitoRecupero::Riuscito;
}
