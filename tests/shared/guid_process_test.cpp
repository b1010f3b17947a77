/*
 * Checks the plain text form of a GUID and the helper that starts a program and waits for it to
 * end.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/runtime_error.h"
#include "shared/guid.h"
#include "shared/process_helpers.h"
#include "support/temp_home.h"

TEST(Guid, LayoutAndUniqueness) {
  EXPECT_EQ(TestoGuid(QUuid("{f81d4fae-7dec-11d0-a765-00a0c91e6bf6}")), "F81D4FAE7DEC11D0A76500A0C91E6BF6");
  // Each field is padded with zeros to its full width: 0xabc becomes 00000ABC and 255 becomes FF.
  EXPECT_EQ(TestoGuid(QUuid(0x00000abc, 0x1, 0x2, 5, 255, 0, 0, 0, 0, 0, 16)),
            "00000ABC0001000205FF000000000010");
  const QString a = NuovoGuid(), b = NuovoGuid();
  EXPECT_NE(a, b);
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(a).hasMatch()) << a.toStdString();
}

TEST(ShellAttendi, WaitsForTheProcessAndReportsAMissingProgram) {
  test::TempHome home;
  const QString marker = home.file("fatto");
  // The marker is made only after the pause, so it exists on return only if the call waited.
  ShellAttendi("sh -c \"sleep 0.2; touch '" + marker + "'\"", QVariant("testo"));
  EXPECT_TRUE(QFile::exists(marker));
  try {
    ShellAttendi(home.file("nessun_programma"));
    FAIL();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  // Only a numeric value is taken as a window style; text, even "3", and an empty value give 1.
  EXPECT_EQ(StileFinestra(QVariant("3")), 1);
  EXPECT_EQ(StileFinestra(QVariant(3)), 3);
  EXPECT_EQ(StileFinestra(QVariant()), 1);
}
