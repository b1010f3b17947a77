#include "shared/db_backup.h"

#include "platform/db/file_lock.h"
#include "platform/text/safe_file.h"
#include "platform/text/safe_read.h"
#include "platform/ui/interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kTitolo = QStringLiteral("Installazione/Aggiornamento Base Dati");

// What the connection was before the operation closed it, to open it again the same way.
struct StatoConnessione {
  bool aperta = false;
  QString percorso;
  db::OpenMode modo = db::OpenMode::Shared;
};

StatoConnessione chiudi() {
  StatoConnessione s{CorsiDB.isOpen(), CorsiDB.path(), CorsiDB.mode()};
  CorsiDB.close();
  return s;
}

void ripristinaConnessione(const StatoConnessione& s) {
  if (!s.aperta || CorsiDB.isOpen()) return;
  try {
    CorsiDB.open(s.percorso, PasswordDB(), s.modo);
    RicollegaComandiDE();
  } catch (const std::exception&) {
    // The failure has been reported already; the connection stays closed.
  }
}

void riapri(const RiaperturaDB& riapertura, bool esclusivo) {
  if (riapertura) {
    riapertura(esclusivo);
    return;
  }
  if (esclusivo) ApriConnessioneEsclusiva();
  else ApriConnessione();
}

void mostraErrore(const QString& procedura, int numero, const QString& descrizione) {
  ui::MsgBox(procedura + QStringLiteral(" - ") + QString::number(numero) + QStringLiteral(" - ") + descrizione,
             ui::vbCritical, kTitolo);
}

}  // namespace

bool Crea_DB_Backup(const QString& percorsoDB, bool esclusivo, const RiaperturaDB& riapertura) {
  StatoConnessione stato;
  try {
    stato = chiudi();
    {
      // No connection anywhere while the bytes are read: the copy is whole and stays encrypted.
      db::FileLock lock(percorsoDB, true);
      CopiaIntera(percorsoDB, percorsoDB + QStringLiteral("_BAK"), txt::FileMode::GroupOnly);
    }
    riapri(riapertura, esclusivo);
    return true;
  } catch (const plat::RuntimeError& e) {
    mostraErrore(QStringLiteral("Crea_DB_Backup"), e.number(), e.description());
  } catch (const std::exception& e) {
    mostraErrore(QStringLiteral("Crea_DB_Backup"), 0, QString::fromLocal8Bit(e.what()));
  }
  ripristinaConnessione(stato);
  return false;
}

bool Ripristina_DB_Backup(const QString& percorsoDB, bool esclusivo, const RiaperturaDB& riapertura) {
  StatoConnessione stato;
  try {
    stato = chiudi();
    const QString copia = percorsoDB + QStringLiteral("_BAK");
    // Nothing is removed unless the safety copy is there to take the database's place.
    if (!txt::standsAt(copia)) throw plat::RuntimeError(plat::ErrorKind::FileNotFound, copia);
    {
      db::FileLock lock(percorsoDB, true);
      // Only the copy itself takes the database's name and rights: a link or a file of another
      // link there may stand for a file outside the folder.
      const int fd = txt::openForReading(copia);
      if (fd < 0) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, copia);
      const bool condivisa = txt::shareWithFolder(fd, QFileInfo(percorsoDB).absolutePath(), txt::FileMode::GroupOnly);
      ::close(fd);
      if (!condivisa) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, copia);
      if (std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(percorsoDB).constData()) != 0)
        throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, percorsoDB);
      // A journal left by the replaced file must not be played onto the copy.
      QFile::remove(percorsoDB + QStringLiteral("-journal"));
    }
    riapri(riapertura, esclusivo);
    return true;
  } catch (const plat::RuntimeError& e) {
    mostraErrore(QStringLiteral("Ripristina_DB_Backup"), e.number(), e.description());
  } catch (const std::exception& e) {
    mostraErrore(QStringLiteral("Ripristina_DB_Backup"), 0, QString::fromLocal8Bit(e.what()));
  }
  ripristinaConnessione(stato);
  return false;
}

QString ModelloCartellaRecupero(const QString& percorsoDB) {
  return QFileInfo(percorsoDB).absolutePath() + QStringLiteral("/DBUnzip-XXXXXX");
}

bool RimuoviResiduiInterrotti(const QString& percorsoDB, const QStringList& cartelleProprie,
                              const QStringList& cartelleArchivi, const QStringList& fileResidui) {
  std::unique_ptr<db::FileLock> lock;
  try {
    lock = std::make_unique<db::FileLock>(percorsoDB, true);
  } catch (const db::Error&) {
    return false;  // another run is using them
  }
  const auto rimuoviFile = [](const QDir& cartella, const QStringList& nomi) {
    for (const QString& nome : nomi) QFile::remove(cartella.filePath(nome));
  };
  const QFileInfo db(percorsoDB);
  const QDir cartellaDB = db.absoluteDir();
  static const QRegularExpression famiglia(QStringLiteral("^DBUnzip-[A-Za-z0-9]{6}$"));
  for (const QString& nome : cartellaDB.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
    if (famiglia.match(nome).hasMatch()) txt::removeTree(cartellaDB.filePath(nome));
  rimuoviFile(cartellaDB, {db.fileName() + QStringLiteral("_BAK"), db.fileName() + QStringLiteral("_BAK.tmp")});

  const QDir::Filters soloFile = QDir::Files | QDir::System | QDir::Hidden;
  for (const QString& c : cartelleProprie)
    rimuoviFile(QDir(c), QDir(c).entryList({QStringLiteral("*.tmp")}, soloFile));
  static const QRegularExpression archivio(QStringLiteral("\\.zip\\.[A-Za-z0-9]{6}\\.tmp$"),
                                           QRegularExpression::CaseInsensitiveOption);
  for (const QString& c : cartelleArchivi) {
    if (c.isEmpty()) continue;
    rimuoviFile(QDir(c), QDir(c).entryList({QStringLiteral("*.tmp")}, soloFile).filter(archivio));
  }
  for (const QString& residuo : fileResidui) QFile::remove(residuo);
  return true;
}
