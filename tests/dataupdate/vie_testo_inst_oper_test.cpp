// Every route by which the user brings text into the operator selection of the first start goes
// through the box's rule: capitals for the group, KeyNumerico for the code.
#include <QLineEdit>

#include "dataupdate/frm_inst_oper.h"
#include "support/installazione.h"
#include "support/vie_testo.h"

namespace {

class VieTestoInstOperTest : public test::InstallazioneTest {};

TEST_F(VieTestoInstOperTest, EveryRouteIntoABoxGoesThroughItsRule) {
  frmInstOper f;
  f.show();
  test::ProvaVie(f, *ui,
                 {
                     {"TxtGrup", "ab", "A", "A", 0},
                     {"TxtGrup", "A\n", std::nullopt, "", 0},
                     {"TxtOper", "-12", "12", "", 1},
                     {"TxtOper", "1.2", "1,2", "1,2", 0},
                     {"TxtOper", QString::fromUtf8("7\u0662"), "7", "", 1},
                     {"TxtOper", "12\t", std::nullopt, "", 0},
                 });
}

}  // namespace
