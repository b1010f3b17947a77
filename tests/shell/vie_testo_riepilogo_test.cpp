// Every route by which the user brings text into the summary's two entered numbers goes through
// KeyNumerico, a number whole within the box's four characters.
#include "shell/frm_riep_domanda.h"
#include "shell_fixture.h"
#include "support/vie_testo.h"

namespace {

class VieTestoRiepilogoTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    fx->domanda(1, 1);
    apri();
    rendiCorrente(1);
  }
};

TEST_F(VieTestoRiepilogoTest, EveryRouteIntoABoxGoesThroughItsRule) {
  frmRiepDomanda f;
  f.show();
  test::ProvaVie(f, *ui,
                 {
                     {"txtnImpegno", "-2", "2", "", 1},
                     {"txtnImpegno", "12345", "1234", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},  // no room for the whole number
                     {"txtnImpegno", "12\t", std::nullopt, "", 0},
                     {"txtnAdesioni", "3.5", "3,5", "3,5", 0},
                     {"txtnAdesioni", "4e1", "41", "", 1},
                     {"txtnImpegno", "12\n", std::nullopt, "12", 0},  // a spreadsheet's cell
                     {"txtnImpegno", "12\r\n", std::nullopt, "12", 0},
                     {"txtnImpegno", " 12 ", "12", "12", 2},
                     {"txtnImpegno", "1.234,50", "1,23", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},
                     {"txtnImpegno", "40.000,00", "40,0", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},
                     {"txtnImpegno", "1" + QString::fromUtf8("\u00ad") + "2", "12", "", 0},
                 });
}

}  // namespace
