// Every route by which the user brings text into a look-up's search box goes through KeyMaiuscolo.
#include <gtest/gtest.h>

#include "shared/tab_naz.h"
#include "support/installazione.h"
#include "support/vie_testo.h"

TEST(VieTestoRicerca, EveryRouteIntoABoxGoesThroughItsRule) {
  test::Installazione installazione;
  installazione.apri();
  auto& s = installazione.ui;
  // Queued before MostraTabNaz opens the window; the rows run inside the lambda, while the dialog
  // is up.
  s->expectModal("TabNaz", [&](QDialog& d) {
    // Accented letters keep their accent in capitals. A letter outside the code page is left out,
    // "sło" giving "SO", and so is a soft hyphen. A closing line end does not spoil the text:
    // "roma\n" still gives "ROMA".
    test::ProvaVie(d, *s,
                   {
                       {"txtRicNaz", QString::fromUtf8("citt\u00e0 d'\u00e9"), QString::fromUtf8("CITT\u00c0 D'\u00c9"),
                        QString::fromUtf8("CITT\u00c0 D'\u00c9"), 0},
                       {"txtRicNaz", QString::fromUtf8("s\u0142o"), "SO", "", 0, 1},
                       {"txtRicNaz", "ROMA\tX", std::nullopt, "", 0},
                       {"txtRicNaz", "roma\n", std::nullopt, "ROMA", 0},  // a spreadsheet's cell
                       {"txtRicNaz", "roma\r\n", std::nullopt, "ROMA", 0},
                       {"txtRicNaz", "ro" + QString::fromUtf8("\u00ad") + "ma", "ROMA", "", 0},
                   });
  });
  MostraTabNaz();
}
