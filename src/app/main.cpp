// Start-up only: everything else lives in the libraries.
#include <QApplication>
#include <memory>

#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "platform/ui/qt_interaction.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::setService(std::make_unique<ui::QtInteraction>());
  int code = 0;
  try {
    ui::MsgBox(QStringLiteral("VESTRAMIL: la sequenza di avvio non è ancora disponibile."), ui::vbInformation,
               QStringLiteral("VESTRAMIL"));
  } catch (const ui::ProgramEnd& end) {
    code = end.exitCode();
  }
  ui::service().resetCursor();
  ui::setService(nullptr);  // closes the help window before the application goes
  return code;
}
