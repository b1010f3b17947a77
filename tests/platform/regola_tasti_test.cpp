// Text put into a box by any route goes through the box's key rule as typed keys would.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/ui/regola_tasti.h"

namespace {

// Digits pass, "." becomes ",", a line break is dropped silently, anything else is dropped.
int SoloCifre(int c) {
  if (c >= '0' && c <= '9') return c;
  if (c == '.') return ',';
  return 0;
}

// Letters of the code page to capitals; "ß" has no single capital and stays.
int Capitali(int c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c; }

}  // namespace

TEST(RegolaTasti, AnInsertedTextIsTypedKeyByKeyUpToTheFirstDroppedKey) {
  struct Caso {
    const char* inserito;
    int (*regola)(int);
    const char* atteso;
    bool rifiutato;
  } casi[] = {
      {"1000", SoloCifre, "1000", false},
      {"1.000", SoloCifre, "1,000", false},
      {"-1000", SoloCifre, "", true},
      {"7e2", SoloCifre, "7", true},
      {"12\r\n34", SoloCifre, "12", true},
      {"", SoloCifre, "", false},
      {"via città", Capitali, "VIA CITTÀ", false},
      {"a\r\nb\nc\rd", Capitali, "A\r\nB\r\nC\r\nD", false},
  };
  for (const Caso& c : casi) {
    bool rifiutato = !c.rifiutato;
    EXPECT_EQ(ui::TestoDigitato(QString::fromUtf8(c.inserito), c.regola, &rifiutato), QString::fromUtf8(c.atteso))
        << c.inserito;
    EXPECT_EQ(rifiutato, c.rifiutato) << c.inserito;
  }
}

TEST(RegolaTasti, ACharacterOutsideTheCodePageReachesTheRuleAsAQuestionMark) {
  QList<int> visti;
  const QString arabo = QString::fromUtf8("\u0661\u0662");
  EXPECT_EQ(ui::TestoDigitato(arabo, [&](int c) { visti << c; return c; }), arabo);
  EXPECT_EQ(visti, (QList<int>{'?', '?'}));
  EXPECT_EQ(ui::TestoDigitato(QString::fromUtf8("\u0661"), SoloCifre), QString());
  EXPECT_EQ(ui::CodiceCarattere(QChar(0x20AC)), 0x80);
}
