#include "shared/pacchetto_testo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include "platform/runtime_error.h"
#include "platform/text/file_set_known.h"
#include "platform/text/folder_lock.h"
#include "shared/globals.h"
#include "support/guasti.h"
#include "support/installazione.h"

namespace {

using test::Immutabile;

class Pacchetto : public test::InstallazioneTest {
 protected:
  QStringList files() const { return QDir(home.path()).entryList(QDir::Files, QDir::Name); }
  // Every entry of the folder with its bytes, a folder as "<cartella>".
  QMap<QString, QByteArray> cartella() const {
    QMap<QString, QByteArray> voci;
    for (const QFileInfo& f : QDir(home.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      // The downloads' lock, which stays once made, and what they know of the files they placed.
      if (f.fileName() != QLatin1String(txt::kFolderLockName) && f.fileName() != QLatin1String(txt::fileset::kKnownName))
        voci.insert(f.fileName(), f.isDir() ? QByteArray("<cartella>") : home.read(f.fileName()));
    return voci;
  }
};

TEST_F(Pacchetto, UnpacksMembersByTheirLineKinds) {
  home.write("$tmp.txt",
             "Province.txt\r\n#1#\r\n#2#\r\n\r\n#orfana#\r\noper.tx1\r\n#3#\r\n  EOF  \r\n"
             "#dopo chiusura#\r\n   \r\ninstalla.tab\r\n#x#,#\xe8#\r\n");
  EstraiFileDaPacchetto("$TMP.TXT");  // the package name matches in any letter case
  EXPECT_EQ(home.read("Province.txt"), "#1#\r\n#2#\r\n");
  EXPECT_EQ(home.read("oper.tx1"), "#3#\r\n");
  EXPECT_EQ(home.read("installa.tab"), "#x#,#\xe8#\r\n");  // last file closed at the end, bytes kept
  EXPECT_EQ(files(), (QStringList{"$tmp.txt", "Province.txt", "installa.tab", "oper.tx1"}));

  // A name met again, in any case, starts its file anew; the unpacking names what it wrote.
  home.write("$tmp.txt", "Regioni.txt\r\n#1#\r\n#2#\r\nEOF\r\noper.tx1\r\n#4#\r\nREGIONI.TXT\r\n#3#\r\n");
  EXPECT_EQ(EstraiFileDaPacchetto("$tmp.txt"), (QStringList{"Regioni.txt", "oper.tx1"}));
  EXPECT_EQ(home.read("Regioni.txt"), "#3#\r\n");
  EXPECT_EQ(home.read("oper.tx1"), "#4#\r\n");

  // A package that cannot be read is said, naming it, and unpacks nothing: here a link to a file
  // that opens but cannot be read, refused without a read through it.
  ASSERT_TRUE(home.link("/proc/self/mem", "illeggibile.txt"));
  try {
    EstraiFileDaPacchetto("illeggibile.txt");
    ADD_FAILURE() << "an unreadable package taken for an empty one";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 70);
    EXPECT_TRUE(e.description().endsWith(home.file("illeggibile.txt"))) << e.description().toStdString();
  }
}

TEST_F(Pacchetto, OnlyExpectedPlainNamesAreWritten) {
  QDir(home.path()).mkdir("sub");
  home.write("Comuni.TXT", "vecchio");
  home.write("p.txt",
             "..\\evil.txt\r\n#a#\r\nEOF\r\n../evil.txt\r\n#b#\r\nEOF\r\nsub/x.txt\r\n#c#\r\nEOF\r\n"
             "/tmp/abs.txt\r\n#d#\r\nEOF\r\nC:evil.txt\r\n#e#\r\nEOF\r\nVESTRAMIL.INI\r\n#f#\r\nEOF\r\n"
             "eof\r\n#g#\r\nEOF\r\ncomuni.txt\r\n#nuovo#\r\nEOF\r\nOperatori.txt\r\n#A#\r\nEOF\r\n");
  EstraiFileDaPacchetto("p.txt");
  // An existing file keeps its spelling; nothing lands outside the folder or under another name.
  EXPECT_EQ(files(), (QStringList{"Comuni.TXT", "Operatori.txt", "p.txt"}));
  EXPECT_EQ(home.read("Comuni.TXT"), "#nuovo#\r\n");
  EXPECT_TRUE(QDir(home.file("sub")).isEmpty());
  for (const char* n : {"oper.tx1", "COMPO.TX1", "aggiorna.tab", "Aggiorna.tab", "DB_T_ATECO_2007.txt"})
    EXPECT_TRUE(NomeFilePacchettoAmmesso(n)) << n;
  for (const char* n : {"x.mdb", "a b.txt", ".txt", "..txt", "a.txt.exe", "ErrServer.html"})
    EXPECT_FALSE(NomeFilePacchettoAmmesso(n)) << n;
  EstraiFileDaPacchetto("assente.txt");  // nothing, no error
}

TEST_F(Pacchetto, LinksInTheFolderAreNeverWrittenThrough) {
  QDir().mkpath(home.file("fuori"));
  home.write("fuori/bersaglio", "intatto");
  const QString bersaglio = home.file("fuori/bersaglio");
  // The package file is made anew: a link at its name goes as itself.
  ASSERT_TRUE(home.link(bersaglio, "pacchetto.txt"));
  EXPECT_EQ(EstraiPacchetto("pacchetto.txt", "Orari.txt\r\n#1#\r\nEOF\r\n", NomeFilePacchettoAmmesso), QStringList{"Orari.txt"});
  EXPECT_EQ(home.read("Orari.txt"), "#1#\r\n");
  EXPECT_FALSE(QFileInfo(home.file("pacchetto.txt")).isSymLink());
  // A link under the member's name, or under a case variant of it, fails the set.
  ASSERT_TRUE(home.link(bersaglio, "Province.txt"));
  ASSERT_TRUE(home.link(bersaglio, "COMUNI.TXT"));
  for (const char* membro : {"Province.txt", "comuni.txt"}) {
    home.write("p.txt", QByteArray(membro) + "\r\n#1#\r\nEOF\r\nRegioni.txt\r\n#3#\r\n");
    EXPECT_THROW(EstraiFileDaPacchetto("p.txt"), plat::RuntimeError) << membro;
  }
  EXPECT_EQ(home.read("fuori/bersaglio"), "intatto");
  EXPECT_FALSE(QFile::exists(home.file("Regioni.txt")));
}

// A full disk: the member that does not fit fails the whole unpacking, and nothing of it stays,
// not even the members that did fit, nor the files they would have replaced.
TEST_F(Pacchetto, AFullDiskLeavesNoMemberWritten) {
  const QByteArray riga = "#" + QByteArray(98, 'x') + "#";
  QByteArray pacchetto = "installa.tab\r\n#flag#\r\nEOF\r\nComuni.txt\r\n";
  for (int i = 0; i < 100; ++i) pacchetto += riga + "\r\n";
  pacchetto += "EOF\r\noper.tx1\r\n#A#\r\n";
  home.write("p.txt", pacchetto);
  home.write("Comuni.txt", "vecchio\r\n");
  try {
    test::DiscoPieno disco(4096);
    EstraiFileDaPacchetto("p.txt");
    ADD_FAILURE() << "a short write reported as success";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 61);
  }
  EXPECT_EQ(files(), (QStringList{"Comuni.txt", "p.txt"}));
  EXPECT_EQ(home.read("Comuni.txt"), "vecchio\r\n");

