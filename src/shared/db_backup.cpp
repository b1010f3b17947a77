#include "shared/db_backup.h"

#include "platform/db/file_lock.h"
#include "platform/ui/interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"

#include <QFile>
#include <QFileInfo>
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
      CopiaIntera(percorsoDB, percorsoDB + QStringLiteral("_BAK"));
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
    if (!QFileInfo(copia).isFile()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
    {
      db::FileLock lock(percorsoDB, true);
      if (std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(percorsoDB).constData()) != 0)
        throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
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
