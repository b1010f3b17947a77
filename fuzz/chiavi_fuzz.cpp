// The key file VESTRAMIL.key of any content: reading it changes nothing of it but its rights, which
// its owner's read widens by the group's read and write, and its group, which becomes its folder's;
// the password it gives opens the database made with it and no other; the scrambling key it gives
// unscrambles what it scrambles.
#include <QFile>

#include <sys/stat.h>

#include "installazione_fuzz.h"
#include "platform/db/connection.h"
#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shared/globals.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::chiaveRapida();
  fuzz::installazione(fuzz::BaseDati::Nessuna);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::nuovoInput();
  const QByteArray contenuto = fuzz::bytes(data, size);
  const QString file = fuzz::percorso(QStringLiteral("VESTRAMIL.key"));
  fuzz::scrivi(QStringLiteral("VESTRAMIL.key"), contenuto);
  ::chmod(QFile::encodeName(file).constData(), 0644);
  ChiaviInstallazione chiavi;
  try {
    chiavi = LeggiChiaviInstallazione();
  } catch (const plat::RuntimeError&) {
    fuzz::verifica(false, "a key file of any content reads");
  }
  struct stat st, cartella;
  fuzz::verifica(::stat(QFile::encodeName(file).constData(), &st) == 0 && (st.st_mode & 07777) == 0664 &&
                     ::stat(QFile::encodeName(fuzz::percorso(QString())).constData(), &cartella) == 0 &&
                     st.st_gid == cartella.st_gid,
                 "the key file is its folder's group's to read and write, and what it let others do stays");
  fuzz::verifica(fuzz::leggi(file) == contenuto, "reading the key file leaves its content");

  const QString database = fuzz::percorso(QStringLiteral("prova.mdb"));
  db::Connection::create(database, chiavi.passwordDB);
  db::Connection c;
  c.open(database, chiavi.passwordDB);
  c.close();
  bool altraApre = true;
  try {
    c.open(database, chiavi.passwordDB + QLatin1Char('x'));
  } catch (const db::Error&) {
    altraApre = false;
  }
  c.close();
  fuzz::verifica(!altraApre, "the database opens with the key file's password only");

  const QString testo = txt::decode1252(contenuto);
  fuzz::verifica(DecodificaXor(DecodificaXor(testo, chiavi.chiaveXor), chiavi.chiaveXor) == testo,
                 "the scrambling key unscrambles what it scrambles");
  return 0;
}
