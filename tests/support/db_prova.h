#pragma once
// A temporary installation with an empty database open on CorsiDB, for the tests of the loaders
// and the context. Header only: just the tests that link the shared library include it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"

namespace test {

class DatabaseProva {
 public:
  DatabaseProva() {
    ImpostaCartellaProgramma();
    gTipoInstallazione = QStringLiteral("Multiutenza");
    gPathDB = gPathApp + QStringLiteral("VESTRAMIL.mdb");
    gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
    gIni().setNomeFile(QStringLiteral("VESTRAMIL.INI"));
    DatabaseVuoto(gPathDB, PasswordDB());
    CorsiDB.open(gPathDB, PasswordDB());
    RicollegaComandiDE();
  }
  ~DatabaseProva() { CorsiDB.close(); }
  DatabaseProva(const DatabaseProva&) = delete;
  DatabaseProva& operator=(const DatabaseProva&) = delete;

  TempHome& home() { return home_; }
  // Rows of a table or query, each as its values joined by "|" (Null as "<null>"), in the order given.
  QStringList righe(const QString& sql, const QVariantList& params = {}) {
    db::Recordset rs(&CorsiDB);
    rs.open(sql, params);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
      QStringList campi;
      for (int i = 0; i < rs.fieldCount(); ++i) campi << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
      out << campi.join(QLatin1Char('|'));
    }
    return out;
  }
  qint64 conta(const QString& tabella) {
    return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabella)).toLongLong();
  }

 private:
  TempHome home_;  // first: the folder lives until the database is closed
};

}  // namespace test
