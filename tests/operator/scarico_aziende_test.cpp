// The company download list: what may be listed, the request body built from the list, and the
// window's limits.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "operator/finestre/frm_scarico_aziende.h"
#include "operator/scarico_aziende.h"
#include "shared/pacchetto_testo.h"
#include "support/clic.h"
#include "support/scripted_scope.h"

namespace {

// Builds the expected items with VoceOperatore itself, so the tests do not depend on how a code is
// padded.
QStringList Voci(std::initializer_list<std::pair<const char*, int>> aziende) {
  QStringList out;
  for (const auto& [g, c] : aziende) out << VoceOperatore(g, QString::number(c));
  return out;
}

TEST(CorpoScarico, BuiltFromTheList) {
  struct Caso {
    QStringList voci;
    QString corpo;
    // singole counts the g/c pairs in the body, range the grda/da/a triples.
    int singole, range;
  };
  QStringList cinquemila;
  for (int c = 1; c <= 5000; ++c) cinquemila << VoceOperatore("A", QString::number(c));
  // Consecutive codes of one group are joined, and two are enough. In the first case A 1, 2, 3
  // become da=1&a=3, A 7 stays single and C 12, 13 form a second range, giving 1 and 2. Singles
  // come before ranges whatever their place in the list. A run never crosses groups: A 9 and B 10
  // remain two singles.
  const Caso casi[] = {
      {Voci({{"A", 1}, {"A", 2}, {"A", 3}, {"A", 7}, {"C", 12}, {"C", 13}}),
       "g=A&c=7&grda=A&da=1&a=3&grda=C&da=12&a=13", 1, 2},
      {Voci({{"A", 9}, {"B", 10}}), "g=A&c=9&g=B&c=10", 2, 0},
      {Voci({{"A", 9}, {"A", 10}}), "grda=A&da=9&a=10", 0, 1},  // sorted as text, 10 after 9
      {Voci({{"A", 5}}), "g=A&c=5", 1, 0},
      {Voci({{"A", 1}, {"A", 3}, {"A", 4}, {"A", 6}}), "g=A&c=1&g=A&c=6&grda=A&da=3&a=4", 2, 1},
      {Voci({{"Z", 99999}}), "g=Z&c=99999", 1, 0},
      {cinquemila, "grda=A&da=1&a=5000", 0, 1},
      {{}, "", 0, 0},
  };
  for (const Caso& c : casi) {
    const CorpoScarico corpo = ComponiCorpoScarico(c.voci);
    // Also true for the empty list, whose body is simply empty.
    EXPECT_TRUE(corpo.valida);
    EXPECT_EQ(corpo.corpo, c.corpo);
    EXPECT_EQ(corpo.singole, c.singole) << c.corpo.toStdString();
    EXPECT_EQ(corpo.range, c.range) << c.corpo.toStdString();
  }
}

TEST(CorpoScarico, ItemsThatAreNoCompanyAreRefused) {
  // Each item is listed after a good one, and a single bad item makes the whole body invalid. The
  // separators & and = matter most: "1&a=2" copied into the body would add a parameter of its own.
  for (const QString& voce : {QStringLiteral("A      -      "), QStringLiteral("A      - 1&a=2"),
                              QStringLiteral("&      -     1"), QStringLiteral("1      -     1"),
                              QStringLiteral("A-1"), QStringLiteral("A      - 123456")}) {
    EXPECT_FALSE(ComponiCorpoScarico({VoceOperatore("A", "1"), voce}).valida) << voce.toStdString();
  }
}

TEST(CorpoScarico, GroupsAndCodes) {
  struct Caso {
    const char* testo;
    // Empty when the text is no group or no code. No text in the table is both.
    std::optional<QString> gruppo, codice;
  };
  // A code loses blanks and leading zeros, so " 7 " and "007" both give "7", and it has at most
  // five digits. A group is one capital letter: "a" and "AB" are refused.
  const Caso casi[] = {
      {"A", "A", std::nullopt},   {" 7 ", std::nullopt, "7"}, {"007", std::nullopt, "7"},
      {"99999", std::nullopt, "99999"}, {"123456", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
      {"a", std::nullopt, std::nullopt}, {"1 2", std::nullopt, std::nullopt}, {"-1", std::nullopt, std::nullopt},
      {"&", std::nullopt, std::nullopt}, {"AB", std::nullopt, std::nullopt}, {"\xC3\x88", std::nullopt, std::nullopt},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(GruppoAzienda(QString::fromUtf8(c.testo)), c.gruppo) << c.testo;
    EXPECT_EQ(CodiceAzienda(QString::fromUtf8(c.testo)), c.codice) << c.testo;
  }
}

class FrmScaricoAziendeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Known starting values for the two globals, so a test can tell whether the window wrote to
    // them or left them alone.
    gSceltaAggiornamento = QStringLiteral("aggiornamento");
    gParametriScarico = QStringLiteral("vecchio");
  }
  FrmScaricoAziende& f() { return FrmScaricoAziende::Istanza(); }
  QLineEdit* casella(const char* nome) { return f().findChild<QLineEdit*>(nome); }
  // What the bar shows: the number of items.
  QString barra() {
    const auto* b = f().findChild<QProgressBar*>("PrgBar");
    // A bar with its text hidden yields an empty string, which no expected count equals.
    return b->isTextVisible() ? b->text() : QString();
  }
  void singola(const QString& g, const QString& c) {
    casella("TxtGrup")->setText(g);
    casella("TxtOper")->setText(c);
    test::Clicca(f(), "CmdIns");
  }
  void range(const QString& g, const QString& da, const QString& a) {
    // Cleared before the range boxes are filled. A change of the single line empties the range
    // line, so clearing it last would wipe the values just set.
    casella("TxtGrup")->clear();
    casella("TxtGr1")->setText(g);
    casella("Txtda1")->setText(da);
    casella("Txta1")->setText(a);
    test::Clicca(f(), "CmdIns");
  }
  test::ScriptedScope ui;
};

