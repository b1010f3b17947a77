// Every route by which the user brings text into the course window's boxes goes through the box's
// rule, on a stored course with the program's rules: the amounts, percentages and credits take
// what KeyNumerico takes and one decimal comma, the hours whole numbers, the name capitals; a cost
// box reads a pasted amount as the estimate reads amounts.
#include <QHash>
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

// A cost box reads a pasted amount as the estimate reads amounts (a copied cell, blanks around it, the
// thousands points of the amount as the window shows it) and shows it as typing it does, its points
// gone and nothing added; every other number box reads a number as typed; Salva stores what the box
// shows.
TEST_F(VieTestoCorsiTest, EveryRouteIntoABoxGoesThroughItsRule) {
  auto f = corsoMemorizzato();
  const QString arabo = QString::fromUtf8("\u0661");       // ARABIC-INDIC DIGIT ONE
  const QString largo = QString::fromUtf8("\uFF15");       // FULLWIDTH DIGIT FIVE
  const QString fuori = QString::fromUtf8("a\u0141b");     // a letter outside the code page
  const QString sillaba = QString::fromUtf8("\u00ad");     // a soft hyphen
  const Salvataggio salva{[&] { test::Clicca(*f, "cmdSalva"); },
                          [&](const char* casella) {
                            const QHash<QString, QString> colonne = {
                                {"txtParam202(0)", "Param202"}, {"txtParam221(0)", "Param221"},
                                {"txt71P(0)", "Param71P"},      {"txtNumOre221(0)", "NumOre221"},
                                {"txtNumCFU", "NumCFU"},        {"txtQuali", "DesQualif"}};
                            const QString colonna = colonne.value(casella);
                            return valore(QString("SELECT %1 FROM CorsiProp JOIN CorsiPropSpese USING (NumDoma, "
                                                  "GrupOpe, Operatore, SedeInteressata, Corso, Accorp) WHERE "
                                                  "NumDoma = 1 AND Corso = '0001'")
                                              .arg(colonna))
                                .toString();
                          }};
  ProvaVie(*f, *ui,
           {
               {"txtParam202(0)", "-1000", "1000", "", 1},
               {"txtParam202(0)", "7e2", "72", "", 1},
               {"txtParam202(0)", "1,5e3", "1,53", "", 1},
               // The amount as the window shows it: typed, the point is a comma and the second one
               // is refused; pasted, the point parts the thousands.
               {"txtParam202(0)", "1.234,50", "1,23450", "1234,50", 1, 0, "1234.5"},
               {"txtParam202(0)", "1.000", "1,000", "1000", 0, 0, "1000"},
               {"txtParam202(0)", "40.000,00", "40,00000", "40000,00", 1},  // above the ceiling Salva checks
               {"txtParam202(0)", "1.5", "1,5", "", 0},                      // a point that parts no thousands
               {"txtParam202(0)", "0.500", "0,500", "", 0},                  // nor one after a lone 0
               {"txtParam202(0)", "1234,50\n", std::nullopt, "1234,50", 0, 0, "1234.5"},  // a spreadsheet's cell
               {"txtParam202(0)", "1234,5\r\n", std::nullopt, "1234,5", 0, 0, "1234.5"},
               {"txtParam202(0)", " 1234,50 ", "1234,50", "1234,50", 2, 0, "1234.5"},
               {"txtParam202(0)", "\r\n 2.500 \r\n", std::nullopt, "2500", 0, 0, "2500"},
               {"txtParam202(0)", "1234,50\n\n7", std::nullopt, "", 0},
               {"txtParam202(0)", "12" + sillaba + "34", "1234", "", 0},
               {"txtParam202(0)", "12345678901", "1234567890", "", 0, 0, std::nullopt, Rifiuto::Lungo},  // no room for the whole number
               {"txtParam202(0)", "1\t2", std::nullopt, "", 0},
               {"txtParam202(0)", arabo, "", "", 1},
               {"txtParam202(0)", largo, "", "", 1},
               {"txtParam221(0)", "-50", "50", "", 1},
               {"txtParam221(0)", "12345678", "1234567", "", 0, 0, std::nullopt, Rifiuto::Lungo},  // no room for the whole number
               // "40000,00" has no room either; beside a decimal comma the point is a second one.
               {"txtParam221(0)", "40.000,00", "40,0000", "", 1, 0, std::nullopt, Rifiuto::Lungo, Rifiuto::Carattere},
               {"txtParam221(0)", "1.234,50", "1,23450", "1234,50", 1},  // above the ceiling Salva checks
               {"txtParam221(0)", "120,5\r\n", std::nullopt, "120,5", 0, 0, "120.5"},
               {"txtParam221(0)", " 120 ", "120", "120", 2, 0, "120"},
               // The percentages, the credits and the hours read a number as typed.
               {"txt71P(0)", "1,.5", "1,5", "", 1},
               {"txt71P(0)", "60\n", std::nullopt, "60", 0, 0, "60"},
               {"txt71P(0)", "60\r\n", std::nullopt, "60", 0, 0, "60"},
               {"txt71P(0)", " 60 ", "60", "60", 2, 0, "60"},
               {"txt71P(0)", "1.234,50", "1,2", "", 1},
               {"txt71P(0)", "40.000,00", "40,", "", 1},
               {"txt71P(0)", "6" + sillaba + "0", "60", "", 0},
               {"txt71P(0)", "1000", "100", "", 0, 0, std::nullopt, Rifiuto::Lungo},
               // Characters the box takes that do not fit are a number too long, decimals or not.
               {"txt71P(0)", "1234,5 ", "123", "", 1, 0, std::nullopt, Rifiuto::Lungo},
               {"txtNumOre221(0)", "12,5", "125", "", 1},
               {"txtNumOre221(0)", "40\n", std::nullopt, "40", 0, 0, "40"},
               {"txtNumOre221(0)", "40\r\n", std::nullopt, "40", 0, 0, "40"},
               {"txtNumOre221(0)", " 40 ", "40", "40", 2, 0, "40"},
               {"txtNumOre221(0)", "4" + sillaba + "0", "40", "", 0},
               {"txtNumOre221(0)", "123456", "12345", "", 0, 0, std::nullopt, Rifiuto::Lungo},
               {"txtNumCFU", "3-", "3", "", 1},
               {"txtNumCFU", "1234", "123", "", 0, 0, std::nullopt, Rifiuto::Lungo},
               {"txtNumCFU", "1234,5 ", "123", "", 1, 0, std::nullopt, Rifiuto::Lungo},
               {"txtNumCFU", "90\n", std::nullopt, "90", 0, 0, "90"},
               {"txtNumCFU", "90\r\n", std::nullopt, "90", 0, 0, "90"},
               {"txtNumCFU", " 90 ", "90", "90", 2, 0, "90"},
               {"txtNumCFU", "1.234,50", "1,2", "", 1},
               {"txtNumCFU", "40.000,00", "40,", "", 1},
               {"txtNumCFU", "9" + sillaba + "0", "90", "", 0},
               {"txtQuali", QString::fromUtf8("laurea \u00e8"), QString::fromUtf8("LAUREA \u00c8"),
                QString::fromUtf8("LAUREA \u00c8"), 0, 0, QString::fromUtf8("LAUREA \u00c8")},
               {"txtQuali", fuori, "AB", "", 0, 1},
               {"txtQuali", "CORSO\tX", std::nullopt, "", 0},
               {"txtQuali", "CORSO\nX", std::nullopt, "", 0},
               {"txtQuali", "CORSO\r\n", std::nullopt, "CORSO", 0, 0, "CORSO"},
               {"txtQuali", "corso\n", std::nullopt, "CORSO", 0, 0, "CORSO"},
               {"txtQuali", "ros" + sillaba + "si", "ROSSI", "", 0},
               {"txtQuali", QString(90, 'q'), QString(85, 'Q'), QString(85, 'Q'), 0},  // a text stops at its limit
               // Past the limit nothing is judged, as typing stops there.
               {"txtQuali", QString(85, 'q') + "\t", std::nullopt, QString(85, 'Q'), 0, 0, QString(85, 'Q')},
           },
           &salva);
}

