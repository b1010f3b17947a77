#include "shared/db_backup.h"

#include "platform/db/file_lock.h"
#include "platform/text/folder.h"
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
#include <sys/stat.h>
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
      txt::WriteError errore = txt::WriteError::None;
      QString rifiutato;
      if (!txt::renameFile(copia, percorsoDB, 0, &errore, &rifiutato))
        throw plat::RuntimeError(errore == txt::WriteError::Link ? plat::ErrorKind::PermissionDenied : plat::ErrorKind::PathFileAccess,
                                 errore == txt::WriteError::Link ? rifiutato : percorsoDB);
      // A journal left by the replaced file must not be played onto the copy.
      txt::removeFile(percorsoDB + QStringLiteral("-journal"));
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

namespace {

// An entry a sweep may remove: a file (or a link, as itself) of the account running it, never
// another account's, nor a folder.
bool Proprio(const txt::Folder& cartella, const QString& nome) {
  struct stat st;
  return cartella.statAt(nome, st) && !S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

void RimuoviPropri(const txt::Folder& cartella, const QStringList& nomi) {
  for (const QString& nome : nomi)
    if (Proprio(cartella, nome)) cartella.remove(nome);
}

// The names of a folder that match modello; none when it cannot be read.
QStringList Nomi(const txt::Folder& cartella, const QRegularExpression& modello) {
  QStringList trovati;
  for (const QString& nome : cartella.names().value_or(QStringList()))
    if (modello.match(nome).hasMatch()) trovati << nome;
  return trovati;
}

}  // namespace

bool RimuoviResiduiInterrotti(const QString& percorsoDB, const QStringList& cartelleProprie,
                              const QStringList& cartelleArchivi, const QStringList& fileResidui) {
  std::unique_ptr<db::FileLock> lock;
  try {
    lock = std::make_unique<db::FileLock>(percorsoDB, true);
  } catch (const db::Error&) {
    return false;  // another run is using them
  }
  // Every folder through its descriptor, reached without following a link (txt::Folder).
  const QFileInfo db(percorsoDB);
  const txt::Folder cartellaDB = txt::Folder::open(db.absolutePath());
  static const QRegularExpression famiglia(QStringLiteral("^DBUnzip-[A-Za-z0-9]{6}$"));
  for (const QString& nome : Nomi(cartellaDB, famiglia)) {
    struct stat st;
    if (cartellaDB.statAt(nome, st) && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) cartellaDB.removeTree(nome);
  }
  RimuoviPropri(cartellaDB, {db.fileName() + QStringLiteral("_BAK"), db.fileName() + QStringLiteral("_BAK.tmp")});

  static const QRegularExpression temporaneo(QStringLiteral("\\.tmp$"), QRegularExpression::CaseInsensitiveOption);
  for (const QString& c : cartelleProprie) {
    const txt::Folder cartella = txt::Folder::open(c);
    RimuoviPropri(cartella, Nomi(cartella, temporaneo));
  }
  // A folder named by the settings, which any account of the group may edit: only this account's
  // temporary archives there, and never through a link at the folder's name.
  static const QRegularExpression archivio(QStringLiteral("\\.zip\\.[A-Za-z0-9]{6}\\.tmp$"),
                                           QRegularExpression::CaseInsensitiveOption);
  for (const QString& c : cartelleArchivi) {
    if (c.isEmpty()) continue;
    QString nome;
    const txt::Folder cartella = txt::Folder::holding(c, &nome).sub(nome);
    RimuoviPropri(cartella, Nomi(cartella, archivio));
  }
  // A download's package file, whoever's run left it: the download's own leftover, judged under the
  // folder's lock as its set is, that the next download would replace anyway.
  for (const QString& residuo : fileResidui) {
    QString nome;
    const txt::Folder cartella = txt::Folder::holding(residuo, &nome);
    struct stat st;
    if (cartella.statAt(nome, st) && !S_ISDIR(st.st_mode)) cartella.remove(nome);
  }
  return true;
}
