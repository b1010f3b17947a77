// A set of files put in place all or none, and what a look at the folder does with the record a
// stopped replacement left: what it finishes or undoes, and what it refuses to judge.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include "platform/text/file_set.h"
#include "platform/text/file_set_known.h"
#include "platform/text/safe_file.h"
#include "support/guasti.h"
#include "support/temp_home.h"

namespace {

using Voci = QMap<QString, QByteArray>;  // name (a folder ends in "/"), content

// The set's folder is "programma" in the test's folder; beside it stands fuori.txt, which no look
// may touch.
const QString kCartella = QStringLiteral("programma");
const QByteArray kFuori = "di un altro";

// What a folder holds, below it too; the lock of its sets, what they know of their files and the
// per-user values of the test's folder aside.
Voci Contenuto(const QString& cartella) {
  Voci v;
  for (const QFileInfo& f :
       QDir(cartella).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (f.fileName() == QLatin1String(txt::kFolderLockName) || f.fileName() == QLatin1String(txt::fileset::kKnownName) ||
        f.fileName() == u"config")
      continue;
    if (f.isDir() && !f.isSymLink()) {
      for (auto [nome, byte] : Contenuto(f.filePath()).asKeyValueRange()) v.insert(f.fileName() + u'/' + nome, byte);
      v.insert(f.fileName() + u'/', {});
      continue;
    }
    QFile file(f.filePath());
    file.open(QIODevice::ReadOnly);
    v.insert(f.fileName(), f.isSymLink() ? QByteArray("-> ") + f.symLinkTarget().toUtf8() : file.readAll());
  }
  return v;
}

std::string Mostra(const Voci& v) {
  std::string testo;
  for (auto [nome, byte] : v.asKeyValueRange()) testo += "\n  " + nome.toStdString() + ": " + byte.toStdString();
  return testo;
}

// The 128-bit XXH3 of bytes, as its canonical 16 bytes.
QByteArray Xxh3(const QByteArray& byte) {
  XXH128_canonical_t c;
  XXH128_canonicalFromHash(&c, XXH3_128bits(byte.constData(), size_t(byte.size())));
  return QByteArray(reinterpret_cast<const char*>(c.digest), sizeof c.digest);
}

// A replacement stopped at some point: what the folder held (its private folder ".file-set-aB3dE5"
// among it), which of its files are second links of which, the record, what a look leaves. In the
// record "@<name>" stands for the device and inode of that file of the folder, "&<name>" for its
// device and inode, size and SHA-256 (the third form's fields), "^<name>" the same with the hash of
// the fourth form.
struct Fermata {
  const char* nome;
  Voci prima;
  QList<QPair<QString, QString>> collegamenti;  // a second link: name, of the file
  QByteArray record;                            // none when empty
  Voci dopo;                                    // with `fallito`: nothing changes
  QString fallito;                              // the path the look names, in the folder; "" when it succeeds
  bool copiata = false;  // the look runs on a copy of the folder that keeps no inode and no second link
};

void PrintTo(const Fermata& f, std::ostream* os) { *os << f.nome; }

const QString P = QStringLiteral(".file-set-aB3dE5/");

class Cartella {
 public:
  explicit Cartella(const Fermata& f) {
    QDir(home.path()).mkdir(kCartella);
    home.write("fuori.txt", kFuori);
    for (auto [nome, byte] : f.prima.asKeyValueRange()) {
      if (nome.endsWith(u'/')) QDir(percorso()).mkpath(nome);
      else home.write(kCartella + u'/' + nome, byte);
    }
    for (const auto& [nome, di] : f.collegamenti)
      EXPECT_EQ(::link(QFile::encodeName(percorso(di)).constData(), QFile::encodeName(percorso(nome)).constData()), 0);
    if (f.record.isEmpty()) return;
    QByteArray record = f.record;
    static const QRegularExpression segnaposto(QStringLiteral("([@&^])([^ \\n]+)"));
    for (const QRegularExpressionMatch& m : segnaposto.globalMatch(QString::fromUtf8(f.record))) {
      struct stat st;
      EXPECT_EQ(::lstat(QFile::encodeName(percorso(m.captured(2))).constData(), &st), 0) << m.captured(2).toStdString();
      QByteArray campi = QByteArray::number(st.st_dev) + ':' + QByteArray::number(st.st_ino);
      const QByteArray byte = home.read(kCartella + u'/' + m.captured(2));
      if (m.captured(1) == u"&")
        campi += ' ' + QByteArray::number(byte.size()) + ':' + QCryptographicHash::hash(byte, QCryptographicHash::Sha256).toHex();
      if (m.captured(1) == u"^") campi += ' ' + QByteArray::number(byte.size()) + ':' + Xxh3(byte).toHex();
      record.replace(m.captured(0).toUtf8(), campi);
    }
    home.write(kCartella + u'/' + P + QStringLiteral("record"), record);
    if (!f.copiata) return;
    // Copied as a copy that keeps no second link does, under the same name.
    QProcess cp;
    cp.start("cp", {"-R", percorso(), home.file("copia")});
    EXPECT_TRUE(cp.waitForFinished(30000) && cp.exitCode() == 0);
    EXPECT_TRUE(QDir(percorso()).removeRecursively());
    EXPECT_TRUE(QDir().rename(home.file("copia"), percorso()));
  }
  QString percorso(const QString& nome = QString()) const {
    return home.file(kCartella) + (nome.isEmpty() ? QString() : u'/' + nome);
  }
  test::TempHome home;
};

class FermataTest : public ::testing::TestWithParam<Fermata> {};

TEST_P(FermataTest, ALookFinishesOrUndoesItOrSaysWhatItCouldNotJudge) {
  const Fermata& f = GetParam();
  Cartella c(f);
  const Voci prima = Contenuto(c.percorso());
  QString guasto;
  const bool riuscito = txt::recoverReplacements(c.percorso(), &guasto);
  const Voci dopo = Contenuto(c.percorso());
  EXPECT_EQ(c.home.read("fuori.txt"), kFuori);
  if (f.fallito.isEmpty()) {
    EXPECT_TRUE(riuscito) << guasto.toStdString();
    EXPECT_TRUE(dopo == f.dopo) << Mostra(dopo);
  } else {
    EXPECT_FALSE(riuscito);
    EXPECT_EQ(guasto, c.percorso(f.fallito));
    EXPECT_TRUE(dopo == prima) << Mostra(dopo);
  }
}

// Every name changed: each older file back, the name that had none freed.
const QByteArray kTuttoCambiato =
    "file-set 2\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt\nmember new @b.txt moved @" +
    P.toUtf8() + "old-1 b.txt\nmember new @c.txt none - c.txt\nmember none - linked @" + P.toUtf8() +
    "old-3 d.txt\nmember none - moved @" + P.toUtf8() + "old-4 e.txt\nend\n";
const Voci kTuttoCambiatoPrima = {{P + "old-0", "a vecchio"}, {P + "old-1", "b vecchio"}, {P + "old-3", "d vecchio"},
                                  {P + "old-4", "e vecchio"}, {"a.txt", "a nuovo"},       {"b.txt", "b nuovo"},
                                  {"c.txt", "c nuovo"},       {"altro.txt", "altro"}};
const Voci kTuttoCambiatoDopo = {{"a.txt", "a vecchio"}, {"b.txt", "b vecchio"}, {"d.txt", "d vecchio"},
                                 {"e.txt", "e vecchio"}, {"altro.txt", "altro"}};

// The same in the third form, which also tells each file by its size and hash.
const QByteArray kTuttoCambiatoTerza =
    "file-set 3\npending\nmember new &a.txt linked &" + P.toUtf8() + "old-0 a.txt\nmember new &b.txt moved &" +
    P.toUtf8() + "old-1 b.txt\nmember new &c.txt none - - c.txt\nmember none - - linked &" + P.toUtf8() +
    "old-3 d.txt\nmember none - - moved &" + P.toUtf8() + "old-4 e.txt\nend\n";

// Stopped before any new file took its name, in the third form; c.txt was never there.
const Voci kNullaCambiatoPrima = {{P + "new-0", "a nuovo"}, {P + "new-2", "c nuovo"}, {"a.txt", "a vecchio"},
                                  {"b.txt", "b vecchio"},    {"d.txt", "d vecchio"}};
const QList<QPair<QString, QString>> kNullaCambiatoLink = {{P + "old-0", "a.txt"}, {P + "old-3", "d.txt"}};
const QByteArray kNullaCambiatoTerza = "file-set 3\npending\nmember new &" + P.toUtf8() + "new-0 linked &a.txt a.txt\n"
                                       "member none - - moved &b.txt b.txt\nmember new &" + P.toUtf8() +
                                       "new-2 none - - c.txt\nmember none - - linked &d.txt d.txt\nend\n";
const Voci kNullaCambiatoDopo = {{"a.txt", "a vecchio"}, {"b.txt", "b vecchio"}, {"d.txt", "d vecchio"}};

// A record of the third form in the fourth, as sets now write it.
QByteArray Quarta(QByteArray terza) { return terza.replace("file-set 3", "file-set 4").replace('&', '^'); }

// A record that names fuori.txt through "..": with the name check gone, the look would put old-0
// in its place.
QByteArray Fuori(const QByteArray& nome) {
  return "file-set 2\npending\nmember new @../fuori.txt linked @" + P.toUtf8() + "old-0 " + nome + "\nend\n";
}

INSTANTIATE_TEST_SUITE_P(
    Casi, FermataTest,
    ::testing::Values(
        Fermata{"PendenteTuttoCambiato", kTuttoCambiatoPrima, {}, kTuttoCambiato, kTuttoCambiatoDopo, {}},
        // The same from an earlier version's record, which names no file.
        Fermata{"PendentePrimaForma",
                kTuttoCambiatoPrima,
                {},
                "file-set 1\npending\nmember new linked a.txt\nmember new moved b.txt\nmember new none c.txt\n"
                "member none linked d.txt\nmember none moved e.txt\nend\n",
                kTuttoCambiatoDopo,
                {}},
        // Stopped before any new file took its name: the older files still stand (a.txt and d.txt
        // kept besides as second links; b.txt and e.txt not yet moved), c.txt was never there, and a
        // file of the user's that appeared under c.txt meanwhile is not the set's to remove.
        Fermata{"PendenteNullaCambiato",
                {{P + "new-0", "a nuovo"},
                 {P + "new-1", "b nuovo"},
                 {P + "new-2", "c nuovo"},
                 {"a.txt", "a vecchio"},
                 {"b.txt", "b vecchio"},
                 {"c.txt", "c dell'utente"},
                 {"d.txt", "d vecchio"},
                 {"e.txt", "e vecchio"}},
                {{P + "old-0", "a.txt"}, {P + "old-3", "d.txt"}},
                "file-set 2\npending\nmember new @" + P.toUtf8() + "new-0 linked @a.txt a.txt\nmember new @" +
                    P.toUtf8() + "new-1 moved @b.txt b.txt\nmember new @" + P.toUtf8() +
                    "new-2 none - c.txt\nmember none - linked @d.txt d.txt\nmember none - moved @e.txt e.txt\nend\n",
                {{"a.txt", "a vecchio"},
                 {"b.txt", "b vecchio"},
                 {"c.txt", "c dell'utente"},
                 {"d.txt", "d vecchio"},
                 {"e.txt", "e vecchio"}},
                {}},
        // Done: the new set stands, the older files go.
        Fermata{"Finito",
                {{P + "old-0", "a vecchio"}, {P + "old-1", "e vecchio"}, {"a.txt", "a nuovo"}},
                {},
                "file-set 2\ndone\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt\nmember none - moved @" +
                    P.toUtf8() + "old-1 e.txt\nend\n",
                {{"a.txt", "a nuovo"}},
                {}},
        // Without a record no name had changed yet: a new file, a second link, a record never named.
        Fermata{"SenzaRecord",
                {{P + "new-0", "a nuovo"}, {P + "record.tmp", "file-set 2\npen"}, {"a.txt", "a vecchio"}},
                {{P + "old-0", "a.txt"}},
                {},
                {{"a.txt", "a vecchio"}},
                {}},
        // What the look cannot judge: it fails naming it, and changes nothing.
        Fermata{"FileAltrui", {{P + "old-0", "a vecchio"}, {P + ".nfs0000000001", "aperto"}, {"a.txt", "a nuovo"}}, {},
                "file-set 2\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt\nend\n", {},
                P + ".nfs0000000001"},
        Fermata{"RecordNonFile", {{P + "record/", {}}, {P + "old-0", "a vecchio"}}, {}, {}, {}, P + "record"},
        Fermata{"RecordVuoto", {{P + "old-0", "a vecchio"}, {P + "record", ""}}, {}, {}, {}, P + "record"},
        Fermata{"RecordTroncato", {{P + "old-0", "a vecchio"}, {"a.txt", "a nuovo"}}, {},
                "file-set 2\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.t", {}, P + "record"},
        Fermata{"RecordSenzaFine", {{P + "old-0", "a vecchio"}, {"a.txt", "a nuovo"}}, {},
                "file-set 2\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt\n", {}, P + "record"},
        Fermata{"AltraVersione", {{P + "old-0", "a vecchio"}, {"a.txt", "a nuovo"}}, {},
                "file-set 9\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt\nend\n", {},
                P + "record"},
        Fermata{"NomeFuori", {{P + "old-0", "a vecchio"}}, {}, Fuori("..%2Ffuori.txt"), {}, P + "record"},
        Fermata{"NomeBarraInversa", {{P + "old-0", "a vecchio"}}, {}, Fuori("..%5Cfuori.txt"), {}, P + "record"},
        Fermata{"NomePunti", {{P + "old-0", "a vecchio"}}, {}, Fuori("%2E%2E"), {}, P + "record"},
        Fermata{"NomePunto", {{P + "old-0", "a vecchio"}}, {}, Fuori("."), {}, P + "record"},
        Fermata{"NomeNul", {{P + "old-0", "a vecchio"}, {"a.txt", "a nuovo"}}, {},
                "file-set 2\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt%00x\nend\n", {},
                P + "record"},
        Fermata{"NomeDoppio", {{P + "old-0", "a vecchio"}, {P + "old-1", "a piu' vecchio"}, {"a.txt", "a nuovo"}}, {},
                "file-set 2\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt\nmember new @a.txt "
                "linked @" + P.toUtf8() + "old-1 a.txt\nend\n", {}, P + "record"},
        Fermata{"FileOltreIlRecord", {{P + "old-0", "a vecchio"}, {P + "old-7", "?"}, {"a.txt", "a nuovo"}}, {},
                "file-set 2\npending\nmember new @a.txt linked @" + P.toUtf8() + "old-0 a.txt\nend\n", {},
                P + "old-7"},
        // The name holds a file that is neither the set's new one nor its older one.
        Fermata{"NomeDiUnAltro", {{P + "old-0", "a vecchio"}, {P + "new-0", "a nuovo"}, {"a.txt", "a dell'utente"}}, {},
                "file-set 2\npending\nmember new @" + P.toUtf8() + "new-0 moved @" + P.toUtf8() + "old-0 a.txt\nend\n",
                {}, "a.txt"},
        // The third form, in the folder itself and in a copy of it that kept no inode and no second
        // link: each file is told by its bytes, so the copy's look does what the folder's does.
        Fermata{"TerzaFormaTuttoCambiato", kTuttoCambiatoPrima, {}, kTuttoCambiatoTerza, kTuttoCambiatoDopo, {}},
        Fermata{"CopiaTuttoCambiato", kTuttoCambiatoPrima, {}, kTuttoCambiatoTerza, kTuttoCambiatoDopo, {}, true},
        Fermata{"TerzaFormaNullaCambiato", kNullaCambiatoPrima, kNullaCambiatoLink, kNullaCambiatoTerza,
                kNullaCambiatoDopo, {}},
        Fermata{"CopiaNullaCambiato", kNullaCambiatoPrima, kNullaCambiatoLink, kNullaCambiatoTerza, kNullaCambiatoDopo,
                {}, true},
        // The same in the fourth form, whose hash is another.
        Fermata{"QuartaFormaTuttoCambiato", kTuttoCambiatoPrima, {}, Quarta(kTuttoCambiatoTerza), kTuttoCambiatoDopo, {}},
        Fermata{"CopiaQuartaFormaTuttoCambiato", kTuttoCambiatoPrima, {}, Quarta(kTuttoCambiatoTerza),
                kTuttoCambiatoDopo, {}, true},
        Fermata{"CopiaQuartaFormaNullaCambiato", kNullaCambiatoPrima, kNullaCambiatoLink, Quarta(kNullaCambiatoTerza),
                kNullaCambiatoDopo, {}, true},
        // A hash of the third form's length in the fourth is no hash of it.
        Fermata{"QuartaFormaHashDellaTerza", kTuttoCambiatoPrima, {},
                QByteArray(kTuttoCambiatoTerza).replace("file-set 3", "file-set 4"), {}, P + "record"},
        // In the copy, a name holding bytes that are neither the new file's nor the older one's.
        Fermata{"CopiaNomeDiUnAltro",
                {{P + "old-0", "a vecchio"}, {P + "new-0", "a nuovo"}, {"a.txt", "a dell'utente"}},
                {},
                "file-set 3\npending\nmember new &" + P.toUtf8() + "new-0 moved &" + P.toUtf8() + "old-0 a.txt\nend\n",
                {},
                "a.txt",
                true},
        // A file of the new one's size but other bytes is not the set's: the user's c.txt stays.
        Fermata{"StessaLunghezzaAltriByte",
                {{P + "new-0", "c nuovo"}, {"c.txt", "C NUOVO"}},
                {},
                "file-set 3\npending\nmember new &" + P.toUtf8() + "new-0 none - - c.txt\nend\n",
                {{"c.txt", "C NUOVO"}},
                {}},
        // A record of the third form whose content field is not a size and a hash.
        Fermata{"TerzaFormaHashGuasto", {{P + "old-0", "a vecchio"}, {"a.txt", "a nuovo"}}, {},
                "file-set 3\npending\nmember new @a.txt 7:xyz linked @" + P.toUtf8() + "old-0 - a.txt\nend\n", {},
                P + "record"},
        // Without a record no name of the folder changed: an older file kept there that is no second
        // link (the folder copied) is a copy of the one under its name, and goes with the rest.
        Fermata{"SenzaRecordCopiaDiCartella",
                {{P + "new-0", "a nuovo"}, {P + "old-0", "a vecchio"}, {"a.txt", "a vecchio"}},
                {},
                {},
                {{"a.txt", "a vecchio"}},
                {}}),
    [](const ::testing::TestParamInfo<Fermata>& info) { return std::string(info.param.nome); });

// A private folder that is a link, wherever it points, is not one to judge.
// A finished set whose older file cannot be removed yet keeps its record: once the file may go,
// the next look removes both, where a lone older file would fail every look after.
TEST(FileSetLook, AnOlderFileThatCannotBeRemovedKeepsTheRecordForTheNextLook) {
  Cartella c(Fermata{"",
                     {{P + "old-0", "a vecchio"}, {"a.txt", "a nuovo"}},
                     {},
                     "file-set 2\ndone\nmember new @a.txt moved @" + P.toUtf8() + "old-0 a.txt\nend\n",
                     {},
                     {}});
  const QString vecchio = c.percorso(P + "old-0");
  if (!test::Immutabile(vecchio, true)) GTEST_SKIP() << "no immutable files here";
  QString guasto;
  txt::recoverReplacements(c.percorso(), &guasto);  // the set stands either way
  test::Immutabile(vecchio, false);
  EXPECT_EQ(c.home.read(kCartella + "/a.txt"), "a nuovo");
  EXPECT_TRUE(QFile::exists(c.percorso(P + "record")));
  EXPECT_TRUE(txt::recoverReplacements(c.percorso(), &guasto)) << guasto.toStdString();
  EXPECT_TRUE(Contenuto(c.percorso()) == (Voci{{"a.txt", "a nuovo"}})) << Mostra(Contenuto(c.percorso()));
}

TEST(FileSetLook, APrivateFolderThatIsALinkFailsTheLook) {
  Cartella c(Fermata{"", {{"altrove/old-0", "x"}}, {}, {}, {}, {}});
  ASSERT_TRUE(c.home.link(c.percorso("altrove"), kCartella + u'/' + P.chopped(1)));
  QString guasto;
  EXPECT_FALSE(txt::recoverReplacements(c.percorso(), &guasto));
  EXPECT_EQ(guasto, c.percorso(P.chopped(1)));
  EXPECT_EQ(c.home.read(kCartella + QStringLiteral("/altrove/old-0")), "x");
}

// The private folder takes its folder's group and permissions, for any account that may undo it.
TEST(FileSetReplacer, ThePrivateFolderTakesTheFoldersPermissions) {
  test::TempHome home;
  ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 02770), 0);
  txt::FileSetReplacer set(home.path());
  txt::FileReplacer& a = set.add("a.txt");
  ASSERT_TRUE(a.open() && a.write("a"));
  const QStringList privata = QDir(home.path()).entryList({".file-set-*"}, QDir::Dirs | QDir::Hidden);
  ASSERT_EQ(privata.size(), 1);
  struct stat cartella, st;
  ASSERT_EQ(::stat(QFile::encodeName(home.path()).constData(), &cartella), 0);
  ASSERT_EQ(::stat(QFile::encodeName(home.file(privata[0])).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 02770u);
  EXPECT_EQ(st.st_gid, cartella.st_gid);
  EXPECT_TRUE(set.commit());
}

