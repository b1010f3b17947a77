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
  const QString sillaba = QString::fromUtf8("\u00ad");  // a soft hyphen
  test::ProvaVie(f, *ui,
                 {
                     {"TxtGrup", "ab", "A", "A", 0},
                     {"TxtGrup", "A\n", std::nullopt, "A", 0},  // a spreadsheet's cell
                     {"TxtGrup", "a\r\n", std::nullopt, "A", 0},
                     {"TxtGrup", "A\n\n", std::nullopt, "A", 0},  // the rest past the limit is not judged
                     {"TxtGrup", sillaba + "a", "A", "", 0},
                     {"TxtOper", "-12", "12", "", 1},
                     {"TxtOper", "1.2", "1,2", "1,2", 0},
                     {"TxtOper", QString::fromUtf8("7\u0662"), "7", "", 1},
                     {"TxtOper", "12\t", std::nullopt, "", 0},
                     {"TxtOper", "101\n", std::nullopt, "101", 0},
                     {"TxtOper", "101\r\n", std::nullopt, "101", 0},
                     {"TxtOper", " 101 ", "101", "101", 2},
                     {"TxtOper", "1.234,50", "1,234", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},
                     {"TxtOper", "40.000,00", "40,00", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},
                     {"TxtOper", "1" + sillaba + "01", "101", "", 0},
                     {"TxtOper", "123456", "12345", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},  // no room for the whole number
                 });
}

}  // namespace
