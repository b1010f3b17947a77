#include "shell/backup_dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/file_lock.h"
#include "platform/runtime_error.h"
#include "platform/zip/archive.h"
#include "shared/file_helpers.h"

namespace {

bool rifiuta(QString* motivo, const QString& testo) {
  if (motivo) *motivo = testo;
  return false;
}

bool rinomina(const QString& da, const QString& a) {
  return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// The exclusive lock of the database; another workstation with the file open is error 70.
std::unique_ptr<db::FileLock> bloccoEsclusivo(const QString& percorsoDB) {
  try {
    return std::make_unique<db::FileLock>(percorsoDB, true);
  } catch (const db::Error&) {
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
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

bool EseguiBackup(const QString& percorsoDB, const QString& percorsoScelto, QString* motivo) {
  const QString archivio = ArchivioDiBackup(percorsoScelto);
  if (!QFileInfo(percorsoDB).isFile()) return rifiuta(motivo, QStringLiteral("Base dati non trovata: ") + percorsoDB);
  std::unique_ptr<db::FileLock> blocco;
  try {
    blocco = std::make_unique<db::FileLock>(percorsoDB, true);
  } catch (const db::Error&) {
    return rifiuta(motivo, QStringLiteral("La base dati e' aperta da un'altra postazione"));
  }
  return arc::zipFiles(archivio, {percorsoDB}, motivo);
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
  QTemporaryDir cartella(db.absolutePath() + QStringLiteral("/DBUnzip-XXXXXX"));
  if (!cartella.isValid()) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
  const QString estratto = cartella.filePath(db.fileName());
  if (!arc::extractEntry(archivio, db.fileName(), estratto, motivo)) return EsitoRecupero::Rifiutato;

  try {
    db::Connection prova;
    prova.open(estratto, chiave);
    if (prova.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
      return rifiutato(QStringLiteral("Base dati danneggiata"));
    prova.close();
  } catch (const plat::RuntimeError& e) {
    return rifiutato(e.description());
  }

  auto blocco = bloccoEsclusivo(percorsoDB);
  if (db.isFile()) QFile::setPermissions(estratto, QFile(percorsoDB).permissions());
  if (!cartellaCopia.isEmpty() && db.isFile()) {
    QDir().mkpath(cartellaCopia);
    CopiaIntera(percorsoDB, QDir(cartellaCopia).filePath(db.fileName()));
  }
  if (!rinomina(estratto, percorsoDB)) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
  // A journal left by the replaced file must not be played onto the restored one.
  QFile::remove(percorsoDB + QStringLiteral("-journal"));
  return EsitoRecupero::Riuscito;
}
