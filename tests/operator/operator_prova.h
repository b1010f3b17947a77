#pragma once
// Section A's installation: the pickers' one (applications 1 and 2 of operator A/123 in the test
// installation's database) with a help file named in gFileHelp and the operator's name in the
// context once the database is open.
#include <QApplication>
#include <QTest>

#include "shared/globals.h"
#include "sites/sedi_fixture.h"

namespace test {

class OperatoreProva : public SediProva {
 protected:
  void SetUp() override {
    SediProva::SetUp();
    home.write(QStringLiteral("VESTRAMIL.html"), "<html><body><a id=\"ctx2000\"></a></body></html>");
    gFileHelp = home.file(QStringLiteral("VESTRAMIL.html"));
  }
  void apri(int numDoma = 1) {
    SediProva::apri(numDoma);
    gDenominazioneOP = QStringLiteral("ENTE DI PROVA");
  }
  // Shows the window and makes it the active one, as the modal show does, so that focus moves.
  static void attiva(QWidget& finestra) {
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
  }
  // The message boxes shown, as the scripted service recorded them.
  std::vector<ui::ScriptedInteraction::Call> messaggi() {
    std::vector<ui::ScriptedInteraction::Call> m;
    for (const auto& c : ui->calls())
      if (c.kind == "message") m.push_back(c);
    return m;
  }
};

}  // namespace test
