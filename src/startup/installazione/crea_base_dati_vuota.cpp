// crea_base_dati_vuota <program folder>
// Run by the installation: makes the empty database VESTRAMIL.mdb of the program folder from the
// schema, encrypted with the installation's key (its key file is made with the defaults when
// missing). An existing database is kept as it is.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "platform/runtime_error.h"
#include "shared/chiavi_installazione.h"
#include "shared/globals.h"
#include "shared/schema_database.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "uso: crea_base_dati_vuota <cartella del programma>\n");
    return 2;
  }
  qputenv("VESTRAMIL_HOME", QByteArray(argv[1]));
  ImpostaCartellaProgramma();
  const QString database = gPathApp + QStringLiteral("VESTRAMIL.mdb");
  if (QFileInfo::exists(database)) return 0;
  try {
    CreaDatabaseVuoto(database, PasswordDB());
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "crea_base_dati_vuota: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
