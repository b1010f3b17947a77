#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/runtime_error.h"
#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shared/globals.h"
#include "support/guasti.h"
#include "support/temp_home.h"

#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

TEST(DecodificaXor, SameCallScramblesAndUnscrambles) {
  const QString testi[] = {QString(), QStringLiteral("utente:Pa$$w0rd"), QStringLiteral("città €")};
  for (quint8 chiave : {quint8(0x80), quint8(0x5A), quint8(0)}) {
    for (const QString& t : testi) EXPECT_EQ(DecodificaXor(DecodificaXor(t, chiave), chiave), t);
  }
  EXPECT_EQ(DecodificaXor(QStringLiteral("A"), 0x80), QString(QChar(0xC1)));  // 'A' 0x41 ^ 0x80 = Á
  EXPECT_EQ(DecodificaXor(QString(), 7), QString());
}

TEST(ChiaviInstallazione, MadeWithTheDefaultsForTheOwnerOnlyThenRead) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  EXPECT_EQ(PasswordDB(), QStringLiteral("QX47MBTRE"));
  EXPECT_EQ(ChiaveXor(), 0x80);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(home.file("VESTRAMIL.key")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  home.write("VESTRAMIL.key", "PasswordDB=Altra=Parola\r\nChiaveXor=0x5A\r\n");
  EXPECT_EQ(PasswordDB(), QStringLiteral("Altra=Parola"));
  EXPECT_EQ(ChiaveXor(), 0x5A);
}

// An empty password would open no database at all: it counts as no password given, as a scrambling
// key that is no byte does.
TEST(ChiaviInstallazione, AnEmptyPasswordOrAKeyBeyondAByteLeavesTheDefault) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  home.write("VESTRAMIL.key", "PasswordDB=\r\nChiaveXor=300\r\n");
  EXPECT_EQ(PasswordDB(), QStringLiteral("QX47MBTRE"));
  EXPECT_EQ(ChiaveXor(), 0x80);
  home.write("VESTRAMIL.key", "PasswordDB=Prima\r\nPasswordDB=\r\n");
  EXPECT_EQ(PasswordDB(), QStringLiteral("Prima"));
}

// A full disk leaves no key file cut short (it would hold a wrong password for good) and says so.
TEST(ChiaviInstallazione, AFullDiskLeavesNoKeyFile) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  try {
    test::DiscoPieno disco(8);
    LeggiChiaviInstallazione();
    ADD_FAILURE() << "a key file written on a full disk";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 61);
  }
  EXPECT_TRUE(QDir(home.path()).entryList({"VESTRAMIL.key*"}, QDir::Files).isEmpty());
  EXPECT_EQ(PasswordDB(), QStringLiteral("QX47MBTRE"));
}

// Starts of one new installation at the same moment (threads here, processes on the machines):
// each reads the defaults, one whole key file stays, nothing else.
TEST(ChiaviInstallazione, StartsMakingTheKeyFileAtOnceLeaveOneWholeFile) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  std::atomic<int> letti{0};
  std::vector<std::thread> avvii;
  for (int i = 0; i < 8; ++i)
    avvii.emplace_back([&letti] {
      try {
        if (LeggiChiaviInstallazione().passwordDB == QStringLiteral("QX47MBTRE")) ++letti;
      } catch (const plat::RuntimeError&) {
      }
    });
  for (std::thread& t : avvii) t.join();
  EXPECT_EQ(letti, 8);
  EXPECT_EQ(QDir(home.path()).entryList({"VESTRAMIL.key*"}, QDir::Files | QDir::Hidden), QStringList{"VESTRAMIL.key"});
  EXPECT_EQ(home.read("VESTRAMIL.key"), "PasswordDB=QX47MBTRE\r\nChiaveXor=128\r\n");
}

TEST(ChiaviInstallazione, ALinkInPlaceOfTheKeyFileIsRefusedAndKeepsItsRights) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  home.write("altrove.txt", "PasswordDB=Altra\r\n");
  QFile::setPermissions(home.file("altrove.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::ReadOther);
  ASSERT_TRUE(home.link(home.file("altrove.txt"), "VESTRAMIL.key"));
  EXPECT_THROW(LeggiChiaviInstallazione(), plat::RuntimeError);
  EXPECT_EQ(home.mode("altrove.txt"), 0644);
  QFile::remove(home.file("altrove.txt"));  // dangling now: still refused, nothing made through it
  EXPECT_THROW(LeggiChiaviInstallazione(), plat::RuntimeError);
  EXPECT_FALSE(QFile::exists(home.file("altrove.txt")));
}

}  // namespace
