// fake_region_server [--port N] [--folder DIR]
// Serves the region's exchanges on https://127.0.0.1:N until killed, writes its certificate as
// DIR/CA_ROOT.DER (default: the current folder) and prints the CONNESSIONE addresses to use.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "support/fake_region_server.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser args;
  args.addHelpOption();
  args.addOption({"port", "Port on 127.0.0.1 (0: any free port).", "N", "0"});
  args.addOption({"folder", "Folder that receives CA_ROOT.DER.", "DIR", QDir::currentPath()});
  args.process(app);

  test::FakeRegionServer server;
  if (!server.start(static_cast<quint16>(args.value("port").toUInt()))) {
    std::fprintf(stderr, "fake_region_server: %s\n", qPrintable(server.error()));
    return 1;
  }
  const QString folder = QDir(args.value("folder")).absolutePath();
  if (!server.writeTrust(folder)) {
    std::fprintf(stderr, "fake_region_server: cannot write %s/CA_ROOT.DER\n", qPrintable(folder));
    return 1;
  }
  using S = test::FakeRegionServer;
  std::printf("PORT %u\n", server.port());
  std::printf("CA_ROOT.DER written to %s\n", qPrintable(folder));
  std::printf("accounts (before scrambling): PWD=%s@  PWDUPLOAD=%s@\n", S::kAccount, S::kAccountUpload);
  std::printf("[CONNESSIONE]\n");
  for (const auto& [chiave, indirizzo] : server.addresses())
    std::printf("%s=%s\n", qPrintable(chiave), qPrintable(indirizzo));
  std::fflush(stdout);
  return app.exec();
}
