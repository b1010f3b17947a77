// The per-user values' file: a write it does not take is said, and leaves the file and every later
// reader with what it held; nothing of it is stored later behind the user's back.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <optional>

#include "shared/registro_utente.h"
#include "support/guasti.h"
#include "support/temp_home.h"

namespace {

const QString kFile = QStringLiteral("config/Tavra/VESTRAMIL.ini");

TEST(RegistroUtente, AWriteTheFileDoesNotTakeLeavesWhatItHeld) {
  test::TempHome home;
  std::optional<test::DiscoPieno> disco;
  const struct {
    const char* caso;
    std::function<bool()> guasta;  // false where the machine does not allow it
    std::function<void()> ripara;
  } casi[] = {
      {"full disk", [&] { return disco.emplace(8), true; }, [&] { disco.reset(); }},
      {"file that cannot be changed", [&] { return test::Immutabile(home.file(kFile), true); },
       [&] { test::Immutabile(home.file(kFile), false); }},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    ASSERT_TRUE(ScriviValoriUtente({{"E-Mail", "vecchio@ente.it"}, {"Proxy", "proxy.ente.it"}}));
    const QByteArray prima = home.read(kFile);
    if (!c.guasta()) {
      QFile::remove(home.file(kFile));
      continue;  // the machine does not let this user make a file immutable
    }
    const bool scritto = ScriviValoriUtente({{"E-Mail", "nuovo@ente.it"}, {"Porta", "8080"}});
    const bool unoScritto = ScriviValoreUtente("Proxy", "altro.ente.it");
    c.ripara();
    EXPECT_FALSE(scritto);
    EXPECT_FALSE(unoScritto);
    EXPECT_EQ(LeggiValoreUtente("E-Mail"), "vecchio@ente.it");
    EXPECT_EQ(LeggiValoreUtente("Porta", "<nessuna>"), "<nessuna>");
    EXPECT_EQ(home.read(kFile), prima);

    // The next write stores its own value only.
    ASSERT_TRUE(ScriviValoreUtente("OptCambia", "0"));
    EXPECT_EQ(home.read(kFile), "[VESTRAMIL]\nE-Mail=vecchio@ente.it\nOptCambia=0\nProxy=proxy.ente.it\n");
    ASSERT_TRUE(QFile::remove(home.file(kFile)));
  }
}

// A damaged line, which QSettings reports as a format error though it writes the file anew, is no
// failed write: the value is stored and said so.
TEST(RegistroUtente, AFileWithADamagedLineIsWrittenAnew) {
  test::TempHome home;
  home.write(kFile, "[VESTRAMIL\nE-Mail=vecchio@ente.it\n");
  EXPECT_TRUE(ScriviValoreUtente("LastUpdate", "01/02/2003"));
  EXPECT_EQ(home.read(kFile), "[VESTRAMIL]\nE-Mail=vecchio@ente.it\nLastUpdate=01/02/2003\n");
}

}  // namespace
