/*
 * Pins down by example three groups of free functions: the check of Italian tax codes and VAT
 * numbers, the key filters that return the key to keep or 0 to drop it, and literal text
 * replacement.
 */
#include "controls/velbox/velbox_rules.h"

#include <gtest/gtest.h>

#include "support/scripted_scope.h"

using namespace velbox;

TEST(VelboxRules, FiscalCodeAndVatFormat) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"12345678901", true},        {"ABCDEF12G34H567I", true},  {"ABCDEFLMGQRHSTUI", true},
      {"ABCDEF12G34H567", false},   {"1234567890A", false},      {"ABCDE112G34H567I", false},
      {"abcdef12g34h567i", false},  {"SHARP", false},            {"", false},
      {"1234567890", false},        {"123456789012", false},     {"ABCDEF1AG34H567I", true},
      {"ABCDEF12134H567I", false},  {"ABCDEF12G34H5671", false}, {"ABCDEF12G341567I", false},
      {"ÀBCDEF12G34H567I", false},  {"1234567890 ", false},
  };
  // Letters may stand where digits are usual (1A passes), but a digit in a letter's place fails,
  // as do lower case and a trailing blank.
  for (const Case& c : cases) EXPECT_EQ(VerificaCodiceFiscale(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(VelboxRules, KeyRoutines) {
  test::ScriptedScope ui;
  EXPECT_EQ(TastoSoloTesto('5'), 0);
  EXPECT_EQ(TastoSoloTesto('a'), 'a');
  EXPECT_EQ(TastoSoloTesto(','), ',');
  EXPECT_EQ(TastoSoloNumeri('7'), '7');
  EXPECT_EQ(TastoSoloNumeri(8), 8);
  EXPECT_EQ(TastoSoloNumeri(13), 0);
  EXPECT_EQ(ui->callsOf("beep").size(), 0);
  EXPECT_EQ(TastoSoloNumeri('a'), 0);
  EXPECT_EQ(TastoSoloNumeri(','), 0);
  EXPECT_EQ(TastoSoloNumeri(0), 0);
  // The refused 'a', ',' and 0 beep once each, while '5' and 13 above also gave 0 but silently.
  EXPECT_EQ(ui->callsOf("beep").size(), 3);

  // Codes of the Windows-1252 set: ÿ 0xFF and Ÿ 0x9F, œ 0x9C and Œ 0x8C, š 0x9A and Š 0x8A.
  struct Up {
    // 0xDF and 0xB5 come back unchanged because Windows-1252 has no single capital for them.
    int in, out;
  } ups[] = {{'a', 'A'}, {0xE8, 0xC8}, {'7', '7'}, {0, 0}, {0xFF, 0x9F}, {0xDF, 0xDF}, {0xB5, 0xB5},
             {0x9C, 0x8C}, {0x9A, 0x8A}, {8, 8}};
  for (const Up& u : ups) EXPECT_EQ(KeyMaiuscolo(u.in), u.out) << int(u.in);
}

TEST(VelboxRules, ReplaceText) {
  EXPECT_EQ(SostituisciTesto("a#b##", "#", "SHARP"), "aSHARPbSHARPSHARP");
  EXPECT_EQ(SostituisciTesto("SHARP", "#", "SHARP"), "SHARP");
  // Matches do not overlap: the first two letters become b and the scan goes on after them,
  // leaving one a.
  EXPECT_EQ(SostituisciTesto("aaa", "aa", "b"), "ba");
  EXPECT_EQ(SostituisciTesto("Abc", "a", "x"), "Abc");
}
