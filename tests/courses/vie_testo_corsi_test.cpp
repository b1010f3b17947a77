// Every route by which the user brings text into the course window's boxes goes through the box's
// rule, on a stored course with the program's rules: the amounts, percentages and credits take
// what KeyNumerico takes and one decimal comma, the hours whole numbers, the name capitals.
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "corsi_fixture.h"
#include "controls/typing.h"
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
               {"txtParam202(0)", "7e2", "72", "", 1},
               {"txtParam202(0)", "1,5e3", "1,53", "", 1},
               {"txtParam202(0)", "1.234,50", "1,23450", "", 0, 1},  // a second decimal comma
               {"txtParam202(0)", "1.000", "1,000", "1,000", 0},
               {"txtParam202(0)", "1\t2", std::nullopt, "", 0},
               {"txtParam202(0)", arabo, "", "", 1},
               {"txtParam202(0)", largo, "", "", 1},
               {"txtParam221(0)", "-50", "50", "", 1},
               {"txtParam221(0)", "12345678", "1234567", "", 0},  // no room for the whole number
               {"txt71P(0)", "1,.5", "1,5", "", 0, 1},
               {"txtNumOre221(0)", "12,5", "125", "", 1},
               {"txtNumCFU", "3-", "3", "", 1},
               {"txtNumCFU", "1234", "123", "", 0},
               {"txtQuali", QString::fromUtf8("laurea \u00e8"), QString::fromUtf8("LAUREA \u00c8"),
                QString::fromUtf8("LAUREA \u00c8"), 0},
               {"txtQuali", fuori, "AB", "", 0, 1},
               {"txtQuali", "CORSO\tX", std::nullopt, "", 0},
               {"txtQuali", "CORSO\nX", std::nullopt, "", 0},
               {"txtQuali", "CORSO\r\n", std::nullopt, "", 0},
               {"txtQuali", QString(90, 'q'), QString(85, 'Q'), QString(85, 'Q'), 0},  // a text stops at its limit
           });
}

// The reported cases: an amount pasted over the whole preparation expenses of a stored course, as
// copied from a spreadsheet or typed with an exponent, is refused whole (no number cut into another):
// the box keeps its text and selection, the refusal shows once, and Salva stores the older amount.
// An input method's refused commit in place of the last character, or over a selection it showed
// its preedit on, leaves the amount as it was too.
TEST_F(VieTestoCorsiTest, APastedAmountIsTakenWholeOrRefusedAndSalvaStoresNoAmountCutShort) {
  auto f = corsoMemorizzato();
  const QString prima = spesa("Param202");
  ASSERT_GT(prima.toDouble(), 0);
  auto* box = test::Controllo<QLineEdit>(*f, "txtParam202(0)");
  schedaSpese(*f);
  const struct {
    const char* testo;
    bool messaggio;  // "Carattere non numerico", else the beep of a second decimal comma
  } casi[] = {{"-1000", true}, {"1.234,50", false}, {"7e2", true}, {"1,5e3", true}, {"12\t5", false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    box->setFocus();
    box->selectAll();
    const QString testo = box->text(), mostrato = Stato(box);
    const qsizetype beep = ui->callsOf("beep").size();
    if (c.messaggio) ui->expectMessage(ui::vbOK, "Carattere non numerico");
    Immetti(box, Via::CtrlV, c.testo);
    EXPECT_EQ(Stato(box), mostrato);
    EXPECT_EQ(ui->callsOf("beep").size() - beep, 1);
    // Undo and redo walk back through what the rule let in only.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box->text(), testo);
    test::Clicca(*f, "cmdSalva");
    ASSERT_EQ(ui->pending(), 0);
    EXPECT_EQ(spesa("Param202"), prima);
  }

  box->setFocus();
  box->selectAll();
  typeKeys(box, "12,5");
  ui->expectMessage(ui::vbOK, "Carattere non numerico");
  commitText(box, "x", 1);
  EXPECT_EQ(Stato(box), "12,5|");
  box->selectAll();
  ui->expectMessage(ui::vbOK, "Carattere non numerico");
  composeText(box, "x");
  EXPECT_EQ(Stato(box), "[12,5|]");
  test::Clicca(*f, "cmdSalva");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(spesa("Param202").toDouble(), 12.5);
  EXPECT_EQ(valore("SELECT count(*) FROM CorsiPropSpese WHERE Param202 < 0 OR Param221 < 0 OR Param75 < 0").toInt(), 0);
}

}  // namespace
}  // namespace test
