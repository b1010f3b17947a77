#pragma once
// Section A's installation: the pickers' one (applications 1 and 2 of operator A/123 in the test
// installation's database) with a help file named in gFileHelp and the operator's name in the
// context once the database is open.
#include "shared/globals.h"
#include "sites/sedi_fixture.h"
#include "support/clic.h"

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
};

}  // namespace test
