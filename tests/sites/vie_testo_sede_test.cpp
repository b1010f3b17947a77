// Every route by which the user brings text into the site editor's boxes goes through the box's
// rule: the CAP, telephone and fax take what KeyNumerico takes, the reference persons capitals.
#include <QLineEdit>

#include "sedi_fixture.h"
#include "sites/finestre/componen.h"
#include "support/vie_testo.h"

namespace test {
namespace {

class VieTestoSedeTest : public SediProva {};

TEST_F(VieTestoSedeTest, EveryRouteIntoABoxGoesThroughItsRule) {
  apri();
  Componen f;
  f.show();
  ProvaVie(f, *ui,
           {
               {"txtCap", "-100", "100", "", 1},
               {"txtCap", "001000", "00100", "", 0},  // no room for the whole number
               {"txtCap", "00100\n", std::nullopt, "", 0},
               {"txtTel", "06.123", "06,123", "06,123", 0},
               {"txtTel", "+39 06", "3906", "", 2},
               {"txtFax", QString::fromUtf8("0\uFF16"), "0", "", 1},
               {"txtRiferimento", QString::fromUtf8("verdi \u00e0nna"), QString::fromUtf8("VERDI \u00c0NNA"),
                QString::fromUtf8("VERDI \u00c0NNA"), 0},
               {"txtRiferimento", "VERDI\tANNA", std::nullopt, "", 0},
           });
}

}  // namespace
}  // namespace test
