/*
 * Checks how text gets in and out of files and onto the screen: code page 1252, line ends, mark
 * counting, paths whatever their case, Italian numbers and dates, rounding, and null or empty
 * values. Fast or piecewise code is held against a plainer reference, as LineReader against
 * splitRawLines and countMarks against ContaUnoAUno. The rest compares tables of input with fixed
 * results, using a temporary home where files are needed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <iomanip>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/italian.h"
#include "platform/text/line_io.h"
#include "platform/text/marks.h"
#include "platform/text/path_resolver.h"
#include "platform/text/rounding.h"
#include "platform/text/variant.h"
#include "support/temp_home.h"

using namespace txt;

TEST(Cp1252, EveryByteRoundTripsAndTheHighRangeMapsRight) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = decode1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(encode1252(text), all);
  EXPECT_EQ(text[0x80], QChar(0x20AC));
  EXPECT_EQ(text[0x81], QChar(0x0081));  // undefined bytes: best fit
  EXPECT_EQ(text[0x9D], QChar(0x009D));
  EXPECT_EQ(text[0x9F], QChar(0x0178));
  EXPECT_EQ(text[0xE0], QChar(0x00E0));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The emoji takes two QChars in the string but becomes a single question mark, so the encoder
  // has to consume a surrogate pair as one character. The euro sign is in the code page and
  // becomes byte 0x80.
  EXPECT_EQ(encode1252(QString::fromUtf8("aŁ€😀b")), QByteArray("a?\x80?b"));
  // UTF-8 bytes read as 1252 give their 1252 characters, no failure.
  EXPECT_EQ(decode1252(QByteArray("\xC3\xA0")), QString::fromUtf8("Ã\u00A0"));
}

TEST(LineIo, LinesEndAtCrLfLoneCrOrLoneLf) {
  // Only CR followed by LF is one end: in "a\n\r" the LF ends "a" and the CR ends an empty line. A
  // final end adds no further line, and empty input has none.
  struct Case { QByteArray bytes; QList<QByteArray> lines; } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"abc", {"abc"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"a\n\r", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitRawLines(c.bytes), c.lines) << c.bytes.toStdString();
}

// The reader takes the file a piece at a time: a line end split between two pieces is one end.
TEST(LineIo, TheReaderFindsTheSameLinesWhereverAPieceEnds) {
  test::TempHome home;
  const qsizetype piece = LineReader::kPiece;
  for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n"), QByteArray("\n\r")}) {
    // The end starts at offset `at`. With piece - 1, the CR is the last byte of the first piece
    // and the LF the first of the second; a reader that forgot the CR would report an extra empty
    // line. The other offsets put the end wholly on one side of the edge or the other.
    for (qsizetype at : {piece - 2, piece - 1, piece, piece + 1}) {
      const QByteArray bytes = QByteArray(at, 'x') + end + "y" + end + QByteArray(piece, 'z') + end;
      home.write("lines.txt", bytes);
      LineReader r(home.file("lines.txt"));
      QList<QByteArray> lines;
      QByteArray line;
      while (r.readRawLine(line)) lines << line;
      EXPECT_EQ(lines, splitRawLines(bytes)) << end.toHex().toStdString() << " at " << at;
    }
  }
}

TEST(LineIo, WriterWritesCrLfIn1252AndReaderReadsItBack) {
  test::TempHome home;
  const QString path = home.file("out.txt");
  ASSERT_TRUE(writeLines(path, {QString::fromUtf8("città"), "", "€"}));
  EXPECT_EQ(home.read("out.txt"), QByteArray("citt\xE0\r\n\r\n\x80\r\n"));
  EXPECT_EQ(readLines(path), (QStringList{QString::fromUtf8("città"), "", "€"}));

  // Starts true, so the check below passes only if readLines itself sets it to false.
  bool ok = true;
  EXPECT_TRUE(readLines(home.file("missing.txt"), &ok).isEmpty());
  EXPECT_FALSE(ok);
  EXPECT_FALSE(writeLines(home.file("nofolder/out.txt"), {"x"}));
}

// A file that opens but whose reading fails (here at its first byte) ends no read as if it were
// empty: the reader throws error 75 with the file's name, and readLines says it failed.
TEST(LineIo, AReadThatFailsIsAnErrorNamingTheFile) {
  // On Linux a process can open its own memory as a file, but reading at offset 0 fails because
  // nothing is mapped at address 0. That gives a file that is open and yet unreadable.
  const QString illeggibile = QStringLiteral("/proc/self/mem");
  LineReader r(illeggibile);
  if (!r.isOpen()) GTEST_SKIP() << "no " << illeggibile.toStdString() << " to open here";
  QByteArrayView riga;
  try {
    r.readRawLine(riga);
    FAIL() << "read as empty";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description(), "Errore di accesso al percorso/file: " + illeggibile);
  }
  bool ok = true;
  EXPECT_TRUE(readLines(illeggibile, &ok).isEmpty());
  EXPECT_FALSE(ok);
}

namespace {

// The count the marks stand for, one place after the other.
int ContaUnoAUno(QByteArrayView dati, const Mark& segno) {
  // Folds ASCII capitals only, 'E' (0x45) to 'e' (0x65). Bytes above 0x7F compare exactly, so a
  // mark "\xC9" doesn't match "\xE9" even when case is ignored.
  const auto piccola = [&](char c) { return !segno.matchCase && c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; };
  int conta = 0;
  // Stops once `enough` occurrences are counted, so the result never exceeds it. An empty mark, or
  // one longer than the data, counts 0.
  for (qsizetype i = 0; conta < segno.enough && i + segno.text.size() <= dati.size() && !segno.text.isEmpty();) {
    qsizetype k = 0;
    while (k < segno.text.size() && piccola(dati[i + k]) == piccola(segno.text[k])) ++k;
    if (k == segno.text.size()) {
      ++conta;
      // Jumps past the whole occurrence, so matches don't overlap: "ERRORERRORE" holds ERRORE at 0
      // and at 5, but counts once.
      i += k;
    } else {
      ++i;
    }
  }
  return conta;
}

}  // namespace

// Marks on either side of every block edge, at the very end, overlapping one another and in mixed
// case, counted together as each alone, with and without a count that is enough.
TEST(Marks, SeveralMarksInOnePassCountAsEachAlone) {
  QByteArray dati;
  for (int i = 0; i < 300; ++i) {
    // The changing runs of 'E' and 'x' shift the marks from round to round, and the 'E's also give
    // false starts right before ERRORE.
    dati += QByteArray(i % 23, 'E') + "ERRORE" + QByteArray(i % 5, 'x') + (i % 3 ? ".Tx1" : ".tx1");
    dati += i % 7 ? "eOf" : "EOFEOF";
    // The literal is split because a hex escape takes in every hex digit after it: without the
    // break, the 'E' of ERRORE would join \xE9.
    if (i % 11 == 0) dati += "Errore\xC9\xE9" "ERRORERRORE";
  }
  const std::vector<std::vector<Mark>> casi = {
      {{"ERRORE"}, {".tx1", false}},
      {{"ERRORE", true, 1}, {".tx1", false, 5}},
      {{"Errore"}, {"EOF", false, 1}, {"EOF", false}, {"E", false}, {"\xC9", false}},
      {{"RORE"}, {"TX1"}, {"x.t", false, 17}, {"", false}},
      {{QByteArrayView(dati).last(5)}, {QByteArrayView(dati)}, {"zzz"}},
  };
  // Cutting the start moves the data against the 16-byte steps. Once a byte is cut, the mark made
  // of the whole data is longer than the view and has to count 0.
  for (qsizetype taglio : {qsizetype(0), qsizetype(1), qsizetype(15), qsizetype(16), qsizetype(17)}) {
    const QByteArrayView vista = QByteArrayView(dati).sliced(taglio);
    for (const std::vector<Mark>& segni : casi) {
      // No count can be -1, so a mark that countMarks leaves unwritten shows up as a mismatch.
      std::vector<int> conte(segni.size(), -1);
      countMarks(vista, segni, conte);
      for (size_t i = 0; i < segni.size(); ++i) {
        SCOPED_TRACE(segni[i].text.toByteArray().left(20).toStdString() + " from " + std::to_string(taglio));
        EXPECT_EQ(conte[i], ContaUnoAUno(vista, segni[i]));
        EXPECT_EQ(countMark(vista, segni[i]), conte[i]);
      }
    }
  }
  // A mark one occurrence settles, at the end only, at the start only, at neither.
  for (const QByteArray& dove : {QByteArray(5000, 'x') + "EOF\r\n", "EOF" + QByteArray(5000, 'x'),
                                 QByteArray(5000, 'x') + "EO", QByteArray("EOF")}) {
    const Mark segni[] = {{"EOF", true, 1}, {"x", true, 3}};
    int conte[2];
    countMarks(dove, segni, conte);
    EXPECT_EQ(conte[0], ContaUnoAUno(dove, segni[0])) << dove.right(8).toStdString();
    EXPECT_EQ(conte[1], ContaUnoAUno(dove, segni[1]));
  }
  EXPECT_EQ(countMark(dati, {"eof", false}), ContaUnoAUno(dati, {"EOF", false}));
  // Each of the 300 rounds adds an ERRORE, and the 28 rounds divisible by 11 add at least one
  // more.
  EXPECT_GT(countMark(dati, {"ERRORE"}), 300);
  EXPECT_EQ(countMark("", {"EOF"}), 0);
}

TEST(PathResolver, ExactFirstThenCaseInsensitiveFolderByFolder) {
  test::TempHome home;
  home.write("Dati/Oper.TX1", "x");
  home.write("VESTRAMIL.INI", "x");
  const QString base = home.path();
  EXPECT_EQ(resolvePath(base + "/dati/oper.tx1"), base + "/Dati/Oper.TX1");
  EXPECT_EQ(resolvePath(base, "DATI/OPER.tx1"), base + "/Dati/Oper.TX1");
  EXPECT_EQ(resolvePath(base + "/VESTRAMIL.ini"), base + "/VESTRAMIL.INI");
  EXPECT_EQ(resolvePath(base + "/Dati"), base + "/Dati");
  EXPECT_EQ(resolvePath(base + "/nessuno.txt"), QString());
  EXPECT_EQ(resolvePath(base + "/nocartella/oper.tx1"), QString());

  // Two variants: the exact spelling wins.
  home.write("dati/x", "y");
  // Before dati/x was written, the same spelling led to Dati. Now both folders exist, and the
  // search ignoring case must not pick the other one.
  EXPECT_EQ(resolvePath(base + "/dati"), base + "/dati");
}

TEST(PathResolver, SpellingToCreateKeepsAnExistingVariant) {
  test::TempHome home;
  home.write("CAR/Vecchio.txt", "x");
  const QString base = home.path();
  // Existing parts take their spelling on disk, while a new part stays as given: "car" becomes
  // "CAR", but "Nuovo.txt" and the absent "BAD" are unchanged.
  EXPECT_EQ(spellingToCreate(base + "/car/vecchio.TXT"), base + "/CAR/Vecchio.txt");
  EXPECT_EQ(spellingToCreate(base + "/car/Nuovo.txt"), base + "/CAR/Nuovo.txt");
  EXPECT_EQ(spellingToCreate(base + "/BAD/Nuovo.txt"), base + "/BAD/Nuovo.txt");
}

TEST(Italian, NumbersParseWithDecimalCommaAndThousandsPoint) {
  struct Case { const char* text; bool ok; double value; } cases[] = {
      {"12", true, 12}, {" 1.234,5 ", true, 1234.5}, {"-0,25", true, -0.25}, {",5", true, 0.5},
      {"1E3", true, 1000}, {"+7", true, 7}, {"", false, 0}, {"abc", false, 0}, {"1,2,3", false, 0},
      {"12a", false, 0}, {"-", false, 0}, {".", false, 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(parseNumber(c.text, v), c.ok) << c.text;
    if (c.ok) { EXPECT_DOUBLE_EQ(v, c.value) << c.text; }
  }
}

TEST(Italian, NumbersAndDatesFormatItalian) {
  EXPECT_EQ(numberText(1234.5), "1234,5");
  EXPECT_EQ(numberText(-0.25), "-0,25");
  EXPECT_EQ(numberText(7), "7");
  // The sum is 0.30000000000000004 as a double, so the text must drop the digits beyond its real
  // precision.
  EXPECT_EQ(numberText(0.1 + 0.2), "0,3");
  EXPECT_EQ(formatNumber(1234567.891, 2), "1.234.567,89");
  EXPECT_EQ(formatNumber(1234.5, 2, false), "1234,50");
  EXPECT_EQ(formatNumber(0.125, 2), "0,13");
  // The double nearest 2.675 lies just below it. Rounding the binary value would give -2,67, so it
  // has to go by the decimal value.
  EXPECT_EQ(formatNumber(-2.675, 2), "-2,68");
  // A negative amount that rounds to zero loses its minus sign.
  EXPECT_EQ(formatNumber(-0.001, 2), "0,00");
  EXPECT_EQ(formatNumber(40437866.495, 2, false), "40437866,50");
  EXPECT_EQ(formatDate(QDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(parseDate("05/03/2024"), QDate(2024, 3, 5));
  EXPECT_EQ(parseDate("5-3-24"), QDate(2024, 3, 5));
  // Two-digit years fall in either century: 24 above gives 2024, 95 here 1995.
  EXPECT_EQ(parseDate("1/1/95"), QDate(1995, 1, 1));
  EXPECT_FALSE(parseDate("31/02/2024").isValid());
  EXPECT_FALSE(parseDate("2024-03-05").isValid());
}

TEST(Rounding, HalfAwayAndHalfEven) {
  // Halves are judged on the decimal value: 1.005 is stored slightly below the half, yet goes to
  // 1.01 away from zero and to 1.00 half-even. 2.675 gives 2.68 both ways, as 8 is even.
  struct Case { double v; int d; double away; double even; } cases[] = {
      {2.5, 0, 3, 2}, {3.5, 0, 4, 4}, {-2.5, 0, -3, -2}, {1.005, 2, 1.01, 1.0},
      {2.675, 2, 2.68, 2.68}, {0.125, 2, 0.13, 0.12}, {1.4999, 0, 1, 1},
      // Amounts of ten million and more round on their decimal value too.
      {40437866.495, 2, 40437866.50, 40437866.50}, {-40437866.495, 2, -40437866.50, -40437866.50},
      {12345678.125, 2, 12345678.13, 12345678.12}, {98765432.105, 2, 98765432.11, 98765432.10},
      {123456789012.345, 2, 123456789012.35, 123456789012.34}, {2500000000.5, 0, 2500000001, 2500000000},
      {10000000.004, 2, 10000000.00, 10000000.00}, {0.0049, 2, 0, 0}, {-0.005, 2, -0.01, 0},
      {1e300, 2, 1e300, 1e300},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(roundHalfAway(c.v, c.d), c.away) << std::setprecision(17) << c.v;
    EXPECT_DOUBLE_EQ(roundHalfEven(c.v, c.d), c.even) << std::setprecision(17) << c.v;
  }
  // Every half cent from 1 to a hundred billion, read from its decimal text, rounds away from zero.
  for (long long unita = 1; unita <= 100000000000LL; unita *= 10)
    for (long long k = 0; k < 2000; ++k) {
      // Works in whole cents and appends a 5 for the half cent. With unita 1 and k 1 this is 8019,
      // the text "80.195", and the expected result is 8020 cents, "80,20". The largest values have
      // 15 significant digits, which a double still keeps.
      const long long centesimi = unita * 100 + k * 7919;
      const QString testo = QString::number(centesimi / 100) + '.' + QString::number(centesimi % 100).rightJustified(2, '0') + '5';
      const double v = testo.toDouble();
      ASSERT_EQ(formatNumber(v, 2, false), QString::number((centesimi + 1) / 100) + ',' +
                                               QString::number((centesimi + 1) % 100).rightJustified(2, '0'))
          << testo.toStdString();
    }
  EXPECT_EQ(toWhole(40000.5), 40000);  // no 16-bit limit
  try {
    // 3e10 is past the 32-bit range, so it must raise error 6 rather than wrap round.
    toWhole(3e10);
    FAIL();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST(Variant, NullEmptyAndText) {
  EXPECT_TRUE(isNull(nullValue()));
  EXPECT_FALSE(isNull(QVariant()));
  EXPECT_TRUE(isEmptyValue(QVariant()));
  // A QVariant that has a type but no value counts as null, while one with no type at all is empty
  // and not null.
  EXPECT_TRUE(isNull(QVariant(QMetaType::fromType<int>())));
  EXPECT_EQ(valueText(QVariant(2.5)), "2,5");
  EXPECT_EQ(valueText(QVariant(42)), "42");
  EXPECT_EQ(valueText(QVariant(QDate(2024, 1, 2))), "02/01/2024");
  EXPECT_EQ(valueText(nullValue()), "");
  EXPECT_TRUE(isNumeric(QVariant("1,5")));
  EXPECT_FALSE(isNumeric(QVariant("x")));
  EXPECT_FALSE(isNumeric(nullValue()));
}
