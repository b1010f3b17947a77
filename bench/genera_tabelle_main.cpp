// genera_tabelle <folder> [rows]: writes a synthetic Comuni.txt of that many rows (10000 by default).
#include <QCoreApplication>
#include <cstdio>

#include "genera_tabelle.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "uso: genera_tabelle <cartella> [righe]\n");
    return 2;
  }
  const int righe = args.size() > 2 ? args[2].toInt() : 10000;
  GeneraComuni(args[1], righe);
  return 0;
}
