#include "shared/db_backup.h"

#include "platform/db/file_lock.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <cstdio>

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

[[noreturn]] void erroreFile(int numero) {
  switch (numero) {
    case 53: throw plat::RuntimeError(53, QStringLiteral("Impossibile trovare il file"));
    case 61: throw plat::RuntimeError(61, QStringLiteral("Disco pieno"));
    case 70: throw plat::RuntimeError(70, QStringLiteral("Autorizzazione negata"));
    default: throw plat::RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file"));
  }
}

// A whole copy of the file at `destinazione`, never readable by other users: written beside it,
// flushed to the disk, then put in place with one rename, so an earlier copy is replaced only by a
// complete one. A link standing at either name is refused.
void copiaIntera(const QString& origine, const QString& destinazione) {
  if (!QFileInfo::exists(origine)) erroreFile(53);
  txt::WriteError errore = txt::WriteError::None;
  if (txt::copyReplacing(origine, destinazione, txt::kModeCopy, &errore)) return;
  switch (errore) {
    case txt::WriteError::Source:
    case txt::WriteError::Link:
    case txt::WriteError::FolderNotWritable: erroreFile(70);
    case txt::WriteError::Write: erroreFile(61);
    default: erroreFile(75);
  }
}

void mostraErrore(const QString& procedura, const plat::RuntimeError& e) {
  ui::MsgBox(procedura + QStringLiteral(" - ") + QString::number(e.number()) + QStringLiteral(" - ") + e.description(),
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
      copiaIntera(percorsoDB, percorsoDB + QStringLiteral("_BAK"));
    }
    riapri(riapertura, esclusivo);
    return true;
  } catch (const plat::RuntimeError& e) {
    mostraErrore(QStringLiteral("Crea_DB_Backup"), e);
  } catch (const std::exception& e) {
    mostraErrore(QStringLiteral("Crea_DB_Backup"), plat::RuntimeError(0, QString::fromLocal8Bit(e.what())));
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
    if (!QFileInfo(copia).isFile()) erroreFile(53);
    if (txt::isSymLink(copia)) erroreFile(75);
    {
      db::FileLock lock(percorsoDB, true);
      if (std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(percorsoDB).constData()) != 0)
        erroreFile(75);
      txt::setMode(percorsoDB, txt::kModeDatabase);
      // A journal left by the replaced file must not be played onto the copy.
      QFile::remove(percorsoDB + QStringLiteral("-journal"));
    }
    riapri(riapertura, esclusivo);
    return true;
  } catch (const plat::RuntimeError& e) {
    mostraErrore(QStringLiteral("Ripristina_DB_Backup"), e);
  } catch (const std::exception& e) {
    mostraErrore(QStringLiteral("Ripristina_DB_Backup"), plat::RuntimeError(0, QString::fromLocal8Bit(e.what())));
  }
  ripristinaConnessione(stato);
  return false;
}

QString ModelloCartellaRecupero(const QString& percorsoDB) {
  return QFileInfo(percorsoDB).absolutePath() + QStringLiteral("/DBUnzip-XXXXXX");
}

bool RimuoviResiduiInterrotti(const QString& percorsoDB, const QStringList& cartelleProprie,
                              const QStringList& cartelleArchivi) {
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
    if (famiglia.match(nome).hasMatch()) QDir(cartellaDB.filePath(nome)).removeRecursively();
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
  return true;
}