// A name that is no file name of the folder is refused before anything is written.
TEST(FileSetReplacer, ANameOutsideTheFolderFailsTheCommit) {
  Cartella c(Fermata{"", {{"a.txt", "a vecchio"}}, {}, {}, {}, {}});
  {
    txt::FileSetReplacer set(c.percorso());
    txt::FileReplacer& a = set.add("a.txt");
    ASSERT_TRUE(a.open() && a.write("a nuovo"));
    set.remove("../fuori.txt");
    EXPECT_FALSE(set.commit());
    EXPECT_EQ(set.error(), txt::WriteError::BadName);
  }
  EXPECT_EQ(c.home.read("fuori.txt"), kFuori);
  EXPECT_TRUE(Contenuto(c.percorso()) == (Voci{{"a.txt", "a vecchio"}})) << Mostra(Contenuto(c.percorso()));
}

// A name added twice fails the commit before any name changes: its record would name it twice,
// which no look reads.
TEST(FileSetReplacer, ANameAddedTwiceFailsTheCommit) {
  Cartella c(Fermata{"", {{"a.txt", "a vecchio"}}, {}, {}, {}, {}});
  {
    txt::FileSetReplacer set(c.percorso());
    for (const char* testo : {"a primo", "a secondo"}) {
      txt::FileReplacer& a = set.add("a.txt");
      a.open();
      a.write(testo);
    }
    EXPECT_FALSE(set.commit());
    EXPECT_EQ(set.error(), txt::WriteError::BadName);
    EXPECT_EQ(set.failedPath(), c.percorso("a.txt"));
  }
  EXPECT_TRUE(Contenuto(c.percorso()) == (Voci{{"a.txt", "a vecchio"}})) << Mostra(Contenuto(c.percorso()));
}