TEST_F(FrmScaricoAziendeTest, SinglesAndRangesMakeOneSortedList) {
  singola("A", "5");
  singola("A", "5");
  singola("A", "  2");
  range("A", "1", "3");
  range("B", "3", "1");  // first above last: nothing
  range("B", "", "4");   // incomplete: nothing, no message
  // A 5 was entered twice and A 2 came both alone and within 1 to 3, yet each is listed once. The
  // two refused ranges of B add nothing.
  EXPECT_EQ(f().voci(), Voci({{"A", 1}, {"A", 2}, {"A", 3}, {"A", 5}}));
  EXPECT_EQ(barra(), "4");
  EXPECT_TRUE(casella("TxtGrup")->text().isEmpty());
  EXPECT_EQ(casella("Txtda1")->text(), "");
  EXPECT_EQ(casella("Txta1")->text(), "4");  // the incomplete line keeps its text
  EXPECT_TRUE(ui->messages().isEmpty());

  // A change of the single line empties the range line; a click on an item fills the single line.
  casella("TxtGrup")->setText("C");
  EXPECT_EQ(casella("Txta1")->text(), "");
  auto* lista = f().findChild<QListWidget*>("LstElenco");
  // Shown first so that the list is laid out and the click below lands on the item's rectangle.
  f().show();
  // Index 3 is A 5, the last of the four items.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(3)).center());
  EXPECT_EQ(casella("TxtGrup")->text(), "A");
  // The box receives the code with the padding it has in the list. Blanks are accepted on entry,
  // so it can be inserted again as it stands.
  EXPECT_EQ(casella("TxtOper")->text(), "    5");

  // Typing in the range line empties the single line; groups are typed in capitals.
  QTest::keyClicks(casella("TxtGr1"), "b");
  EXPECT_EQ(casella("TxtGr1")->text(), "B");
  EXPECT_TRUE(casella("TxtGrup")->text().isEmpty());
  EXPECT_TRUE(casella("TxtOper")->text().isEmpty());
  QTest::keyClicks(casella("Txtda1"), "8");
  QTest::keyClicks(casella("Txta1"), "9");
  // Return in the last box inserts the range, as the button does.
  QTest::keyClick(casella("Txta1"), Qt::Key_Return);
  EXPECT_EQ(f().voci().mid(4), Voci({{"B", 8}, {"B", 9}}));

  lista->clearSelection();
  // The list is now A 1, 2, 3, 5 and B 8, 9. Leaving out index 3 keeps A 5 alone.
  for (int i : {0, 1, 2, 4, 5}) lista->item(i)->setSelected(true);
  test::Clicca(f(), "CmdCanc");
  EXPECT_EQ(f().voci(), Voci({{"A", 5}}));
  EXPECT_EQ(barra(), "1");
  EXPECT_TRUE(casella("TxtGrup")->text().isEmpty());
}

TEST_F(FrmScaricoAziendeTest, OnlyALetterAndFiveDigitsAreListed) {
  struct Caso {
    const char* gruppo;
    const char* codice;
  };
  for (const Caso& c : {Caso{"A", ""}, Caso{"A", "1&a=2"}, Caso{"1", "1"}, Caso{"%", "7"}, Caso{"A", "12 3"}}) {
    // The message must be announced before the click that causes it, and part of its text is
    // enough.
    ui->expectMessage(ui::vbOK, "codice operatore numerico di massimo 5 cifre");
    singola(c.gruppo, c.codice);
  }
  ui->expectMessage(ui::vbOK, "intervallo di codici operatore numerici");
  range("A", "1", "x");
  EXPECT_TRUE(f().voci().isEmpty());
  EXPECT_EQ(ui->calls().back().flags, ui::vbExclamation);
  singola("A", "007");
  // The refused entries left nothing behind, and "007" is listed as 7.
  EXPECT_EQ(f().voci(), Voci({{"A", 7}}));
}

