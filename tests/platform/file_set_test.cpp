// A set of files put in place all or none, and what a look at the folder does with the record a
// stopped replacement left.
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>

#include <unistd.h>

#include "platform/text/file_set.h"
#include "support/temp_home.h"

namespace {

using Voci = QMap<QString, QByteArray>;  // name (a folder ends in "/"), content

// What a folder holds, below it too; the per-user values of the test's folder aside.
Voci Contenuto(const QString& cartella) {
  Voci v;
  for (const QFileInfo& f :
       QDir(cartella).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (f.fileName() == u"config") continue;
    if (f.isDir()) {
      for (auto [nome, byte] : Contenuto(f.filePath()).asKeyValueRange()) v.insert(f.fileName() + u'/' + nome, byte);
      v.insert(f.fileName() + u'/', {});
      continue;
    }
    QFile file(f.filePath());
    file.open(QIODevice::ReadOnly);
    v.insert(f.fileName(), file.readAll());
  }
  return v;
}

std::string Mostra(const Voci& v) {
  std::string testo;
  for (auto [nome, byte] : v.asKeyValueRange()) testo += "\n  " + nome.toStdString() + ": " + byte.toStdString();
  return testo;
}

// A replacement stopped at some point: what its private folder and the folder held, what a look
// leaves.
struct Fermata {
  const char* nome;
  Voci prima;
  Voci dopo;
};

const char* const kRecordPendente =
    "file-set 1\npending\nmember new linked a.txt\nmember new moved b.txt\nmember new none c.txt\n"
    "member none linked d.txt\nmember none moved e.txt\nend\n";

void PrintTo(const Fermata& f, std::ostream* os) { *os << f.nome; }

class FermataTest : public ::testing::TestWithParam<Fermata> {};

TEST_P(FermataTest, ALookFinishesOrUndoesIt) {
  test::TempHome home;
  for (auto [nome, byte] : GetParam().prima.asKeyValueRange()) {
    if (nome.endsWith(u'/')) QDir(home.path()).mkpath(nome);
    else home.write(nome, byte);
  }
  EXPECT_TRUE(txt::recoverReplacements(home.path()));
  const Voci dopo = Contenuto(home.path());
  EXPECT_TRUE(dopo == GetParam().dopo) << Mostra(dopo);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, FermataTest,
    ::testing::Values(
        // Every name changed: each older file comes back, the name that had none is freed.
        Fermata{"PendenteTuttoCambiato",
                {{".file-set-aB3dE5/record", kRecordPendente},
                 {".file-set-aB3dE5/old-0", "a vecchio"},
                 {".file-set-aB3dE5/old-1", "b vecchio"},
                 {".file-set-aB3dE5/old-3", "d vecchio"},
                 {".file-set-aB3dE5/old-4", "e vecchio"},
                 {"a.txt", "a nuovo"},
                 {"b.txt", "b nuovo"},
                 {"c.txt", "c nuovo"},
                 {"altro.txt", "altro"}},
                {{"a.txt", "a vecchio"},
                 {"b.txt", "b vecchio"},
                 {"d.txt", "d vecchio"},
                 {"e.txt", "e vecchio"},
                 {"altro.txt", "altro"}}},
        // Stopped before any new file took its name: the older files still stand (a.txt and d.txt
        // besides kept as second links; b.txt and e.txt not yet moved), c.txt was never there, and
        // a file of the user's that appeared under c.txt meanwhile is not the set's to remove.
        Fermata{"PendenteNullaCambiato",
                {{".file-set-aB3dE5/record", kRecordPendente},
                 {".file-set-aB3dE5/old-0", "a vecchio"},
                 {".file-set-aB3dE5/old-3", "d vecchio"},
                 {".file-set-aB3dE5/new-0", "a nuovo"},
                 {".file-set-aB3dE5/new-1", "b nuovo"},
                 {".file-set-aB3dE5/new-2", "c nuovo"},
                 {"a.txt", "a vecchio"},
                 {"b.txt", "b vecchio"},
                 {"c.txt", "c dell'utente"},
                 {"d.txt", "d vecchio"},
                 {"e.txt", "e vecchio"}},
                {{"a.txt", "a vecchio"},
                 {"b.txt", "b vecchio"},
                 {"c.txt", "c dell'utente"},
                 {"d.txt", "d vecchio"},
                 {"e.txt", "e vecchio"}}},
        // Done: the new set stands, the older files go.
        Fermata{"Finito",
                {{".file-set-aB3dE5/record",
                  "file-set 1\ndone\nmember new linked a.txt\nmember none moved e.txt\nend\n"},
                 {".file-set-aB3dE5/old-0", "a vecchio"},
                 {".file-set-aB3dE5/old-1", "e vecchio"},
                 {"a.txt", "a nuovo"}},
                {{"a.txt", "a nuovo"}}},
        // Without a valid record (none, cut short, of another form) no name had changed yet.
        Fermata{"SenzaRecord",
                {{".file-set-aB3dE5/new-0", "a nuovo"},
                 {".file-set-aB3dE5/old-0", "a vecchio"},
                 {".file-set-fG7hI9/record.tmp", "file-set 1\npending\nmember new linked a.txt\nend\n"},
                 {".file-set-jK1lM2/record", "file-set 1\npending\nmember new linked a.txt\n"},
                 {".file-set-nO3pQ4/record", "file-set 2\npending\nmember new linked a.txt\nend\n"},
                 {".file-set-rS5tU6/record", "file-set 1\npending\nmember new linked ../a.txt\nend\n"},
                 {".file-set-rS5tU6/old-0", "fuori"},
                 {"a.txt", "a vecchio"}},
                {{"a.txt", "a vecchio"}}},
        // Folders that are no replacement's are left alone: one holding a name of another's, one
        // whose name only looks alike.
        Fermata{"CartelleAltrui",
                {{".file-set-aB3dE5/record", "file-set 1\ndone\nmember new linked a.txt\nend\n"},
                 {".file-set-aB3dE5/lettera.doc", "mia"},
                 {".file-set-mio/old-0", "mio"},
                 {"a.txt", "a"}},
                {{".file-set-aB3dE5/", {}},
                 {".file-set-aB3dE5/record", "file-set 1\ndone\nmember new linked a.txt\nend\n"},
                 {".file-set-aB3dE5/lettera.doc", "mia"},
                 {".file-set-mio/", {}},
                 {".file-set-mio/old-0", "mio"},
                 {"a.txt", "a"}}}),
    [](const ::testing::TestParamInfo<Fermata>& info) { return std::string(info.param.nome); });

// A replacement still running is not a stopped one: a look leaves it alone, and it goes on to put
// its set in place. Then nothing of it is left.
TEST(FileSetReplacer, ALookLeavesARunningReplacementAlone) {
  test::TempHome home;
  home.write("a.txt", "a vecchio");
  home.write("b.txt", "b vecchio");
  {
    txt::FileSetReplacer set(home.path());
    txt::FileReplacer& a = set.add("a.txt");
    ASSERT_TRUE(a.open() && a.write("a nuovo"));
    set.remove("b.txt");
    const QStringList privata = QDir(home.path()).entryList({".file-set-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(privata.size(), 1);
    EXPECT_TRUE(txt::recoverReplacements(home.path()));
    EXPECT_EQ(QDir(home.path()).entryList({".file-set-*"}, QDir::Dirs | QDir::Hidden), privata);
    ASSERT_TRUE(set.commit());
  }
  EXPECT_TRUE(Contenuto(home.path()) == (Voci{{"a.txt", "a nuovo"}})) << Mostra(Contenuto(home.path()));
}

// A set dropped before its commit leaves the folder as it was.
TEST(FileSetReplacer, ASetNotCommittedLeavesNothing) {
  test::TempHome home;
  home.write("a.txt", "a vecchio");
  {
    txt::FileSetReplacer set(home.path());
    txt::FileReplacer& a = set.add("a.txt");
    ASSERT_TRUE(a.open() && a.write("a nuovo"));
    txt::FileReplacer& b = set.add("b.txt");
    ASSERT_TRUE(b.open());
  }
  EXPECT_TRUE(Contenuto(home.path()) == (Voci{{"a.txt", "a vecchio"}})) << Mostra(Contenuto(home.path()));
}

}  // namespace
