#include <gtest/gtest.h>

#include <QDir>
#include <array>

#include "platform/runtime_error.h"
#include "shared/file_helpers.h"
#include "shared/record_line.h"
#include "support/guasti.h"
#include "support/temp_home.h"

namespace {

QStringList filled(const Campi& campi) {
  QStringList out;
  int last = -1;
  for (int i = 0; i < kMaxCampi; ++i)
    if (!campi[i].isEmpty()) last = i;
  for (int i = 0; i <= last; ++i) out << campi[i];
  return out;
}

// The byte split of riga against the text split: the same fields, the same error.
void ExpectSameSplit(const QByteArray& riga) {
  Campi testo;
  const int erroreTesto = [&] {
    try {
      SeparaCampi(QString::fromLatin1(riga), testo);
    } catch (const plat::RuntimeError& e) {
      return e.number();
    }
    return 0;
  }();
  std::array<QByteArrayView, kMaxCampi> byte;
  int erroreByte = 0;
  try {
    SeparaCampiByte(riga, byte);
  } catch (const plat::RuntimeError& e) {
    erroreByte = e.number();
  }
  ASSERT_EQ(erroreByte, erroreTesto) << riga.toStdString();
  if (erroreTesto) return;
  for (int i = 0; i < kMaxCampi; ++i)
    ASSERT_EQ(QString::fromLatin1(byte[size_t(i)]), testo[i]) << riga.toStdString() << " field " << i;
}

int errorOf(const QString& riga, Campi& campi) {
  try {
    SeparaCampi(riga, campi);
  } catch (const plat::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(SeparaCampi, SplitsTheRecordLine) {
  // count: the fields the line has, an empty one included.
  struct Case { QString line; QStringList fields; int count; } cases[] = {
      {"#a#,#b#", {"a", "b"}, 2},
      {"#a#,##,#c#", {"a", "", "c"}, 3},
      {"#a#,##", {"a"}, 2},
      {"##", {}, 1},
      {"", {}, 0},
      {"#", {}, 0},
      {"#NULL#", {"NULL"}, 1},
      {"#a#b#", {"a"}, 1},
      {"#a#,b,#c#", {"a", ","}, 2},
      {" #a#", {}, 1},
      {"#Via Roma, 1#,# x #", {"Via Roma, 1", " x "}, 2},
  };
  // One array for every line, as a loader keeps it: each split leaves nothing of the one before.
  Campi campi;
  campi[7] = "old";
  for (const Case& c : cases) {
    int count = -1;
    const Campi& risultato = SeparaCampi(c.line, campi, &count);
    EXPECT_EQ(&risultato, &campi);
    EXPECT_EQ(filled(campi), c.fields) << c.line.toStdString();
    EXPECT_EQ(count, c.count) << c.line.toStdString();
  }
}

TEST(SeparaCampi, UnclosedFieldIsError6AndKeepsWhatWasRead) {
  Campi campi;
  EXPECT_EQ(errorOf("#a#,#b", campi), 6);
  EXPECT_EQ(campi[0], "a");
  // No 16-bit limit on the line's length.
  const QString lunga = "#" + QString(40000, 'x') + "#";
  EXPECT_EQ(errorOf(lunga, campi), 0);
  EXPECT_EQ(campi[0].size(), 40000);
}

TEST(SeparaCampi, FiftyOneFieldsFitAFiftySecondWithTextIsError9) {
  QStringList campi;
  for (int i = 0; i < 51; ++i) campi << QString::number(i);
  Campi letti;
  EXPECT_EQ(errorOf(RigaDelimitata(campi), letti), 0);
  EXPECT_EQ(letti[50], "50");
  EXPECT_EQ(errorOf(RigaDelimitata(campi + QStringList{""}), letti), 0);
  EXPECT_EQ(errorOf(RigaDelimitata(campi + QStringList{"x"}), letti), 9);
}

// The byte split finds its "#"s by blocks of the line: fields of every length, put so that the
// "#"s fall on each place of a block and of a word, and a line's end on each place too.
TEST(SeparaCampiByte, SplitsAsTheTextSplitWhereverTheMarksFall) {
  for (int inizio = 0; inizio < 70; ++inizio) {
    QByteArray riga = "#" + QByteArray(inizio, 'x');
    for (int campo = 0; riga.size() < 200; ++campo) {
      riga += "#,#" + QByteArray(campo % 23, char('a' + campo % 26));
      ExpectSameSplit(riga);                 // the last field without its closing "#"
      ExpectSameSplit(riga + "#");           // closed
      ExpectSameSplit(riga + "#,");          // a separator cut short
      ExpectSameSplit(riga + "##x#");        // "#" inside the skipped separator
    }
  }
  for (const char* riga : {"", "#", "##", "###", "#a#,#", "#a", "x#a#", "#a#,#b#,#"}) ExpectSameSplit(riga);
  // Past the 51st field: an empty one is let by, one with text is error 9.
  QByteArray lunga = "#0#";
  for (int i = 1; i < 51; ++i) lunga += ",#" + QByteArray::number(i) + "#";
  ExpectSameSplit(lunga + ",##");
  ExpectSameSplit(lunga + ",#x#");
  std::array<QByteArrayView, 2> due;
  EXPECT_THROW(SeparaCampiByte(lunga + ",#x#", due), plat::RuntimeError);
  SeparaCampiByte("#C#,#1000#,#AZIENDA#", due);
  EXPECT_EQ(due[0], "C");
  EXPECT_EQ(due[1], "1000");
}

TEST(FileHelpers, EmptyOrMissingFiles) {
  test::TempHome home;
  home.write("vuoto.txt", "");
  home.write("crlf.txt", "\r\n");
  home.write("Dati.TXT", "#a#");
  EXPECT_TRUE(FileVuotoOAssente(home.file("manca.txt")));
  EXPECT_TRUE(FileVuotoOAssente(home.file("vuoto.txt")));
  EXPECT_FALSE(FileVuotoOAssente(home.file("crlf.txt")));
  EXPECT_FALSE(FileVuotoOAssente(home.file("dati.txt")));
  EXPECT_TRUE(FileVuotoOAssente(home.path()));  // a folder is no file
  EXPECT_FALSE(FileHaRighe(home.file("vuoto.txt")));
  EXPECT_TRUE(FileHaRighe(home.file("DATI.txt")));
  try {
    FileHaRighe(home.file("manca.txt"));
    FAIL();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
}

// A move within the folder tree needs no room on the disk: the file is renamed, not copied.
TEST(FileHelpers, SpostaFileRenamesEvenOnAFullDisk) {
  test::TempHome home;
  home.write("compo.tx1", QByteArray(64 * 1024, 'c'));
  QDir(home.path()).mkdir("CAR");
  home.write("CAR/compo.car", "vecchio");
  const QString origine = home.file("compo.tx1");
  {
    test::DiscoPieno disco(1024);
    SpostaFile(origine, home.file("CAR/compo.car"));
  }
  EXPECT_FALSE(QFile::exists(origine));
  EXPECT_EQ(home.read("CAR/compo.car"), QByteArray(64 * 1024, 'c'));
}

TEST(FileHelpers, SpostaFileCreatesTheFolderAndReplaces) {
  test::TempHome home;
  SpostaFile(home.file("manca.tx1"), home.file("CAR/manca.tx1"));  // nothing to do
  EXPECT_FALSE(QDir(home.file("CAR")).exists());

  home.write("oper.tx1", "nuovo");
  SpostaFile(home.file("OPER.TX1"), home.file("CAR/oper.tx1"));
  EXPECT_EQ(home.read("CAR/oper.tx1"), "nuovo");
  EXPECT_FALSE(QFile::exists(home.file("oper.tx1")));

  home.write("oper.tx1", "ancora");
  SpostaFile(home.file("oper.tx1"), home.file("car/OPER.tx1"));  // existing variants are used
  EXPECT_EQ(home.read("CAR/oper.tx1"), "ancora");
  EXPECT_EQ(QDir(home.file("CAR")).entryList(QDir::Files), QStringList{"oper.tx1"});

  SpostaFile(home.file("CAR/oper.tx1"), home.file("car/OPER.TX1"));  // onto itself: kept
  EXPECT_EQ(home.read("CAR/oper.tx1"), "ancora");

  home.write("x.tx1", "x");
  try {
    SpostaFile(home.file("x.tx1"), home.file("a/b/x.tx1"));  // one level only
    FAIL();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 76);
  }
  EXPECT_TRUE(QFile::exists(home.file("x.tx1")));
}

// Each refusal of a move names what refused it: the archive folder that takes no file, a folder
// under the file's name, the missing folder above.
TEST(FileHelpers, SpostaFileSaysThePathItCouldNotUse) {
  test::TempHome home;
  home.write("oper.tx1", "nuovo");
  ASSERT_TRUE(QDir(home.path()).mkpath("CAR"));
  ASSERT_TRUE(QDir(home.path()).mkpath("BAD/oper.car"));
  // A folder that takes no change, whoever the account: immutable where the machine allows it.
  const QString car = home.file("CAR");
  const bool immutabile = test::Immutabile(car, true);
  if (!immutabile) QFile::setPermissions(car, QFile::ReadOwner | QFile::ExeOwner);
  struct Caso {
    QString destinazione;
    int numero;
    QString descrizione;
  };
  for (const Caso& c : {Caso{home.file("CAR/oper.car"), 70, "Autorizzazione negata: " + car},
                        Caso{home.file("BAD/oper.car"), 75, "Errore di accesso al percorso/file: " + home.file("BAD/oper.car")},
                        Caso{home.file("a/b/oper.car"), 76, "Impossibile trovare il percorso: " + home.file("a")}}) {
    SCOPED_TRACE(c.destinazione.toStdString());
    try {
      SpostaFile(home.file("oper.tx1"), c.destinazione);
      ADD_FAILURE() << "moved";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.number(), c.numero);
      EXPECT_EQ(e.description(), c.descrizione);
    }
    EXPECT_EQ(home.read("oper.tx1"), "nuovo");
  }
  if (immutabile) test::Immutabile(car, false);
  else QFile::setPermissions(car, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
