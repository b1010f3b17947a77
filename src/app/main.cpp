// Start-up only: everything else lives in the libraries.
#include <QApplication>

#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    ui::MsgBox(QStringLiteral("VESTRAMIL: la sequenza di avvio non è ancora disponibile."), ui::vbInformation,
               QStringLiteral("VESTRAMIL"));
    return 0;
  } catch (const ui::ProgramEnd& end) {
    return end.exitCode();
  }
}
