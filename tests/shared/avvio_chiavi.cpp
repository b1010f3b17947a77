// avvio_chiavi: a start of the program as far as its database opening (the settings check and
// Inizializza, which make the key file where it is missing and clear what stopped runs left), in a
// process of its own, in the program folder VESTRAMIL_HOME names. It prints "pronto" and waits for
// a line on its standard input, so that several starts meet at one moment; then "password <the
// database password>" and "aperto" once the database is open, each box as "box: <text>", and
// "fine del programma" where the start ended the program.
#include <QApplication>

#include <cstdio>
#include <memory>

#include "platform/ui/program_end.h"
#include "platform/ui/scripted_interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "startup/avvio_sequenza.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto scripted = std::make_unique<ui::ScriptedInteraction>();
  ui::ScriptedInteraction& messaggi = *scripted;
  ui::setService(std::move(scripted));
  ImpostaCartellaProgramma();
  std::printf("pronto\n");
  std::fflush(stdout);
  char riga[8];
  if (!std::fgets(riga, sizeof riga, stdin)) return 2;
  try {
    ControllaImpostazioni();
    Inizializza();
    std::printf("password %s\n", qPrintable(PasswordDB()));
    if (CorsiDB.isOpen()) std::printf("aperto\n");
  } catch (const ui::ProgramEnd&) {
    std::printf("fine del programma\n");
  }
  for (const QString& testo : messaggi.messages()) std::printf("box: %s\n", qPrintable(QString(testo).replace(u'\n', u' ')));
  CorsiDB.close();
  return 0;
}
