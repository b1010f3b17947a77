// Every way the program makes a file or a folder gives it its folder's group, and read and write
// for that group (a folder: and entry), whatever the umask; the secrets and copies nobody else's,
// the other files what the folder lets the others do.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/file_set.h"
#include "platform/text/group_share.h"
#include "platform/text/line_io.h"
#include "platform/text/safe_file.h"
#include "support/temp_home.h"

namespace {

// A group the folder takes where the test may give it one (as root): not the maker's own.
constexpr gid_t kAltroGruppo = 65530;

struct ScrittoreCondiviso {
  const char* nome;
  std::function<bool(const QString& percorso)> scrivi;
  bool cartella = false;
  txt::FileMode modo = txt::FileMode::Usual;
};

const std::vector<ScrittoreCondiviso> kScrittoriCondivisi = {
    {"replaceFile", [](const QString& p) { return txt::replaceFile(p, "x"); }},
    {"replaceFile gruppo", [](const QString& p) { return txt::replaceFile(p, "x", txt::FileMode::GroupOnly); }, false,
     txt::FileMode::GroupOnly},
    {"createWhole", [](const QString& p) { return txt::createWhole(p, "x", txt::FileMode::GroupOnly); }, false, txt::FileMode::GroupOnly},
    {"copyReplacing",
     [](const QString& p) {
       txt::replaceFile(p + ".sorgente", "x");
       return txt::copyReplacing(p + ".sorgente", p, txt::FileMode::GroupOnly);
     },
     false, txt::FileMode::GroupOnly},
    {"openForWriting",
     [](const QString& p) {
       const int fd = txt::openForWriting(p, true, true, txt::FileMode::Usual);
       return fd >= 0 && ::close(fd) == 0;
     }},
    {"ScratchFile",
     [](const QString& p) {
       txt::ScratchFile f(p);
       return f.open() && f.write("x") && f.close();
     }},
    {"LineWriter", [](const QString& p) { return txt::writeLines(p, {"x"}); }},
    {"FileSetReplacer",
     [](const QString& p) {
       txt::FileSetReplacer set(QFileInfo(p).absolutePath());
       txt::FileReplacer& f = set.add(QFileInfo(p).fileName());
       return f.open() && f.write("x") && set.commit();
     }},
    {"makeFolder", [](const QString& p) { return txt::makeFolder(p); }, true},
    {"makeFolders", [](const QString& p) { return txt::makeFolders(p + "/sotto") && QFile::exists(p); }, true},
};

struct CartellaCondivisa {
  mode_t modo;
  mode_t file, cartella;  // what a usual file and a folder made in it take
};

TEST(GroupShare, EveryWriterGivesTheFoldersGroupAndGroupReadAndWriteWhateverTheUmask) {
  const bool root = ::geteuid() == 0;
  for (const mode_t umask : {mode_t(022), mode_t(077), mode_t(0)}) {
    for (const CartellaCondivisa& c : {CartellaCondivisa{0770, 0660, 0770}, CartellaCondivisa{02775, 0664, 02775}, CartellaCondivisa{0750, 0660, 0770},
                              CartellaCondivisa{01777, 0666, 0777}}) {
      for (const ScrittoreCondiviso& s : kScrittoriCondivisi) {
        SCOPED_TRACE(std::string(s.nome) + ", umask " + std::to_string(umask) + ", folder " + std::to_string(c.modo));
        test::TempHome home;
        const QString cartella = home.file("programma");
        ASSERT_TRUE(QDir().mkdir(cartella));
        const QByteArray nativa = QFile::encodeName(cartella);
        if (root) {
          ASSERT_EQ(::chown(nativa.constData(), uid_t(-1), kAltroGruppo), 0);
        }
        ASSERT_EQ(::chmod(nativa.constData(), c.modo), 0);
        struct stat dentro;
        ASSERT_EQ(::stat(nativa.constData(), &dentro), 0);

        const mode_t prima = ::umask(umask);
        const bool scritto = s.scrivi(cartella + "/nuovo");
        ::umask(prima);
        ASSERT_TRUE(scritto);
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(cartella + "/nuovo").constData(), &st), 0);
        const mode_t atteso = s.cartella ? c.cartella : s.modo == txt::FileMode::GroupOnly ? 0660 : c.file;
        EXPECT_EQ(st.st_mode & 07777, atteso);
        EXPECT_EQ(st.st_gid, dentro.st_gid);
      }
    }
  }
}

// A file that one replaces keeps what its older file let the others do, and takes the group's
// read and write and the folder's group.
TEST(GroupShare, AReplacedFileKeepsWhatItLetTheOthersDo) {
  test::TempHome home;
  for (const auto& [vecchio, nuovo] : std::vector<std::pair<mode_t, mode_t>>{{0600, 0660}, {0644, 0664}, {0755, 0775}}) {
    SCOPED_TRACE(std::to_string(vecchio));
    home.write("f.ini", "vecchio");
    ASSERT_EQ(::chmod(QFile::encodeName(home.file("f.ini")).constData(), vecchio), 0);
    ASSERT_TRUE(txt::replaceFile(home.file("f.ini"), "nuovo"));
    EXPECT_EQ(home.mode("f.ini"), int(nuovo));
  }
}

// A folder that cannot be made says why: a file or a link under its name (refused alike), no folder
// above it.
TEST(GroupShare, AFolderThatCannotBeMadeSaysWhy) {
  test::TempHome home;
  home.write("file", "x");
  ASSERT_TRUE(home.link(home.path(), "collegamento"));
  for (const auto& [nome, perche] : std::vector<std::pair<QString, txt::WriteError>>{
           {"file", txt::WriteError::Link},
           {"collegamento", txt::WriteError::Link},
           {"manca/sotto", txt::WriteError::NoFolder}}) {
    SCOPED_TRACE(nome.toStdString());
    txt::WriteError errore = txt::WriteError::None;
    EXPECT_FALSE(txt::makeFolder(home.file(nome), &errore));
    EXPECT_EQ(errore, perche);
  }
  EXPECT_TRUE(txt::makeFolder(home.path()));
}

}  // namespace