// A look of another thread (as of another process) waits while a replacement runs, then finds the
// set whole: never the folder half replaced.
TEST(FileSetReplacer, ALookWaitsForARunningReplacement) {
  test::TempHome home;
  home.write("a.txt", "a vecchio");
  home.write("b.txt", "b vecchio");
  std::atomic<bool> guardato{false};
  bool riuscito = false;
  std::exception_ptr errore;
  // A failed check leaves the test with the look still waiting: it is joined on the way out.
  std::jthread sguardo;
  {
    txt::FileSetReplacer set(home.path());
    txt::FileReplacer& a = set.add("a.txt");
    ASSERT_TRUE(a.open() && a.write("a nuovo"));
    set.remove("b.txt");
    sguardo = std::jthread([&] {
      try {
        riuscito = txt::recoverReplacements(home.path());
      } catch (...) {
        errore = std::current_exception();  // the test's to report, not the thread's to end the program
      }
      guardato = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(guardato);
    ASSERT_TRUE(set.commit());
  }
  sguardo.join();
  if (errore) std::rethrow_exception(errore);
  EXPECT_TRUE(riuscito);
  EXPECT_TRUE(Contenuto(home.path()) == (Voci{{"a.txt", "a nuovo"}})) << Mostra(Contenuto(home.path()));
}

// The folder's lock: a second holder waits for the first, and gives up at its limit; the thread
// that holds it takes it again at once.
TEST(FolderLock, OneHolderAtATime) {
  test::TempHome home;
  txt::FolderLock primo(home.path());
  ASSERT_TRUE(primo.acquire(std::chrono::milliseconds(0)));
  txt::FolderLock ancora(home.path());
  EXPECT_TRUE(ancora.acquire(std::chrono::milliseconds(0)));
  int attese = 0;
  bool preso = true, occupato = false;
  std::thread([&] {
    txt::FolderLock secondo(home.path());
    preso = secondo.acquire(std::chrono::milliseconds(300), [&] { ++attese; });
    occupato = secondo.busy();
  }).join();
  EXPECT_FALSE(preso);
  EXPECT_TRUE(occupato);
  EXPECT_GT(attese, 0);
  ancora.release();
  std::thread([&] {
    txt::FolderLock secondo(home.path());
    preso = secondo.acquire(std::chrono::milliseconds(0));
  }).join();
  EXPECT_FALSE(preso) << "released once of twice, still held";
  primo.release();
  std::thread([&] {
    txt::FolderLock secondo(home.path());
    preso = secondo.acquire(std::chrono::milliseconds(0));
  }).join();
  EXPECT_TRUE(preso);
}

// The lock file takes the folder's group and permissions, also where a stop left it with its
// maker's alone: every account that may write the folder may take it.
TEST(FolderLock, TheLockFileTakesTheFoldersPermissions) {
  test::TempHome home;
  ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 02770), 0);
  home.write(".file-set.lock", "");
  ASSERT_EQ(::chmod(QFile::encodeName(home.file(".file-set.lock")).constData(), 0600), 0);
  txt::FolderLock blocco(home.path());
  ASSERT_TRUE(blocco.acquire(std::chrono::milliseconds(0)));
  EXPECT_EQ(home.mode(".file-set.lock"), 0660);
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

// What the sets of a folder know of the file standing under name now, as the next set over it
// takes it instead of reading the file.
std::optional<QByteArray> Noto(const QString& cartella, const QString& nome) {
  const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const txt::fileset::KnownFiles noti = txt::fileset::KnownFiles::read(fd);
  ::close(fd);
  struct stat st;
  if (::lstat(QFile::encodeName(cartella + u'/' + nome).constData(), &st) != 0) return std::nullopt;
  return noti.hashOf(nome, st);
}

void Posa(const QString& cartella, const Voci& nuovi, const QStringList& tolti = {}) {
  txt::FileSetReplacer set(cartella);
  for (auto [nome, byte] : nuovi.asKeyValueRange()) {
    txt::FileReplacer& f = set.add(nome);
    ASSERT_TRUE(f.open() && f.write(byte));
  }
  for (const QString& nome : tolti) set.remove(nome);
  ASSERT_TRUE(set.commit());
}

void Esegui(const QString& comando, const QStringList& argomenti) {
  QProcess p;
  p.start(comando, argomenti);
  ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << comando.toStdString();
}

// A set knows the bytes of each file it placed, by the hash it took as it wrote them, for as long as
// the file under that name is the one placed: not after another file took the name, the file was
// written again (another size or time of writing), or the folder was copied (other inodes).
TEST(FileSetKnown, ASetKnowsTheFilesItPlacedWhileTheyStandAsPlaced) {
  struct Caso {
    const char* nome;
    std::function<void(const test::TempHome&)> dopo;
    bool noto;
  };
  const QString a = QStringLiteral("programma/a.txt");
  const Caso casi[] = {
      {"Intatto", [](const test::TempHome&) {}, true},
      {"AltraMisura", [&](const test::TempHome& h) { h.write(a, "a nuovo e piu' lungo"); }, false},
      {"AltroTempoDiScrittura",
       [&](const test::TempHome& h) {
         const timespec tempi[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(h.file(a)).constData(), tempi, 0), 0);
       },
       false},
      {"AltroFileSulNome",
       [&](const test::TempHome& h) {
         Esegui("cp", {"-a", h.file(a), h.file("copia.txt")});
         ASSERT_TRUE(QFile::remove(h.file(a)) && QFile::rename(h.file("copia.txt"), h.file(a)));
       },
       false},
      {"CartellaCopiata",
       [](const test::TempHome& h) {
         Esegui("cp", {"-a", h.file(kCartella), h.file("copia")});
         ASSERT_TRUE(QDir(h.file(kCartella)).removeRecursively() && QDir().rename(h.file("copia"), h.file(kCartella)));
       },
       false},
      {"NotiTroncati",
       [](const test::TempHome& h) {
         QFile f(h.file(kCartella + u'/' + QLatin1String(txt::fileset::kKnownName)));
         ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(f.size() - 2));
       },
       false},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    test::TempHome home;
    home.write(kCartella + "/c.txt", "c vecchio");
    Posa(home.file(kCartella), {{"a.txt", "a nuovo"}, {"b.txt", "b nuovo"}}, {"c.txt"});
    EXPECT_EQ(Noto(home.file(kCartella), "b.txt"), Xxh3("b nuovo"));
    EXPECT_FALSE(Noto(home.file(kCartella), "c.txt"));
    caso.dopo(home);
    EXPECT_EQ(Noto(home.file(kCartella), "a.txt"), caso.noto ? std::optional(Xxh3("a nuovo")) : std::nullopt);
  }
}

