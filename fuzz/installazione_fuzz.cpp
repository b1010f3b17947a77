#include "installazione_fuzz.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/db/connection.h"
#include "platform/text/folder_lock.h"
#include "platform/ui/scripted_interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "support/installazione.h"

namespace fuzz {

namespace {

// Never destroyed: the interaction service of its scripted scope has given way to Risposte.
test::Installazione* gInstallazione = nullptr;
bool gDatabase = false;
QByteArray gOriginale;      // the database's file after the set-up
QStringList gVociIniziali;  // the program folder's entries after the set-up
Impronte gImpronteIniziali;

// The scripted service with nothing scripted: each box is recorded and gets the most cautious
// button of its set, or Yes when asked.
class Risposte : public ui::ScriptedInteraction {
 public:
  explicit Risposte(bool si) : si_(si) { onUnexpected = [](const QString&) {}; }
  int messageBox(const QString& text, int flags, const QString& title) override {
    const int risposta = ScriptedInteraction::messageBox(text, flags, title);
    return si_ && (flags & 7) == ui::vbYesNo ? int(ui::vbYes) : risposta;
  }

 private:
  bool si_;
};

QStringList voci() {
  return QDir(gPathApp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void aggiungi(QCryptographicHash& h, QByteArrayView pezzo) {
  const qint64 n = pezzo.size();
  h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
  h.addData(pezzo);
}

// Each value with its storage class, read straight from the statement: what the database holds.
QByteArray improntaRighe(db::Connection& c, const QString& selezione) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  sqlite3_stmt* s = c.prepareOwned(selezione);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
      const int tipo = sqlite3_column_type(s, i);
      aggiungi(h, QByteArrayView(reinterpret_cast<const char*>(&tipo), sizeof tipo));
      if (tipo == SQLITE_INTEGER) {
        const qint64 v = sqlite3_column_int64(s, i);
        aggiungi(h, QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
      } else if (tipo == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(s, i);
        aggiungi(h, QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
      } else if (tipo != SQLITE_NULL) {
        const void* dati = tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, i)) : sqlite3_column_blob(s, i);
        aggiungi(h, QByteArrayView(static_cast<const char*>(dati), sqlite3_column_bytes(s, i)));
      }
    }
  }
  sqlite3_finalize(s);
  verifica(rc == SQLITE_DONE, "every row reads");
  return h.result();
}

}  // namespace

QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void installazione(BaseDati base, const std::function<void()>& preparazione) {
  if (base != BaseDati::Nessuna) chiaveRapida();
  static int argc = 1;
  static char nome[] = "fuzz";
  static char* argv[] = {nome, nullptr};
  static QCoreApplication app(argc, argv);
  gInstallazione = new test::Installazione;
  // The folder goes when the process ends: the installation itself is never destroyed.
  static const QString cartella = gInstallazione->home.path();
  std::atexit([] { QDir(cartella).removeRecursively(); });
  ui::setService(std::make_unique<Risposte>(false));
  if (base != BaseDati::Nessuna) {
    test::FixtureDb& db = gInstallazione->db();
    db.decodifiche();
    if (base == BaseDati::Registro) {
      db.registro().domanda(1);
      db.esegui(QStringLiteral("UPDATE Installazione SET DomandaStampata = 1, Prov = '001'"));
    }
    db.chiudi();
    gOriginale = leggi(gPathDB);
    gDatabase = true;
    ApriConnessione();  // its lock file joins the folder
    gImpronteIniziali = impronte();
    CorsiDB.close();
  }
  // The lock the downloads take joins the folder at the first of them, and stays.
  txt::FolderLock(gPathApp).acquire(std::chrono::milliseconds(0));
  if (preparazione) preparazione();
  gVociIniziali = voci();
}

void chiaveRapida() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) == SQLITE_OK)
    sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 1;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void nuovoInput(bool rispondiSi) {
  gInstallazione->riavvia();
  ui::setService(std::make_unique<Risposte>(rispondiSi));
  const QDir cartella(gPathApp);
  for (const QString& voce : voci()) {
    if (gVociIniziali.contains(voce)) continue;
    const QString p = cartella.filePath(voce);
    if (QFileInfo(p).isDir() && !QFileInfo(p).isSymLink())
      QDir(p).removeRecursively();
    else
      QFile::remove(p);
  }
  if (!gDatabase) return;
  // Written in place, so that CorsiDB takes back the handle it kept and derives no key.
  if (leggi(gPathDB) != gOriginale) {
    QFile f(gPathDB);
    verifica(f.open(QIODevice::WriteOnly) && f.write(gOriginale) == gOriginale.size(), "database put back");
  }
  ApriConnessione();
}

QString percorso(const QString& nome) { return gPathApp + nome; }

void scrivi(const QString& nome, const QByteArray& bytes) {
  QFile f(percorso(nome));
  verifica(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(), "input written");
}

QByteArray leggi(const QString& percorsoFile) {
  QFile f(percorsoFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

// Digests read by a connection of their own, so that what counts is what the file holds; kept, so
// that opening it again derives no key while the file stays the same.
template <typename Lettura>
Impronte leggiImpronte(Lettura lettura) {
  static db::Connection lettore;
  Impronte risultato;
  try {
    lettore.open(gPathDB, PasswordDB());
    lettura(lettore, risultato);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.description()));
    verifica(false, "the database no longer reads");
  }
  lettore.close();
  return risultato;
}

void azioneConclusa() {
  if (!CorsiDB.isOpen()) return;
  verifica(!CorsiDB.inTransaction(), "the action left a transaction open");
  if (CorsiDB.mode() == db::OpenMode::Exclusive) CorsiDB.close();
}

}  // namespace

Impronte impronte() {
  if (!gDatabase) return {};
  azioneConclusa();
  // The same bytes hold the same rows (most refusals leave the file untouched).
  if (!gImpronteIniziali.isEmpty() && leggi(gPathDB) == gOriginale) return gImpronteIniziali;
  return leggiImpronte([](db::Connection& lettore, Impronte& risultato) {
    for (const QString& tabella : lettore.catalog().tables())
      risultato.insert(tabella, improntaRighe(lettore, QStringLiteral("SELECT * FROM \"%1\"").arg(QString(tabella).replace('"', QLatin1String("\"\"")))));
  });
}

Impronte impronteRighe(const QMap<QString, QString>& selezioni) {
  if (!gDatabase) return {};
  azioneConclusa();
  return leggiImpronte([&](db::Connection& lettore, Impronte& risultato) {
    for (auto it = selezioni.cbegin(); it != selezioni.cend(); ++it) risultato.insert(it.key(), improntaRighe(lettore, it.value()));
  });
}

const Impronte& impronteIniziali() { return gImpronteIniziali; }

QStringList cambiate(const Impronte& prima, const Impronte& dopo) {
  QStringList diverse;
  for (auto it = prima.cbegin(); it != prima.cend(); ++it)
    if (dopo.value(it.key()) != it.value()) diverse << it.key();
  for (auto it = dopo.cbegin(); it != dopo.cend(); ++it)
    if (!prima.contains(it.key())) diverse << it.key();
  return diverse;
}

void verifica(bool condizione, const char* cosa) {
  if (condizione) return;
  std::fprintf(stderr, "fuzz: %s does not hold\n", cosa);
  std::abort();
}

}  // namespace fuzz
