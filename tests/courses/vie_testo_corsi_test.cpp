// Every route by which the user brings text into the course window's boxes goes through the box's
// rule, on a stored course with the program's rules: the amounts, percentages and credits take
// what KeyNumerico takes and one decimal comma, the hours whole numbers, the name capitals.
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "corsi_fixture.h"
#include "support/vie_testo.h"

namespace test {
namespace {

class VieTestoCorsiTest : public CorsiFixture {
 protected:
  // Course 0001 of component 2, stored and passing every check; the window on it.
  std::unique_ptr<Corsi> corsoMemorizzato() {
    fx->corso(1, 2, "0001");
    SpeseCoerenti(*fx, 1, 2, "0001");
    apri();
    sede(2);
    return finestraProgramma();
  }
  // The cost tab, chosen as the user does, on the tab bar.
  static void schedaSpese(QWidget& f) {
    auto* barra = test::Controllo<QTabWidget>(f, "SSTab1")->findChild<QTabBar*>();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());
  }
  QString spesa(const char* colonna) {
    return valore(QString("SELECT %1 FROM CorsiPropSpese WHERE NumDoma = 1 AND Corso = '0001'").arg(colonna)).toString();
  }
};

TEST_F(VieTestoCorsiTest, EveryRouteIntoABoxGoesThroughItsRule) {
  auto f = corsoMemorizzato();
  const QString arabo = QString::fromUtf8("\u0661");       // ARABIC-INDIC DIGIT ONE
  const QString largo = QString::fromUtf8("\uFF15");       // FULLWIDTH DIGIT FIVE
  const QString fuori = QString::fromUtf8("a\u0141b");     // a letter outside the code page
  ProvaVie(*f, *ui,
           {
               {"txtParam202(0)", "-1000", "1000", "", 1},
               {"txtParam202(0)", "7e2", "72", "7", 1},
               {"txtParam202(0)", "1.000", "1,000", "1,000", 0},
               {"txtParam202(0)", arabo, "", "", 1},
               {"txtParam202(0)", largo, "", "", 1},
               {"txtParam221(0)", "-50", "50", "", 1},
               {"txt71P(0)", "1,.5", "1,5", "1,", 0, 1},
               {"txtNumOre221(0)", "12,5", "125", "12", 1},
               {"txtNumCFU", "3-", "3", "3", 1},
               {"txtQuali", QString::fromUtf8("laurea \u00e8"), QString::fromUtf8("LAUREA \u00c8"),
                QString::fromUtf8("LAUREA \u00c8"), 0},
               {"txtQuali", fuori, "AB", "A", 0, 1},
           });
}

// The reported case: "-1000" pasted in the preparation expenses of a stored course is refused as
// the typed "-" is, and Salva stores no negative amount; "7e2" pasted keeps its "7" only.
TEST_F(VieTestoCorsiTest, APastedNegativeAmountIsRefusedAndNothingNegativeIsStored) {
  auto f = corsoMemorizzato();
  const QString prima = spesa("Param202");
  ASSERT_GT(prima.toDouble(), 0);
  auto* box = test::Controllo<QLineEdit>(*f, "txtParam202(0)");
  schedaSpese(*f);
  box->setFocus();
  box->selectAll();
  const QString mostrato = box->text();
  ui->expectMessage(ui::vbOK, "Carattere non numerico");
  Immetti(box, Via::CtrlV, "-1000");
  EXPECT_EQ(box->text(), mostrato);
  // Undo and redo walk back through what the rule let in only.
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box->text(), mostrato);
  test::Clicca(*f, "cmdSalva");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(spesa("Param202"), prima);

  box->setFocus();
  box->selectAll();
  ui->expectMessage(ui::vbOK, "Carattere non numerico");
  Immetti(box, Via::CtrlV, "7e2");
  EXPECT_EQ(box->text(), "7");
  test::Clicca(*f, "cmdSalva");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(spesa("Param202").toDouble(), 7);
  EXPECT_EQ(valore("SELECT count(*) FROM CorsiPropSpese WHERE Param202 < 0 OR Param221 < 0 OR Param75 < 0").toInt(), 0);
}

}  // namespace
}  // namespace test