// The known files' line for the file st describes under name, noting hash for its bytes.
QByteArray NotoCome(const struct stat& st, unsigned long long dispositivo, const QByteArray& hash, const char* nome) {
  return "file-set known 1\n" + QByteArray::number(dispositivo) + ':' + QByteArray::number(st.st_ino) + ' ' +
         QByteArray::number(st.st_size) + ' ' + QByteArray::number(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec) +
         ' ' + hash.toHex() + ' ' + nome + "\nend\n";
}

// The next set keeps what it knows of the files it did not touch, forgets what it removed, and
// learns what it placed; a link put at the known files' name is neither read nor written through,
// and the set's notes replace it as itself. An entry is the file under its name only on its device:
// the same inode, size and time of writing on another device is another file.
TEST(FileSetKnown, EachSetKeepsTheOthersFilesAndNeverFollowsALink) {
  test::TempHome home;
  QDir(home.path()).mkdir(kCartella);
  const QString cartella = home.file(kCartella);
  Posa(cartella, {{"a.txt", "a primo"}, {"b.txt", "b primo"}});
  Posa(cartella, {{"a.txt", "a secondo"}, {"d.txt", "d primo"}}, {"b.txt"});
  EXPECT_EQ(Noto(cartella, "a.txt"), Xxh3("a secondo"));
  EXPECT_EQ(Noto(cartella, "d.txt"), Xxh3("d primo"));
  home.write(kCartella + "/b.txt", "b primo");
  EXPECT_FALSE(Noto(cartella, "b.txt"));

  // Someone else's file, in the known files' own form, naming a.txt as it now stands with other bytes.
  struct stat st;
  ASSERT_EQ(::lstat(QFile::encodeName(cartella + "/a.txt").constData(), &st), 0);
  const QByteArray altrui = NotoCome(st, st.st_dev, Xxh3("a di un altro"), "a.txt");
  home.write("altrui", altrui);
  const QString noti = cartella + u'/' + QLatin1String(txt::fileset::kKnownName);
  ASSERT_TRUE(QFile::remove(noti) && home.link(home.file("altrui"), kCartella + u'/' + QLatin1String(txt::fileset::kKnownName)));
  EXPECT_FALSE(Noto(cartella, "a.txt"));
  Posa(cartella, {{"e.txt", "e primo"}});
  EXPECT_EQ(home.read("altrui"), altrui);
  EXPECT_FALSE(QFileInfo(noti).isSymLink());
  EXPECT_EQ(Noto(cartella, "e.txt"), Xxh3("e primo"));

  const QString nome = kCartella + u'/' + QLatin1String(txt::fileset::kKnownName);
  home.write(nome, NotoCome(st, st.st_dev + 1, Xxh3("a di un altro"), "a.txt"));
  EXPECT_FALSE(Noto(cartella, "a.txt"));
  home.write(nome, NotoCome(st, st.st_dev, Xxh3("a di un altro"), "a.txt"));
  EXPECT_EQ(Noto(cartella, "a.txt"), Xxh3("a di un altro"));
}

}  // namespace
