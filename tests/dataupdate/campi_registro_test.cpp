// Row-building rules of the register loaders, on one split line.
#include <gtest/gtest.h>

#include "dataupdate/registro_file.h"
#include "platform/db/error.h"
#include "shared/record_line.h"

namespace {

// Checks how single fields of a register line become text, dates, numbers and telephone numbers,
// without a database. SeparaCampi splits a line into the shared gCampi, and the readers then take
// a field's index in it, counted from 0. Every case must therefore split its own line before
// reading, or it would see the fields of the previous one.
struct Testo {
  const char* campo;
  int n;
  const char* atteso;
};

TEST(CampiRegistro, TextIsTrimmedBeforeItIsCutAndAfter) {
  // Cutting first would turn " 10121" into " 1012" and lose a digit; trimming first keeps all
  // five. The second trim removes the blank that the cut leaves behind in "AB ".
  const Testo casi[] = {
      {" 10121", 5, "10121"},       // a leading blank uses up no character
      {"AB  CD", 3, "AB"},          // a cut that ends in blanks loses them
      {"  ", 2, ""},                // blanks alone
      {"AB", 1, "A"},               // group of two letters
      {"NULL", 6, "NULL"},          // no null marker
      {"\tX ", 5, "\tX"},           // only blanks are trimmed
  };
  for (const Testo& c : casi) {
    SeparaCampi("#" + QString::fromUtf8(c.campo) + "#", gCampi);
    EXPECT_EQ(CampoTesto(0, c.n), QString::fromUtf8(c.atteso)) << c.campo;
  }
}

TEST(CampiRegistro, BirthDatePiecesByPosition) {
  SeparaCampi("#12031968#,#0503#,#311219801#", gCampi);
  // Positions count from 1, and a piece past the end of the field is empty instead of an error, so
  // 0503 has no year.
  EXPECT_EQ(QStringList({ParteCampo(0, 1, 2), ParteCampo(0, 3, 2), ParteCampo(0, 5, 4)}),
            QStringList({"12", "03", "1968"}));
  EXPECT_EQ(QStringList({ParteCampo(1, 1, 2), ParteCampo(1, 3, 2), ParteCampo(1, 5, 4)}),
            QStringList({"05", "03", ""}));
  // In 311219801 the year is characters 5 to 8; the ninth is ignored.
  EXPECT_EQ(ParteCampo(2, 5, 4), "1980");
}

// A field, its allowed range and the outcome: 13 when the text is not a number, 6 when the number
// falls outside the range.
struct Numero {
  const char* campo;
  qint64 minimo, massimo;
  int errore;  // 0: reads as atteso
  qint64 atteso;
};

TEST(CampiRegistro, NumbersAndTheirRanges) {
  // The comma marks decimals and the point groups thousands. Halves round to the even neighbour:
  // 2,5 gives 2 and 3,5 gives 4.
  const Numero casi[] = {
      {"101", -2147483648LL, 2147483647LL, 0, 101},
      {" 0202 ", -2147483648LL, 2147483647LL, 0, 202},
      {"", -2147483648LL, 2147483647LL, 13, 0},
      {"2O2", -2147483648LL, 2147483647LL, 13, 0},
      {"NULL", -2147483648LL, 2147483647LL, 13, 0},
      {"40000", kMin16, kMax16, 6, 0},
      {"32767", kMin16, kMax16, 0, 32767},
      {"256", 0, 255, 6, 0},
      {"-1", 0, 255, 6, 0},
      {"99999", -2147483648LL, 2147483647LL, 0, 99999},
      {"+7", -2147483648LL, 2147483647LL, 0, 7},
      {"-12", -2147483648LL, 2147483647LL, 0, -12},
      {"2,5", -2147483648LL, 2147483647LL, 0, 2},
      {"3,5", -2147483648LL, 2147483647LL, 0, 4},
      {"1.000", -2147483648LL, 2147483647LL, 0, 1000},
      {"2147483648", -2147483648LL, 2147483647LL, 6, 0},
      {"-", -2147483648LL, 2147483647LL, 13, 0},
  };
  for (const Numero& c : casi) {
    SeparaCampi("#" + QString::fromUtf8(c.campo) + "#", gCampi);
    if (c.errore == 0) {
      EXPECT_EQ(CampoIntero(0, c.minimo, c.massimo), c.atteso) << c.campo;
    } else {
      try {
        CampoIntero(0, c.minimo, c.massimo);
        // Reached only if the call returned, which means that a bad field was accepted.
        ADD_FAILURE() << c.campo << " read as a number";
      } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.number(), c.errore) << c.campo;
      }
    }
  }
  SeparaCampi("##,#0#", gCampi);
  // Unlike CampoIntero, which raises 13 for an empty field, this reader gives null, while "0"
  // stays a real zero.
  EXPECT_TRUE(CampoInteroONull(0).isNull());
  EXPECT_EQ(CampoInteroONull(1).toLongLong(), 0);
}

