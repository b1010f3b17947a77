// Every route by which the user brings text into the print interval goes through KeyNumerico,
// a number whole within the box's two characters.
#include <QLineEdit>

#include "domanda_stampa_prova.h"
#include "printing/corse_stampa.h"
#include "printing/globali_stampa.h"
#include "printing/st_bozza.h"
#include "support/vie_testo.h"

namespace {

class VieTestoStampaTest : public test::DomandaStampaProva {};

TEST_F(VieTestoStampaTest, EveryRouteIntoABoxGoesThroughItsRule) {
  gModoStampa = kStampaBozza;
  StBozza w(CorseDomanda(), uscite());
  w.show();
  test::ProvaVie(w, *ui,
                 {
                     {"txtIntervallo", "-3", "3", "", 1},
                     {"txtIntervallo", "1.5", "1,", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},  // "1,5": no room
                     {"txtIntervallo", "5s", "5", "", 1},
                     {"txtIntervallo", "123", "12", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},
                     {"txtIntervallo", "12", "12", "12", 0},
                     // A refused key past the box's length still has its box, as typed.
                     {"txtIntervallo", "12-", "12", "", 1},
                     {"txtIntervallo", QString::fromUtf8("\u0663"), "", "", 1},  // an Arabic-Indic three
                     {"txtIntervallo", "5\r\n", std::nullopt, "5", 0},  // a spreadsheet's cell
                     {"txtIntervallo", "5\n", std::nullopt, "5", 0},
                     {"txtIntervallo", " 5 ", "5", "5", 2},
                     {"txtIntervallo", "1.234,50", "1,", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},
                     {"txtIntervallo", "40.000,00", "40", "", 0, 0, std::nullopt, test::Rifiuto::Lungo},
                     {"txtIntervallo", "1" + QString::fromUtf8("\u00ad") + "2", "12", "", 0},
                 });
}

}  // namespace
