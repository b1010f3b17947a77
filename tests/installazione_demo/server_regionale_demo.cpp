// server_regionale_demo --folder <program folder>
// The fake region server for a fresh installation: it hands out the installation's sample tables,
// and of its sample register and companies (esempi/) only the operators and companies asked for;
// it trusts itself through CA_ROOT.DER in the program folder and writes its addresses (the support
// page's host among them) and scrambled accounts into that folder's VESTRAMIL.INI; the applications
// it receives go into ricevute_regione/ there, and the next application number it hands out into
// server_regionale_demo.nreg, so that a server started again goes on counting (a number it
// cannot read or keep there is refused with status 500). One server per folder: a second one
// stops at once, saying why on stderr, with exit code 1, as does a server on a folder it cannot
// write (read-only, a full disk). Prints "PRONTO <port>" once it listens; runs until stopped.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "support/fake_region_server.h"
#include "support/risposte_richieste.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser args;
  args.addHelpOption();
  args.addOption({"folder", "Program folder of the installation.", "DIR"});
  args.process(app);
  const QString cartella = QDir(args.value("folder")).absolutePath();
  qputenv("VESTRAMIL_HOME", cartella.toUtf8());
  ImpostaCartellaProgramma();

  using S = test::FakeRegionServer;
  S server;
  test::RisposteDemo(server, gPathApp + QStringLiteral("esempi"));
  // What the region receives, for the user to look at.
  server.uploadFolder = gPathApp + QStringLiteral("ricevute_regione");
  // The region never hands one installation a number twice, across restarts too.
  server.numberFile = gPathApp + QStringLiteral("server_regionale_demo.nreg");
  if (!server.start() || !server.writeTrust(cartella)) {
    std::fprintf(stderr, "server_regionale_demo: non avviato: %s\n", qPrintable(server.error()));
    return 1;
  }

  cFileINI ini;
  ini.setNomeFile(gPathApp + QStringLiteral("VESTRAMIL.INI"));
  ini.setSezione(QStringLiteral("CONNESSIONE"));
  for (const auto& [chiave, indirizzo] : server.addresses()) ini.Scrivi(chiave, indirizzo);
  // The accounts go in scrambled, each ending in the "@" that closes it in the address.
  ini.Scrivi(QStringLiteral("PWD"), DecodificaXor(QString::fromLatin1(S::kAccount) + '@', ChiaveXor()));
  ini.Scrivi(QStringLiteral("PWDUPLOAD"), DecodificaXor(QString::fromLatin1(S::kAccountUpload) + '@', ChiaveXor()));

  std::printf("PRONTO %u\n", server.port());
  std::fflush(stdout);
  return app.exec();
}
