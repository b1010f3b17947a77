// Start-up only: everything else lives in the libraries.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lingua.h"
#include "platform/ui/program_end.h"
#include "platform/ui/qt_interaction.h"
#include "shared/command_line.h"
#include "shared/de.h"
#include "shell/shell_avvio.h"
#include "startup/avvio.h"

namespace {

// The program ends at once: nothing but the database is put in order.
[[noreturn]] void Termina(int codice) {
  CorsiDB.close();
  std::fflush(nullptr);
  std::_Exit(codice);
}

// Events run inside nested window loops; "the program ends" raised there cannot unwind through
// them, so it ends the program right where it is caught. A run-time error nothing handled is
// reported and the program goes on.
class Applicazione : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* destinatario, QEvent* evento) override {
    try {
      return QApplication::notify(destinatario, evento);
    } catch (const ui::ProgramEnd& fine) {
      Termina(fine.exitCode());
    } catch (const plat::RuntimeError& errore) {
      ui::service().resetCursor();
      ui::MsgBox(QStringLiteral("Errore ") + QString::number(errore.number()) + QLatin1Char('\n') +
                     errore.description(),
                 ui::vbCritical, QStringLiteral("VESTRAMIL"));
      return false;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  Applicazione app(argc, argv);
  ui::UsaLinguaItaliana(app);
  ui::setService(std::make_unique<ui::QtInteraction>());
  ImpostaRigaComando(QCoreApplication::arguments().mid(1));
  int codice = 0;
  ShellAvvio shell;
  try {
    Avvio avvio(&shell);
    avvio.Form_Load();
    codice = app.exec();
  } catch (const ui::ProgramEnd& end) {
    Termina(end.exitCode());
  }
  CorsiDB.close();
  ui::service().resetCursor();
  ui::setService(nullptr);  // closes the help window before the application goes
  return codice;
}