// An amount pasted over the whole preparation expenses of a stored course that is no amount of the
// box (a sign, an exponent, a tab between two cells) is refused whole (no number cut into another):
// the box keeps its text and selection, "Carattere non numerico" shows once, and Salva stores the
// older amount. An input method's refused commit in place of the last character, or over a
// selection it showed its preedit on, leaves the amount as it was too.
TEST_F(VieTestoCorsiTest, APastedAmountIsTakenWholeOrRefusedAndSalvaStoresNoAmountCutShort) {
  auto f = corsoMemorizzato();
  const QString prima = spesa("Param202");
  ASSERT_GT(prima.toDouble(), 0);
  auto* box = test::Controllo<QLineEdit>(*f, "txtParam202(0)");
  schedaSpese(*f);
  const struct {
    const char* testo;
  } casi[] = {{"-1000"}, {"7e2"}, {"1,5e3"}, {"12\t5"}, {"1.2,5"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    box->setFocus();
    box->selectAll();
    const QString testo = box->text(), mostrato = Stato(box);
    const qsizetype beep = ui->callsOf("beep").size();
    ui->expectMessage(ui::vbOK, "Carattere non numerico");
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

// A text dropped on a cost box that shows its amount, or brought by the middle button that enters
// it, is the box's paste as entering it leaves it: it takes the place of the whole amount, read as
// the estimate reads amounts, or is refused whole with the box's message; the box then shows the
// amount as leaving it does, whole, and Salva stores the amount shown. The box's limit holds for the
// amount as the clerk brings it in, as typing it holds, its thousands points none of its
// characters; the points and decimals the box then shows never cut it.
TEST_F(VieTestoCorsiTest, EveryRouteOntoAShownAmountIsItsPasteAndSalvaStoresWhatItShows) {
  fx->corso(1, 2, "0001");
  SpeseCoerenti(*fx, 1, 2, "0001");
  // Ceilings and a year total with room for amounts as long as the boxes take.
  fx->esegui("UPDATE MassimaliPar SET ParA1 = 99999, ParB = 99999999, MaxOre = 9999");
  fx->esegui("UPDATE AzioneMassimali SET SpesaAnnMax = 99999999");
  fx->esegui("UPDATE CorsiPropSpese SET Param221 = 150, NumOre221 = 9999");
  apri();
  sede(2);
  auto f = finestraProgramma();
  schedaSpese(*f);
  auto* altra = test::Controllo<QLineEdit>(*f, "txtNumOre221(0)");
  const QHash<QString, QString> colonne = {
      {"txtParam202(0)", "Param202"}, {"txtParam221(0)", "Param221"}, {"txtParam75(0)", "Param75"}};
  const struct {
    const char* casella;
    QString testo;
    const char* mostrato;  // null for a text refused whole: the box and what Salva stores stay
    double salvato = 0;
    Rifiuto rifiuto = Rifiuto::Carattere;
  } casi[] = {
      {"txtParam202(0)", "5", "5,00", 5},
      {"txtParam202(0)", "1.234,50", "1.234,50", 1234.5},
      {"txtParam202(0)", "1234,5\r\n", "1.234,50", 1234.5},  // a spreadsheet's cell
      {"txtParam202(0)", "2,125", "2,13", 2.13},              // never more decimals than it shows
      {"txtParam202(0)", "-5", nullptr},
      {"txtParam202(0)", "1.5", nullptr},
      {"txtParam202(0)", "12345678901", nullptr, 0, Rifiuto::Lungo},
      // As long as the box takes (10 characters), shown whole with its points past that.
      {"txtParam202(0)", "123456,78", "123.456,78", 123456.78},
      {"txtParam221(0)", "120,5", "120,50", 120.5},
      {"txtParam221(0)", "12345678", nullptr, 0, Rifiuto::Lungo},
      // 7 characters as brought in: "1234,56" shows as "1.234,56", as when typed.
      {"txtParam221(0)", "999,99", "999,99", 999.99},
      {"txtParam221(0)", "1234,56", "1.234,56", 1234.56},
      {"txtParam221(0)", "1.000", "1.000,00", 1000},
      {"txtParam221(0)", "12345,67", nullptr, 0, Rifiuto::Lungo},
      {"txtParam75(0)", "35", "35,00", 35},
      {"txtParam75(0)", "3a", nullptr},
      {"txtParam75(0)", "999,5", "999,50", 999.5},
      {"txtParam75(0)", "1000", "1.000,00", 1000},
      {"txtParam75(0)", "-999", nullptr},
      // Last: preparation within a fifth of the year's total at the rate the rows above left.
      {"txtParam202(0)", "1234567,8", "1.234.567,80", 1234567.8},
      {"txtParam202(0)", "1.234.567", "1.234.567,00", 1234567},
  };
  for (const auto& c : casi) {
    for (Via via : {Via::Rilascio, Via::Centrale}) {
      if (!ViaDisponibile(via)) continue;
      SCOPED_TRACE(QString("%1 <- %2 %3").arg(c.casella, c.testo, NomeVia(via)).toStdString());
      auto* box = test::Controllo<QLineEdit>(*f, c.casella);
      altra->setFocus();
      const QString prima = box->text();
      const QString colonna = colonne.value(c.casella);
      const double memorizzato = spesa(colonna.toLatin1()).toDouble();
      const bool rifiutato = !c.mostrato;
      const QString mostrato = rifiutato ? prima : QString(c.mostrato);
      if (rifiutato)
        ui->expectMessage(ui::vbOK, c.rifiuto == Rifiuto::Lungo ? "Numero troppo lungo" : "Carattere non numerico");
      Immetti(box, via, c.testo);
      ASSERT_EQ(ui->pending(), 0);
      // Dropped, the box has not been entered: it shows the amount as it shows one it was left
      // with. The middle button enters it: it shows the amount as brought in, as typed (its points
      // gone), or one refused as entering the box shows it.
      const QString entrato = QString(rifiutato ? prima : c.testo.trimmed()).remove(QLatin1Char('.'));
      EXPECT_EQ(box->text(), via == Via::Rilascio ? mostrato : entrato);
      box->setFocus();
      altra->setFocus();
      EXPECT_EQ(box->text(), mostrato) << "after leaving the box";
      test::Clicca(*f, "cmdSalva");
      ASSERT_EQ(ui->pending(), 0);
      EXPECT_EQ(box->text(), mostrato);
      EXPECT_EQ(spesa(colonna.toLatin1()).toDouble(), rifiutato ? memorizzato : c.salvato);
    }
  }
}

// A cost box that shows no amount (a stored row without one) takes a dropped or middle-clicked
// amount as one that shows an amount does: shown whole, or refused.
TEST_F(VieTestoCorsiTest, EveryRouteOntoAnEmptyAmountShowsItWholeOrRefusesIt) {
  fx->corso(1, 2, "0001");
  fx->esegui("UPDATE CorsiPropSpese SET Param202 = NULL, Param221 = NULL, Param75 = NULL");
  apri();
  sede(2);
  const struct {
    const char* casella;
    const char* testo;
    const char* mostrato;  // null for a text refused whole
  } casi[] = {
      {"txtParam202(0)", "123.456,78", "123.456,78"},
      {"txtParam202(0)", "1234567,8", "1.234.567,80"},
      {"txtParam221(0)", "1234,5", "1.234,50"},
      {"txtParam221(0)", "12345,67", nullptr},
      {"txtParam75(0)", "999,99", "999,99"},
  };
  for (const auto& c : casi) {
    for (Via via : {Via::Rilascio, Via::Centrale}) {
      if (!ViaDisponibile(via)) continue;
      SCOPED_TRACE(QString("%1 <- %2 %3").arg(c.casella, c.testo, NomeVia(via)).toStdString());
      auto f = finestraProgramma();
      schedaSpese(*f);
      auto* box = test::Controllo<QLineEdit>(*f, c.casella);
      auto* altra = test::Controllo<QLineEdit>(*f, "txtNumOre221(0)");
      altra->setFocus();
      ASSERT_EQ(box->text(), "");
      if (!c.mostrato) ui->expectMessage(ui::vbOK, "Numero troppo lungo");
      Immetti(box, via, c.testo);
      ASSERT_EQ(ui->pending(), 0);
      const QString mostrato = c.mostrato ? QString(c.mostrato) : QString();
      const QString entrato = c.mostrato ? QString(c.testo).remove(QLatin1Char('.')) : QString();
      EXPECT_EQ(box->text(), via == Via::Rilascio ? mostrato : entrato);
      box->setFocus();
      altra->setFocus();
      EXPECT_EQ(box->text(), c.mostrato ? mostrato : QStringLiteral("0,00")) << "after leaving the box";
    }
  }
}

// A box's limit is its own: an amount the program shows longer than the box takes (a stored one,
// with its thousands points) leaves the user typing and pasting only as much as the box holds.
TEST_F(VieTestoCorsiTest, ALongerAmountShownLeavesTheBoxItsOwnLimit) {
  fx->corso(1, 2, "0001");
  fx->esegui("UPDATE CorsiPropSpese SET Param202 = 1234567.89, Param221 = 1234");
  apri();
  sede(2);
  auto f = finestraProgramma();
  schedaSpese(*f);
  const struct {
    const char* casella;
    const char* mostrato;  // as loaded, longer than the box's limit
    const char* battuto;
    const char* preso;      // typed over the whole text
    const char* incollato;  // one character longer than the box takes
  } casi[] = {
      {"txtParam202(0)", "1.234.567,89", "12345678901", "1234567890", "1.234.567.890,1"},
      {"txtParam221(0)", "1.234,00", "12345678", "1234567", "12.345,67"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.casella);
    auto* box = test::Controllo<QLineEdit>(*f, c.casella);
    EXPECT_EQ(box->text().toStdString(), c.mostrato);
    box->setFocus();
    box->selectAll();
    typeKeys(box, c.battuto);
    EXPECT_EQ(box->text().toStdString(), c.preso);
    box->selectAll();
    ui->expectMessage(ui::vbOK, "Numero troppo lungo");
    Immetti(box, Via::CtrlV, c.incollato);
    EXPECT_EQ(box->text().toStdString(), c.preso);
    EXPECT_EQ(ui->pending(), 0);
  }
}

// One Ctrl+Z takes back one paste, and a paste is apart from the typing before it, in the name and
// in a cost box whose paste the amount reading rewrites, as in a plain line box.
TEST_F(VieTestoCorsiTest, OneCtrlZTakesBackOnePaste) {
  auto f = corsoMemorizzato();
  schedaSpese(*f);
  const struct {
    const char* casella;
    const char* tenuto;
    const char* battuto;  // typed before the pastes
    const char* primo;
    const char* secondo;
    const char* annullato;  // after one Ctrl+Z
  } casi[] = {
      {"txtQuali", "100", "", "12", "34", "10012"},
      {"txtQuali", "100", "5", "12", "", "1005"},
      {"txtParam202(0)", "1000", "", "1", "2", "10001"},
      {"txtParam202(0)", "1000", "5", " 1 ", "", "10005"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(QString("%1 %2+%3+%4").arg(c.casella, c.battuto, c.primo, c.secondo).toStdString());
    auto* box = test::Controllo<QLineEdit>(*f, c.casella);
    box->setFocus();
    box->setText(c.tenuto);
    box->end(false);
    typeKeys(box, c.battuto);
    for (const char* incollato : {c.primo, c.secondo})
      if (*incollato) Immetti(box, Via::CtrlV, incollato);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text().toStdString(), c.annullato);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text().toStdString(), c.tenuto);
  }
  EXPECT_EQ(ui->pending(), 0);
}

}  // namespace
}  // namespace test
