// The operator sheet's validating boxes take text by every route as typing takes it: in capitals,
// within their length, and Salva stores what they show. They take no drop.
#include <QTabWidget>

#include "controls/typing.h"
#include "support/vie_testo.h"
#include "controls/velbox/velbox.h"
#include "operator/finestre/operator.h"
#include "operator_prova.h"

namespace {

using CaselleValidantiTest = test::OperatoreProva;

// Named for the middle button, so that it runs once more with a real X selection.
TEST_F(CaselleValidantiTest, EveryRouteFromThePasteKeysToTheMiddleButtonGivesCapitalsWithinTheLength) {
  apri();
  for (test::Via via : test::VieInUnPezzo()) {
    SCOPED_TRACE(test::NomeVia(via));
    ui->expectModal("Operator", [&](QDialog& d) {
      test::Attiva(d);
      test::Controllo<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
      for (const char* nome : {"txtDesBanca", "txtContAge"}) {
        auto* dentro = test::Controllo<Velbox>(d, nome)->findChild<QLineEdit*>("Text1");
        dentro->setFocus(Qt::TabFocusReason);
        dentro->selectAll();
        QTest::keyClick(dentro, Qt::Key_Delete);
        test::Immetti(dentro, via, QString(nome) == "txtContAge" ? "ag12bis" : "banca è");
      }
      test::Controllo(d, "txtLegNome")->setFocus(Qt::TabFocusReason);
      test::Clicca(d, "cmdSalva");
      test::Clicca(d, "cmdEsci");
    });
    MostraOperator(nullptr);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_TRUE(messaggi().empty());
    EXPECT_EQ(valore("SELECT ContDesBanca || '/' || ContAge FROM Installazione WHERE NumDoma = 1").toString(),
              via == test::Via::Rilascio ? "/" : "BANCA È/AG12B");
  }
}

}  // namespace
