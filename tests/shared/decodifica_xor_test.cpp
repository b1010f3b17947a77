#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/runtime_error.h"
#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shared/globals.h"
#include "support/guasti.h"
#include "support/installazione.h"
#include "support/temp_home.h"

#include <QProcess>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DecodificaXor, SameCallScramblesAndUnscrambles) {
  const QString testi[] = {QString(), QStringLiteral("utente:Pa$$w0rd"), QStringLiteral("città €")};
  for (quint8 chiave : {quint8(0x80), quint8(0x5A), quint8(0)}) {
    for (const QString& t : testi) EXPECT_EQ(DecodificaXor(DecodificaXor(t, chiave), chiave), t);
  }
  EXPECT_EQ(DecodificaXor(QStringLiteral("A"), 0x80), QString(QChar(0xC1)));  // 'A' 0x41 ^ 0x80 = Á
  EXPECT_EQ(DecodificaXor(QString(), 7), QString());
}

TEST(ChiaviInstallazione, MadeWithTheDefaultsForTheOwnerAndTheGroupThenRead) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  EXPECT_EQ(PasswordDB(), QStringLiteral("QX47MBTRE"));
  EXPECT_EQ(ChiaveXor(), 0x80);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(home.file("VESTRAMIL.key")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);

  home.write("VESTRAMIL.key", "PasswordDB=Altra=Parola\r\nChiaveXor=0x5A\r\n");
  EXPECT_EQ(PasswordDB(), QStringLiteral("Altra=Parola"));
  EXPECT_EQ(ChiaveXor(), 0x5A);
}

// A key file of an earlier version, its owner's alone: its owner's read gives it the folder's group
// with group read and write, so the other accounts' starts open the database; a read takes away
// nothing it let anyone do.
TEST(ChiaviInstallazione, TheOwnersReadGivesTheGroupReadAndWriteAndNeverNarrows) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(QFile::encodeName(home.path()).constData(), uid_t(-1), 65530), 0);
  }
  struct stat cartella {};
  ASSERT_EQ(::stat(QFile::encodeName(home.path()).constData(), &cartella), 0);
  for (const auto& [prima, dopo] : std::vector<std::pair<mode_t, int>>{{0600, 0660}, {0640, 0660}, {0664, 0664}}) {
    SCOPED_TRACE(std::to_string(prima));
    QFile::remove(home.file("VESTRAMIL.key"));
    home.write("VESTRAMIL.key", "PasswordDB=Altra\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(home.file("VESTRAMIL.key")).constData(), prima), 0);
    EXPECT_EQ(PasswordDB(), "Altra");
    EXPECT_EQ(home.mode("VESTRAMIL.key"), dopo);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(home.file("VESTRAMIL.key")).constData(), &st), 0);
    EXPECT_EQ(st.st_gid, cartella.st_gid);
  }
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

// Starts of one new installation at the same moment, each a process as far as its database
// opening: each makes or reads the key with the defaults and opens the database, one whole key file
// stays, nothing else. Several rounds, each in a new folder, so that the starts meet at each step
// of the making and of another start's clearing of what stopped runs left.
TEST(ChiaviInstallazione, StartsMakingTheKeyFileAtOnceLeaveOneWholeFile) {
  constexpr int kGiri = 10, kAvvii = 8;
  for (int giro = 0; giro < kGiri; ++giro) {
    SCOPED_TRACE("round " + std::to_string(giro));
    test::TempHome home;
    test::DatabaseVuoto(home.file("VESTRAMIL.mdb"));
    home.write("VESTRAMIL.html", "<html></html>");
    home.write("VESTRAMIL.INI", "[Installazione]\r\nTipo=Multiutenza\r\nVersione=SERVER\r\n[BaseDati]\r\nDatabase=" +
                                    home.file("VESTRAMIL.mdb").toUtf8() +
                                    "\r\nNFileDB=VESTRAMIL.mdb\r\n[Help]\r\nFILEHELP=VESTRAMIL.html\r\n");
    std::vector<std::unique_ptr<QProcess>> avvii;
    for (int i = 0; i < kAvvii; ++i) {
      avvii.push_back(std::make_unique<QProcess>());
      avvii.back()->start(AVVIO_CHIAVI, QStringList());
    }
    // Each ready, then all let go at once.
    for (auto& p : avvii) {
      while (!p->canReadLine()) ASSERT_TRUE(p->waitForReadyRead(30000)) << p->readAllStandardError().toStdString();
      ASSERT_EQ(p->readLine(), "pronto\n");
    }
    for (auto& p : avvii) p->write("\n");
    for (auto& p : avvii) {
      ASSERT_TRUE(p->waitForFinished(60000));
      EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
      EXPECT_EQ(p->readAllStandardOutput(), "password QX47MBTRE\naperto\n");
    }
    EXPECT_EQ(QDir(home.path()).entryList({"VESTRAMIL.key*", "*.tmp"}, QDir::Files | QDir::Hidden),
              QStringList{"VESTRAMIL.key"});
    EXPECT_EQ(home.read("VESTRAMIL.key"), "PasswordDB=QX47MBTRE\r\nChiaveXor=128\r\n");
  }
}

TEST(ChiaviInstallazione, ALinkInPlaceOfTheKeyFileIsRefusedAndKeepsItsRights) {
  test::TempHome home;
  ImpostaCartellaProgramma();
  home.write("altrove.txt", "PasswordDB=Altra\r\n");
  QFile::setPermissions(home.file("altrove.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::ReadOther);
  ASSERT_TRUE(home.link(home.file("altrove.txt"), "VESTRAMIL.key"));
  try {
    LeggiChiaviInstallazione();
    ADD_FAILURE() << "a link read as the key file";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 70);
    EXPECT_EQ(e.description(), "Autorizzazione negata: " + home.file("VESTRAMIL.key"));
  }
  EXPECT_EQ(home.mode("altrove.txt"), 0644);
  QFile::remove(home.file("altrove.txt"));  // dangling now: still refused, nothing made through it
  EXPECT_THROW(LeggiChiaviInstallazione(), plat::RuntimeError);
  EXPECT_FALSE(QFile::exists(home.file("altrove.txt")));
}

}  // namespace