// The same prefix and number read under two limits, since the limit decides whether the prefix is
// kept.
struct Telefono {
  const char* prefisso;
  const char* numero;
  const char* tel;  // limit 13
  const char* fax;  // limit 15
};

TEST(CampiRegistro, TelephoneAndFaxJoinTheirPrefix) {
  // Only digits are kept, and the prefix goes in front unless the number already begins with it.
  // When the joined digits exceed the limit, the number is stored alone rather than cut: 01 with
  // twelve digits makes 14, too long for 13 but not for 15.
  const Telefono casi[] = {
      {"011", "1234567", "0111234567", "0111234567"},
      {"011", "011-123 45/67", "0111234567", "0111234567"},  // the number already has the prefix
      {"", "555 1234", "5551234", "5551234"},
      {"01", "123456789012", "123456789012", "01123456789012"},  // 14 joined: over 13, within 15
      {"0", "123456789012", "0123456789012", "0123456789012"},   // exactly 13 stays joined
      {" 0551 ", " 234567 ", "0551234567", "0551234567"},
  };
  for (const Telefono& c : casi) {
    SeparaCampi(QString("#%1#,#%2#").arg(QString::fromUtf8(c.prefisso), QString::fromUtf8(c.numero)), gCampi);
    EXPECT_EQ(CampoTelefono(0, 1, 13), QString::fromUtf8(c.tel)) << c.numero;
    EXPECT_EQ(CampoTelefono(0, 1, 15), QString::fromUtf8(c.fax)) << c.numero;
  }
}

TEST(CampiRegistro, ErrorTextAndDistrictNumber) {
  // The error number keeps a place for its sign, so 13 has two blanks before it and a negative
  // number has one.
  EXPECT_EQ(TestoErrore(plat::RuntimeError(plat::ErrorKind::TypeMismatch)), "Errore  13 --> Tipo non corrispondente");
  EXPECT_EQ(TestoErrore(db::Error(db::ErrorKind::Other, "X", 0)), "Errore -2147467259 --> X");
  // Reading stops at the first character that cannot continue the number, and blanks are skipped:
  // "- 5" gives -5, "12AB" gives 12. Text without a leading number gives 0, not an error.
  SeparaCampi("# 0 11#,#ABC#,#12AB#,#- 5#,#+-1#,#12345678901#,#-123456789012#,#+#", gCampi);
  EXPECT_EQ(NumeroIniziale(0), 11);
  EXPECT_EQ(NumeroIniziale(1), 0);
  EXPECT_EQ(NumeroIniziale(2), 12);
  EXPECT_EQ(NumeroIniziale(3), -5);
  EXPECT_EQ(NumeroIniziale(4), 0);
  EXPECT_EQ(NumeroIniziale(5), 1234567890);  // ten characters of it, the sign included
  EXPECT_EQ(NumeroIniziale(6), -123456789);
  EXPECT_EQ(NumeroIniziale(7), 0);
}

}  // namespace