TEST_F(FrmScaricoAziendeTest, TheListHoldsAtMostFiveThousand) {
  // Leaves exactly ten free places below the limit of 5000.
  range("A", "1", "4990");
  ui->expectMessage(ui::vbOK, "E' stato raggiunto il limite massimo di aziende scaricabili da Internet");
  // 4990 + 11 is 5001, so the range is refused. The next one, with 10, fills the list to the last
  // place.
  range("B", "1", "11");
  range("B", "1", "10");
  EXPECT_EQ(barra(), "5000");
  ui->expectMessage(ui::vbOK, "limite massimo");
  singola("A", "1");  // even one already listed
  EXPECT_EQ(ui->calls().back().title, "Attenzione");
  EXPECT_EQ(casella("TxtGrup")->text(), "A");  // the boxes keep their text
  // A full list can still be composed, since the limits on the request count its entries and not
  // the companies: here there are two ranges.
  EXPECT_TRUE(f().ComponiParametriScarico());
  EXPECT_EQ(gParametriScarico, "grda=A&da=1&a=4990&grda=B&da=1&a=10");
}

TEST_F(FrmScaricoAziendeTest, TooManyEntriesAreRefusedAndTheListKept) {
  // 51 runs of two codes, and 101 companies alone besides: the ranges are reported first.
  for (int i = 0; i < 51; ++i) range("A", QString::number(i * 10 + 1), QString::number(i * 10 + 2));
  // Even codes from 0 to 200 have no neighbours, so none of the 101 joins into a range.
  for (int i = 0; i < 101; ++i) singola("B", QString::number(i * 2));
  ui->expectMessage(ui::vbOK, "Il numero di range indicati è superiore a 50");
  test::Clicca(f(), "CmdOk");
  // A refused confirmation must leave both globals as they were, so that no half-checked request
  // is picked up.
  EXPECT_EQ(gSceltaAggiornamento, "aggiornamento");
  EXPECT_EQ(gParametriScarico, "vecchio");
  // 51 runs of two codes and 101 singles: 102 + 101 = 203.
  EXPECT_EQ(f().voci().size(), 203);

  auto* lista = f().findChild<QListWidget*>("LstElenco");
  lista->clearSelection();
  // Items 0 and 1 are A 1 and A 2, the whole first run. Removing just one of them would turn the
  // other into a single.
  for (int i = 0; i < 2; ++i) lista->item(i)->setSelected(true);  // one run less: 50 ranges
  test::Clicca(f(), "CmdCanc");
  ui->expectMessage(ui::vbOK, "Il numero di aziende singole indicato è superiore a 100, impossibile continuare.");
  test::Clicca(f(), "CmdOk");
  EXPECT_EQ(gSceltaAggiornamento, "aggiornamento");

  lista->clearSelection();
  // The last item is B 200. Without it the request has exactly 100 singles and 50 ranges, both
  // still allowed.
  lista->item(lista->count() - 1)->setSelected(true);  // 100 singles, 50 ranges: accepted
  test::Clicca(f(), "CmdCanc");
  test::Clicca(f(), "CmdOk");
  EXPECT_EQ(gSceltaAggiornamento, "aziende");
  EXPECT_TRUE(gParametriScarico.startsWith("g=B&c=0&g=B&c=2&"));
  // The last run is built with i = 50, hence 501 and 502. Ranges follow the singles in the body.
  EXPECT_TRUE(gParametriScarico.endsWith("&grda=A&da=501&a=502"));
}

TEST_F(FrmScaricoAziendeTest, ConfirmKeepsTheWindowCancelUnloadsIt) {
  test::Clicca(f(), "CmdOk");  // an empty list: nothing happens
  EXPECT_EQ(gSceltaAggiornamento, "aggiornamento");
  singola("C", "12");
  // The callback is registered before Mostra, which opens the window as a modal dialog. The click
  // inside it is what lets the call return.
  ui->expectModal("FrmScaricoAziende", [](QDialog& d) { test::Clicca(d, "CmdOk"); });
  EXPECT_EQ(FrmScaricoAziende::Mostra(), SceltaAggiornamento::Aziende);
  EXPECT_EQ(gSceltaAggiornamento, "aziende");
  EXPECT_EQ(gParametriScarico, "g=C&c=12");
  // Must hold before f() is used again: Istanza loads a window if there is none, and the checks
  // below would then look at a new, empty list.
  ASSERT_TRUE(FrmScaricoAziende::Caricata());
  EXPECT_EQ(f().voci(), Voci({{"C", 12}}));
  EXPECT_EQ(f().parametriScarico(), "g=C&c=12");

  ui->expectModal("FrmScaricoAziende", [](QDialog& d) { test::Clicca(d, "CmdEsci"); });
  EXPECT_EQ(FrmScaricoAziende::Mostra(), SceltaAggiornamento::Annulla);
  EXPECT_EQ(gSceltaAggiornamento, "annulla");
  // Checked before the next call of f(), which would load the window again.
  EXPECT_FALSE(FrmScaricoAziende::Caricata());
  EXPECT_TRUE(f().voci().isEmpty());  // loaded again: an empty list
  EXPECT_EQ(barra(), "0");
}

}  // namespace