  // The package file itself is written whole or not at all.
  try {
    test::DiscoPieno disco(4096);
    EstraiPacchetto("$tmpDenOp.tx1", pacchetto, NomeFilePacchettoAmmesso);
    ADD_FAILURE() << "a short write reported as success";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 61);
  }
  EXPECT_EQ(files(), (QStringList{"Comuni.txt", "p.txt"}));
}

// A member that cannot take its name (a folder stands there, or an immutable file) fails the whole
// unpacking wherever it stands in the package: every older file is as it was, the new files that
// had none before are gone, and nothing is left beside them.
TEST_F(Pacchetto, AMemberThatCannotTakeItsNameLeavesEveryFileAsItWas) {
  home.write("p.txt",
             "Province.txt\r\n#p nuova#\r\nEOF\r\nComuni.txt\r\n#c nuovo#\r\nEOF\r\n"
             "oper.tx1\r\n#o nuovo#\r\nEOF\r\nRegioni.txt\r\n#r nuova#\r\n");
  const struct {
    const char* bloccato;
    bool immutabile;
  } casi[] = {{"Province.txt", false}, {"Regioni.txt", false}, {"Province.txt", true}, {"Regioni.txt", true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.bloccato) + (c.immutabile ? " immutable" : " folder"));
    for (const char* nome : {"Province.txt", "Regioni.txt", "Comuni.txt"}) home.write(nome, QByteArray(nome) + " vecchio");
    if (!c.immutabile) {
      QFile::remove(home.file(c.bloccato));
      ASSERT_TRUE(QDir(home.path()).mkdir(c.bloccato));
    } else if (!Immutabile(home.file(c.bloccato), true)) {
      continue;  // the machine does not let this user make a file immutable
    }
    const QMap<QString, QByteArray> prima = cartella();
    try {
      EstraiFileDaPacchetto("p.txt");
      ADD_FAILURE() << "a member left out reported as success";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.number(), 75);
      EXPECT_TRUE(e.description().endsWith(home.file(c.bloccato))) << e.description().toStdString();
    }
    if (c.immutabile) Immutabile(home.file(c.bloccato), false);
    EXPECT_EQ(cartella(), prima);
    QDir(home.file(c.bloccato)).removeRecursively();
  }
}

