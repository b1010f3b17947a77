/*
 * Fixes the results of the shared text, value, key and form helpers on literal inputs, edge cases
 * above all. Pure helpers are called and compared directly. Those that can show a box, beep or
 * move the focus run under a ScriptedScope: the test queues the expected box with its answer,
 * calls the helper, then reads the recorded calls, so the queueing has to come first. Tables of
 * cases print their input on failure, which tells the rows apart.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "platform/ui/regola_tasti.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"
#include "shared/text_helpers.h"
#include "shared/value_helpers.h"
#include "support/scripted_scope.h"

TEST(TextHelpers, AlignmentAndWidths) {
  EXPECT_EQ(AllineaTesto("ab", 5, "dx"), "   ab");
  EXPECT_EQ(AllineaTesto("ab", 5, "sx"), "ab   ");
  // The side code is matched by exact case, and an unknown one gives an empty string rather than
  // the unpadded text.
  EXPECT_EQ(AllineaTesto("ab", 5, "DX"), "");
  EXPECT_EQ(AllineaTesto("abcdef", 3, "dx"), "abcdef");
  // The mark is a point only past the limit: 21 characters against 20 give ".", exactly 20 give a
  // space.
  EXPECT_EQ(SegnoTroncamento(QString(21, 'x'), 20), ".");
  EXPECT_EQ(SegnoTroncamento(QString(20, 'x'), 20), " ");
  EXPECT_EQ(RiempiSpazi(7, 3), "  7");
  EXPECT_EQ(RiempiSpazi(123, 3), "123");
  // A number wider than its field comes back whole, so a fixed-width line grows instead of losing
  // digits.
  EXPECT_EQ(RiempiSpazi(12345, 3), "12345");
  EXPECT_EQ(AllungaStringa("42", 5), "   42");
}

TEST(TextHelpers, QuotesSplittingAndCounting) {
  EXPECT_EQ(RaddoppiaApici(""), "");
  EXPECT_EQ(RaddoppiaApiciStr("D'Annunzio"), "D''Annunzio");
  EXPECT_EQ(RaddoppiaApici(QVariant("l'a'b")), "l''a''b");
  EXPECT_EQ(TestoDopoTrattino(QVariant("A      -   123")), "123");
  // Without a dash the first character is still dropped, so the result is not the whole text.
  EXPECT_EQ(TestoDopoTrattino(QVariant("abc")), "bc");
  EXPECT_EQ(TestoDopoTrattino(QVariant("")), "");
  EXPECT_EQ(TestoDopoTrattino(QVariant("abc-")), "");
  EXPECT_EQ(ContaOccorrenze("a.TX1 b.tx1", ".tx1", false), 2);
  EXPECT_EQ(ContaOccorrenze("a.TX1 b.tx1", ".tx1", true), 1);
  // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
  EXPECT_EQ(ContaOccorrenze("aaaa", "aa", true), 2);
  EXPECT_EQ(ContaOccorrenze("abc", "", true), 0);
  // Over the bytes of a reply, the count of its text, letters of the code page around included.
  const struct {
    QByteArray testo;
    QByteArray cercato;
    bool maiuscMinusc;
  } conte[] = {
      {"a.TX1 b.tx1 c.Tx1", ".tx1", false}, {"a.TX1 b.tx1", ".tx1", true}, {"aaaaa", "aa", true},
      {"\xE0.TX1\xDF.tx1\xFF", ".tx1", false}, {"eof EOF\x8A\x9A" "EoF", "EOF", false}, {"eof", "EOF", true},
      {"abc", "", false}, {"", "EOF", false}, {".tx", ".tx1", false},
  };
  // The byte count must agree with the count over the decoded text. In the table, "\x8A\x9A" and
  // "EoF" are separate literals because the hex escape would otherwise take in the E.
  for (const auto& c : conte)
    EXPECT_EQ(ContaOccorrenzeAnsi(c.testo, c.cercato, c.maiuscMinusc),
              ContaOccorrenze(txt::decode1252(c.testo), QString::fromLatin1(c.cercato), c.maiuscMinusc))
        << c.testo.toStdString();
  // A literal count as well, since the loop above would pass if both functions were wrong alike.
  EXPECT_EQ(ContaOccorrenzeAnsi("a.TX1 b.tx1 c.Tx1", ".tx1", false), 3);
  EXPECT_EQ(EstraiParte("001  Torino", "  ", 0), "001");
  EXPECT_EQ(EstraiParte("001  Torino", "  ", 1), "Torino");
  // Parts are numbered from 0, and an index past the last one gives an empty string.
  EXPECT_EQ(EstraiParte("001  Torino", "  ", 5), "");
  EXPECT_EQ(EstraiParte("", "  ", 0), "");
  EXPECT_EQ(SostituisciTesto("a#b#", "#", "SHARP"), "aSHARPbSHARP");
  // The scan goes left to right: the first two letters become "b" and the third, left alone,
  // stays.
  EXPECT_EQ(SostituisciTesto("aaa", "aa", "b"), "ba");
  EXPECT_EQ(SostituisciTesto("", "a", "b"), "");
  EXPECT_EQ(SoloCifre("011 / 12-34"), "0111234");
  // Only spaces are trimmed; a tab stays and shields what lies behind it.
  EXPECT_EQ(TrimSpazi(" \ta\t "), "\ta\t");
}

TEST(TextHelpers, UnisciPrefisso) {
  // Both parts are reduced to digits. The prefix is left out when the number already begins with
  // it, or when the joined length passes max: 4 + 10 digits exceed 13, while 3 + 7 just fit 10.
  struct Case { const char* prefix; const char* number; int max; const char* result; } cases[] = {
      {"011", "1234", 13, "0111234"},
      {"011", "0111234", 13, "0111234"},
      {"", "12 34", 13, "1234"},
      {"(011)", "123-4567", 10, "0111234567"},
      {"0114", "1234567890", 13, "1234567890"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnisciPrefisso(c.prefix, c.number, c.max), c.result) << c.number;
}

TEST(ValueHelpers, NonNull) {
  EXPECT_EQ(NonNull_Str(txt::nullValue()), "");
  EXPECT_EQ(NonNull_Str(QVariant()), "");
  EXPECT_EQ(NonNull_Str(QVariant(2.5)), "2,5");
  EXPECT_EQ(NonNull_Num(txt::nullValue()), 0);
  EXPECT_EQ(NonNull_Num(QVariant("12")), 12);
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  EXPECT_EQ(NonNull_Num(QVariant(2.5)), 2);
  EXPECT_EQ(NonNull_Num(QVariant(3.5)), 4);
  EXPECT_EQ(NonNull_Num(QVariant(70000)), 70000);

  test::ScriptedScope s;
  s->expectMessage(ui::vbOK, "ANOMALIA: parametro non numerico");
  EXPECT_EQ(NonNull_Num(QVariant("abc")), 0);
  EXPECT_EQ(s->calls().back().title, "NonNull_Num (debug)");
  EXPECT_EQ(s->calls().back().flags, ui::vbCritical);
}

TEST(ValueHelpers, ConvertiValore) {
  // Empty text becomes 0 for the numeric codes "DBL" and "I", but Null for "S", "B" and "D".
  EXPECT_EQ(ConvertiValore("", "DBL"), QVariant(0));
  EXPECT_EQ(ConvertiValore("", "I"), QVariant(0));
  EXPECT_TRUE(txt::isNull(ConvertiValore("", "S")));
  EXPECT_TRUE(txt::isNull(ConvertiValore("", "B")));
  EXPECT_TRUE(txt::isNull(ConvertiValore("", "D")));
  EXPECT_EQ(ConvertiValore("  x  ", "S"), QVariant("x"));
  // An unknown type code gives the Empty value, which is distinct from Null, and raises no error.
  EXPECT_TRUE(txt::isEmptyValue(ConvertiValore("5", "Z")));
  EXPECT_EQ(ConvertiValore("1.234,5", "DBL"), QVariant(1234.5));
  EXPECT_EQ(ConvertiValore("40000", "I"), QVariant(40000));
  EXPECT_EQ(ConvertiValore("255", "B"), QVariant(255));
  EXPECT_EQ(ConvertiValore("05/03/2024", "D"), QVariant(QDate(2024, 3, 5)));

  // Error 13 is for text that does not convert, such as a day the month lacks; 6 is for a number
  // outside the type's range, as 256 is for "B", whose 255 still passes.
  struct Bad { const char* text; const char* type; int error; } bad[] = {
      {"abc", "I", 13}, {"abc", "DBL", 13}, {"256", "B", 6}, {"31/02/2024", "D", 13}, {"1e20", "L", 6}};
  for (const Bad& b : bad) {
    try {
      ConvertiValore(b.text, b.type);
      // Reached only if nothing was thrown; without it a conversion that wrongly succeeds would
      // pass unnoticed.
      ADD_FAILURE() << b.text;
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.number(), b.error) << b.text;
    }
  }
}

TEST(KeyFilters, KeyNumerico) {
  test::ScriptedScope s;
  EXPECT_EQ(KeyNumerico('5'), '5');
  EXPECT_EQ(KeyNumerico(','), ',');
  EXPECT_EQ(KeyNumerico(8), 8);
  EXPECT_EQ(KeyNumerico('.'), ',');
  // Enter is swallowed without a beep or a box, as the empty call list below shows; '-' is refused
  // with both.
  EXPECT_EQ(KeyNumerico(13), 0);
  EXPECT_TRUE(s->calls().empty());
  s->expectMessage(ui::vbOK, "Carattere non numerico");
  EXPECT_EQ(KeyNumerico('-'), 0);
  EXPECT_EQ(s->callsOf("beep").size(), 1);
  EXPECT_EQ(s->calls().back().title, "Campo Numerico");
  EXPECT_EQ(s->calls().back().flags, ui::vbInformation);
}

TEST(KeyFilters, KeyInteroRefusesCommaAndPoint) {
  test::ScriptedScope s;
  for (int k : {int('0'), int('9'), 8}) EXPECT_EQ(KeyIntero(k), k);
  EXPECT_EQ(KeyIntero(13), 0);
  EXPECT_TRUE(s->calls().empty());
  for (char k : {',', '.', 'a'}) {
    s->expectMessage(ui::vbOK, "Carattere non numerico");
    EXPECT_EQ(KeyIntero(k), 0) << k;
  }
  EXPECT_EQ(s->callsOf("beep").size(), 3);
}

TEST(KeyFilters, KeyMaiuscoloOverTheCodePage) {
  // Capitals follow the code page, not a fixed offset: "ÿ" becomes "Ÿ", while "ß", with no capital
  // there, stays.
  struct Case { QString typed; QString kept; } cases[] = {
      {"a", "A"}, {QString::fromUtf8("è"), QString::fromUtf8("È")}, {QString::fromUtf8("ÿ"), QString::fromUtf8("Ÿ")},
      {"5", "5"}, {QString::fromUtf8("ß"), QString::fromUtf8("ß")}, {QString::fromUtf8("š"), QString::fromUtf8("Š")}};
  for (const Case& c : cases)
    EXPECT_EQ(TestoTasto(KeyMaiuscolo(ui::CodiceCarattere(c.typed[0]))), c.kept) << c.typed.toStdString();
  for (int k : {0, 8, 13}) EXPECT_EQ(KeyMaiuscolo(k), k);
  EXPECT_EQ(ui::CodiceCarattere(QString::fromUtf8("Ł")[0]), '?');
}

TEST(FormHelpers, ControllaCampoVuoto) {
  test::ScriptedScope s;
  QLineEdit box;
  box.setText("  ");
  // Spaces count as content here: the field is not trimmed before the check.
  EXPECT_TRUE(ControllaCampoVuoto(&box, "Indicare il nome"));
  box.setText("");
  s->expectMessage(ui::vbOK, "Indicare il nome");
  EXPECT_FALSE(ControllaCampoVuoto(&box, "Indicare il nome"));
  // The focus call is the last one recorded, so the box is shown before the focus moves.
  EXPECT_EQ(s->calls().back().kind, "focus");
  EXPECT_EQ(s->callsOf("message").size(), 1);
}
