#include "shell/backup_dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/file_lock.h"
#include "platform/runtime_error.h"
#include "platform/text/safe_file.h"
#include "platform/zip/archive.h"
#include "shared/db_backup.h"
#include "shared/schema_database.h"

namespace {

bool rifiuta(QString* motivo, const QString& testo) {
  if (motivo) *motivo = testo;
  return false;
}

bool rinomina(const QString& da, const QString& a) {
  return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// A whole copy of origine at destinazione, kept from other users and put in place by rename, so an
// older copy is replaced only by a complete one; a link at the name is refused.
void copiaIntera(const QString& origine, const QString& destinazione) {
  txt::WriteError errore = txt::WriteError::None;
  if (txt::copyReplacing(origine, destinazione, txt::kModeCopy, &errore)) return;
  switch (errore) {
    case txt::WriteError::Source: throw plat::RuntimeError(53, QStringLiteral("Impossibile trovare il file"));
    case txt::WriteError::Link:
    case txt::WriteError::FolderNotWritable:
    case txt::WriteError::NoFolder: throw plat::RuntimeError(70, QStringLiteral("Autorizzazione negata"));
    default: throw plat::RuntimeError(61, QStringLiteral("Disco pieno"));
  }
}

// The exclusive lock of the database; another workstation with the file open is error 70.
std::unique_ptr<db::FileLock> bloccoEsclusivo(const QString& percorsoDB) {
  try {
    return std::make_unique<db::FileLock>(percorsoDB, true);
  } catch (const db::Error&) {
    throw plat::RuntimeError(70, QStringLiteral("Autorizzazione negata"));
  }
}

}  // namespace

QString ArchivioDiBackup(const QString& percorsoScelto) {
  const int barra = percorsoScelto.lastIndexOf(QLatin1Char('/'));
  const QString cartella = percorsoScelto.left(barra);
  const QString nomeFile = percorsoScelto.mid(barra + 1);
  const int punto = nomeFile.lastIndexOf(QLatin1Char('.'));
  if (punto < 0) throw plat::RuntimeError(5, QStringLiteral("Chiamata di routine o argomento non valido"));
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
    if (e.kind() == db::ErrorKind::Locked)
      return rifiuta(motivo, QStringLiteral("La base dati e' aperta da un'altra postazione"));
    return rifiuta(motivo, QStringLiteral("Base dati danneggiata: ") + e.description());
  }
  const QString difetto = DifettoBaseDati(verifica);
  if (!difetto.isEmpty()) return rifiuta(motivo, QStringLiteral("Base dati danneggiata: ") + difetto);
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
  // Held from the extraction on: a start elsewhere removes extraction folders only while nobody
  // holds the database.
  auto blocco = bloccoEsclusivo(percorsoDB);
  QTemporaryDir cartella(ModelloCartellaRecupero(percorsoDB));
  if (!cartella.isValid()) throw plat::RuntimeError(70, QStringLiteral("Autorizzazione negata"));
  const QString estratto = cartella.filePath(db.fileName());
  if (!arc::extractEntry(archivio, db.fileName(), estratto, motivo)) return EsitoRecupero::Rifiutato;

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

  txt::setMode(estratto, txt::kModeDatabase);
  if (!cartellaCopia.isEmpty() && db.isFile()) {
    QDir().mkpath(cartellaCopia);
    copiaIntera(percorsoDB, QDir(cartellaCopia).filePath(db.fileName()));
  }
  if (!rinomina(estratto, percorsoDB)) throw plat::RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file"));
  // A journal left by the replaced file must not be played onto the restored one.
  QFile::remove(percorsoDB + QStringLiteral("-journal"));
  return EsitoRecupero::Riuscito;
}