// A name the rule allows but the file system does not take fails the unpacking with what is wrong
// with it, not as a full disk; nothing is written.
TEST_F(Pacchetto, ANameTooLongForTheDiskIsSaidSo) {
  const QString lungo = QString(296, 'A') + ".txt";
  ASSERT_TRUE(NomeFilePacchettoAmmesso(lungo));
  home.write("p.txt", "Comuni.txt\r\n#1#\r\nEOF\r\n" + lungo.toLatin1() + "\r\n#2#\r\nEOF\r\n");
  try {
    EstraiFileDaPacchetto("p.txt");
    ADD_FAILURE() << "a name too long reported as success";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 52);
    EXPECT_EQ(e.description(), "Nome o numero di file non valido: nome troppo lungo (300 caratteri): " + lungo);
  }
  EXPECT_EQ(files(), QStringList{"p.txt"});
}

// Only a package that ends as a package ends is placed: its last line that is not blank "EOF", the
// reply ending at a line end. A reply cut at a line end anywhere but right after an "EOF" places
// nothing, and the files stand as they were; a reply that brings no file the download takes is
// judged as before.
TEST_F(Pacchetto, OnlyAWholePackageIsPlaced) {
  const QByteArray intero = "Province.txt\r\n#p nuova#\r\n\r\nComuni.txt\r\n#c1#\r\n#c2#\r\nEOF\r\n";
  const struct {
    const char* cosa;
    QByteArray risposta;
    bool posto;
  } casi[] = {
      {"whole, a blank line closing the first file", intero, true},
      {"whole, blank lines after", intero + "\r\n  \r\n", true},
      {"whole, lines ending in a lone line feed", QByteArray(intero).replace("\r\n", "\n"), true},
      {"whole, an unknown file last", intero + "Ignoto.dat\r\n#x#\r\nEOF\r\n", true},
      {"cut after a line of the last file", intero.left(intero.indexOf("#c2#")), false},
      {"cut after a name", intero.left(intero.indexOf("#c1#")), false},
      {"cut after the blank line closing a file", intero.left(intero.indexOf("Comuni.txt")), false},
      {"cut inside the closing line", intero.chopped(3), false},
      {"the closing line without its line end", intero.chopped(2), false},
      {"whole, a name closing the file before it", "Province.txt\r\n#p nuova#\r\nComuni.txt\r\n#c1#\r\n#c2#\r\nEOF\r\n", true},
      {"lines after the last closing line", intero + "#orfana#\r\n", false},
      {"an unknown file last, cut", intero + "Ignoto.dat\r\n#x#\r\n", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cosa);
    home.write("Province.txt", "vecchia\r\n");
    QFile::remove(home.file("Comuni.txt"));
    const QMap<QString, QByteArray> prima = cartella();
    if (c.posto) {
      EXPECT_EQ(EstraiPacchetto("$tmpDenOp.txt", c.risposta, NomeFilePacchettoAmmesso),
                (QStringList{"Province.txt", "Comuni.txt"}));
      EXPECT_EQ(home.read("Province.txt"), "#p nuova#\r\n");
      EXPECT_EQ(home.read("Comuni.txt"), "#c1#\r\n#c2#\r\n");
    } else {
      EXPECT_THROW(EstraiPacchetto("$tmpDenOp.txt", c.risposta, NomeFilePacchettoAmmesso), PacchettoTroncato);
      EXPECT_EQ(cartella(), prima);
    }
  }
  // Nothing the download takes: nothing written, as before, whatever its end.
  const QMap<QString, QByteArray> prima = cartella();
  EXPECT_EQ(EstraiPacchetto("$tmpDenOp.txt", "<html><body>Servizio sospeso</body></html>", NomeFilePacchettoAmmesso),
            QStringList());
  EXPECT_EQ(cartella(), prima);
}

TEST(VoceOperatore, GroupThenCodeRightAlignedInFive) {
  EXPECT_EQ(VoceOperatore("A", "123"), "A      -   123");
  EXPECT_EQ(VoceOperatore("C", "7"), "C      -     7");
}

TEST_F(Pacchetto, UploadBodyHasOneLfPerLine) {
  home.write("VESTRAMIL_12.A123", "#A#,#1#\r\n#Z#,#EOF#\r\nultima");
  EXPECT_EQ(LeggiFileTesto("VESTRAMIL_12.A123"), "VESTRAMIL_12.A123\n#A#,#1#\n#Z#,#EOF#\nultima\n");
  home.write("vuoto.txt", "");
  EXPECT_EQ(LeggiFileTesto("vuoto.txt"), "vuoto.txt\n");
  try {
    LeggiFileTesto("assente.txt");
    FAIL();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
}

}  // namespace
