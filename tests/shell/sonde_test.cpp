/*
 * Checks the texts that describe the machine for an assistance request, and the name and subject
 * of that request. Most probes take their input as a parameter, either file paths or raw text, so
 * temporary files and literals give fixed results on any computer. The reading functions return
 * plain values and the Testo functions turn those into indented lines joined by CR LF. Only the
 * kernel version and StatoMemoria depend on the real machine, so they are checked loosely.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "shell/richiesta_assistenza.h"
#include "shell/sonde_sistema.h"
#include "support/temp_home.h"

// PRETTY_NAME is preferred, NAME is the fallback and a missing file gives "Linux"; single and
// double quotes are both stripped. The version is filled although the file holds none.
TEST(Sonde, SystemTextNamesTheSystemAndItsVersion) {
  test::TempHome home;
  home.write("os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
  home.write("solo-nome", "NAME='Alpine Linux'\n");
  InfoSistema info = LeggiInfoSistema(home.file("os-release"));
  ASSERT_TRUE(info.letta);
  EXPECT_EQ(info.nome, "Debian GNU/Linux 12 (bookworm)");
  EXPECT_FALSE(info.versione.isEmpty());
  EXPECT_EQ(LeggiInfoSistema(home.file("solo-nome")).nome, "Alpine Linux");
  EXPECT_EQ(LeggiInfoSistema(home.file("manca")).nome, "Linux");

  // The real version differs between machines, so a fixed one is put in before the exact text is
  // compared.
  info.versione = "6.1.0-18-amd64";
  EXPECT_EQ(TestoSistema(info), "     Debian GNU/Linux 12 (bookworm)\r\n     Versione: 6.1.0-18-amd64");
  EXPECT_EQ(TestoSistema(InfoSistema{}), "     ?\r\n     Versione: 0.0.0");
}

// Only the Default Applications section counts: altro.desktop, listed for https under Added
// Associations, is never returned.
TEST(Sonde, BrowserIsTheDesktopsHandlerOfWebAddresses) {
  test::TempHome home;
  home.write("utente.list", "[Added Associations]\nx-scheme-handler/https=altro.desktop;\n"
                            "[Default Applications]\ntext/html=editor.desktop\nx-scheme-handler/http=vecchio.desktop;\n");
  home.write("sistema.list", "[Default Applications]\nx-scheme-handler/https=firefox-esr.desktop;chromium.desktop;\n");
  // The user's file comes first but holds only an http default, so the https entry of the second
  // file wins. Of its two handlers, the first is taken.
  const QStringList entrambi{home.file("utente.list"), home.file("sistema.list")};
  // https wins over http, whichever file holds it; a missing file is skipped.
  EXPECT_EQ(BrowserPredefinito(entrambi), "firefox-esr.desktop");
  EXPECT_EQ(BrowserPredefinito({home.file("manca"), home.file("utente.list")}), "vecchio.desktop");
  EXPECT_EQ(BrowserPredefinito({home.file("manca")}), "");

  EXPECT_EQ(TestoBrowser("firefox-esr.desktop"), "     Browser predefinito: firefox-esr.desktop");
  EXPECT_EQ(TestoBrowser(""), "     Browser predefinito non trovato");
  // The text is cut at the NUL, and the two spaces left count as no browser.
  EXPECT_EQ(TestoBrowser(QString("  ") + QChar(0) + "resto"), "     Browser predefinito non trovato");
}

TEST(Sonde, MemoryInMegabytesHalvesToEven) {
  // MemFree is there to be ignored: 100000 kB would show as 98MB, whereas MemAvailable gives 2MB.
  const QByteArray meminfo =
      "MemTotal:        8388608 kB\n"   // 8192 MB
      "MemFree:          100000 kB\n"
      "MemAvailable:       2560 kB\n"   // 2.5 -> 2
      "CommitLimit:        3584 kB\n"   // 3.5 -> 4
      "Committed_AS:       1024 kB\n";  // left 2.5 -> 2
  EXPECT_EQ(TestoMemoria(meminfo),
            "     Total RAM = 8192MB\r\n     Available RAM = 2MB\r\n"
            "     Total Virtual Memory = 4MB\r\n     Available Virtual Memory = 2MB");
  // Older kernels without MemAvailable; more committed than the limit.
  EXPECT_EQ(TestoMemoria("MemTotal: 1024 kB\nMemFree: 1536 kB\nCommitLimit: 1024 kB\nCommitted_AS: 4096 kB\n"),
            "     Total RAM = 1MB\r\n     Available RAM = 2MB\r\n"
            "     Total Virtual Memory = 1MB\r\n     Available Virtual Memory = 0MB");
  EXPECT_TRUE(StatoMemoria().startsWith("     Total RAM = "));
}

TEST(Sonde, CutAtTheFirstNulWithinTwoHundredFiftyFiveCharacters) {
  // The NUL is added as a QChar because a plain literal would end there. With 254 letters before
  // it, it is character 255 and still cuts; after 300 letters it is out of reach and the text
  // stays whole.
  struct Caso { QString testo; QString atteso; } casi[] = {
      {QString("abc") + QChar(0) + "def", "abc"},
      {QString(QChar(0)) + "x", ""},
      {"senza", "senza"},
      {QString(300, 'a') + QChar(0), QString(300, 'a') + QChar(0)},
      {QString(254, 'a') + QChar(0) + "b", QString(254, 'a')},
  };
  for (Caso& c : casi) {
    // TroncaAlNul changes its argument as well as returning it, so it works on a copy and both
    // results are compared.
    QString t = c.testo;
    EXPECT_EQ(TroncaAlNul(t), c.atteso);
    EXPECT_EQ(t, c.atteso);
  }
}

TEST(Sonde, ArchiveNameAndSubject) {
  const QDate giorno(2013, 3, 5);
  // The number is padded with spaces to four places, so 1 becomes three spaces and a 1. A longer
  // one such as 12345 is kept whole, and the operator code is not padded.
  EXPECT_EQ(NomeArchivioAssistenza(giorno, "A", "123", 1), "VESTRAMIL_05-03-2013_A123-   1.zip");
  EXPECT_EQ(NomeArchivioAssistenza(giorno, "A", "123", 1234), "VESTRAMIL_05-03-2013_A123-1234.zip");
  EXPECT_EQ(NomeArchivioAssistenza(giorno, "B", "7", 12345), "VESTRAMIL_05-03-2013_B7-12345.zip");
  EXPECT_EQ(OggettoAssistenza("1.0.1"), "VESTRAMIL (ver. 1.0.1)");
}
