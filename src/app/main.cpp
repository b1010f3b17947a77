// Start-up only: everything else lives in the libraries.
#include <QApplication>
#include <memory>

#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "platform/ui/qt_interaction.h"
#include "shared/command_line.h"
#include "shared/de.h"
#include "startup/avvio.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::setService(std::make_unique<ui::QtInteraction>());
  ImpostaRigaComando(QCoreApplication::arguments().mid(1));
  int code = 0;
  try {
    Avvio avvio;
    avvio.Form_Load();
    code = app.exec();
  } catch (const ui::ProgramEnd& end) {
    code = end.exitCode();
  }
  CorsiDB.close();
  ui::service().resetCursor();
  ui::setService(nullptr);  // closes the help window before the application goes
  return code;
}
