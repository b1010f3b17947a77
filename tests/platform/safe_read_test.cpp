// Every way the platform opens, copies, hashes, locks or gives rights to a file of a shared folder
// meets, at the name, what another account of the group may put there in a file's place: a
// symbolic link or a second (hard) link to a file of this account's outside the folder, a FIFO.
// Each refuses it, and that file keeps its bytes, its rights and its group; nothing of it lands in
// the folder. A plain file at the name goes through, so that no refusal passes for a check.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/file_set.h"
#include "platform/text/folder_lock.h"
#include "platform/text/group_share.h"
#include "platform/text/line_io.h"
#include "platform/text/safe_file.h"
#include "platform/text/safe_read.h"
#include "platform/zip/archive.h"
#include "support/file_fuori.h"

namespace {

const QByteArray kSegreto = "SEGRETO del conto";
const QByteArray kNostro = "della cartella\r\n";

enum class Messo { File, Simbolico, Fisico, Fifo };

struct Cosa {
  const char* nome;
  Messo messo;
};

const Cosa kCose[] = {{"a plain file", Messo::File},
                      {"a symbolic link to the file outside", Messo::Simbolico},
                      {"a second link of the file outside", Messo::Fisico},
                      {"a FIFO", Messo::Fifo}};

// One route at the name: true when it went through.
struct Via {
  const char* nome;
  QString file;  // the name it opens in the folder
  std::function<bool(const QString& cartella, const QString& percorso)> usa;
};

bool Chiudi(int fd) { return fd >= 0 && ::close(fd) == 0; }

const std::vector<Via>& Vie() {
  static const std::vector<Via> vie = {
      {"openForReading", "f.txt", [](const QString&, const QString& p) { return Chiudi(txt::openForReading(p)); }},
      {"readWhole", "f.txt",
       [](const QString&, const QString& p) {
         const std::optional<QByteArray> letto = txt::readWhole(p);
         EXPECT_TRUE(!letto || *letto == kNostro);
         return letto.has_value();
       }},
      {"LineReader", "f.txt",
       [](const QString&, const QString& p) {
         txt::LineReader r(p);
         QByteArray riga;
         EXPECT_TRUE(!r.isOpen() || (r.readRawLine(riga) && riga == kNostro.trimmed()));
         return r.isOpen();
       }},
      {"copyReplacing from it", "f.txt",
       [](const QString& c, const QString& p) {
         txt::WriteError e = txt::WriteError::None;
         const bool ok = txt::copyReplacing(p, c + "/copia", txt::FileMode::GroupOnly, &e);
         EXPECT_EQ(ok, e == txt::WriteError::None);
         EXPECT_TRUE(ok || e == txt::WriteError::Source);
         return ok;
       }},
      {"openForWriting, appended to", "f.log",
       [](const QString&, const QString& p) { return Chiudi(txt::openForWriting(p, true, true, txt::FileMode::Usual)); }},
      {"openForWriting, cut short", "f.log",
       [](const QString&, const QString& p) { return Chiudi(txt::openForWriting(p, false, false, txt::FileMode::Usual)); }},
      {"LineWriter", "f.log", [](const QString&, const QString& p) { return txt::writeLines(p, {"riga"}); }},
      {"shareAs", "f.txt",
       [](const QString& c, const QString& p) { return txt::shareAs(p, c, txt::FileMode::GroupOnly); }},
      {"zipFiles from it", "f.txt",
       [](const QString& c, const QString& p) {
         txt::WriteError e = txt::WriteError::None;
         const bool ok = arc::zipFiles(c + "/copia.zip", {p}, nullptr, &e);
         // A FIFO is no file to zip before it is opened.
         EXPECT_TRUE(ok || (e != txt::WriteError::Write && !QFile::exists(c + "/copia.zip")));
         return ok;
       }},
      {"the folder's lock", txt::kFolderLockName,
       [](const QString& c, const QString&) {
         txt::FolderLock lock(c);
         const bool preso = lock.acquire(std::chrono::milliseconds(0));
         EXPECT_TRUE(preso || lock.error() == ELOOP) << lock.error();
         return preso;
       }},
      {"a member of a set replaced", "f.txt",
       [](const QString& c, const QString& p) {
         txt::FileSetReplacer set(c);
         txt::FileReplacer& f = set.add("f.txt");
         // A symbolic link is refused as the new file is opened, anything else as the set is committed.
         if (!f.open()) {
           EXPECT_EQ(f.error(), txt::WriteError::Link);
           return false;
         }
         const bool ok = f.write("nuovo") && set.commit();
         EXPECT_TRUE(ok || set.failedPath() == p) << set.failedPath().toStdString();
         return ok;
       }},
  };
  return vie;
}

// The names of the folder whose file holds the secret, the one put there aside.
QStringList ConSegreto(const QString& cartella, const QString& messo) {
  QStringList trovati;
  for (const QFileInfo& v : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    QFile f(v.filePath());
    if (v.filePath() != messo && f.open(QIODevice::ReadOnly) && f.readAll().contains(kSegreto)) trovati << v.fileName();
  }
  return trovati;
}

TEST(SafeRead, EveryRouteRefusesALinkOrAFifoAtTheNameAndChangesNothingOutsideTheFolder) {
  for (const Via& via : Vie()) {
    for (const Cosa& cosa : kCose) {
      SCOPED_TRACE(std::string(via.nome) + ", " + cosa.nome);
      QTemporaryDir radice;
      const QString cartella = radice.filePath("cartella"), fuori = radice.filePath("fuori");
      ASSERT_TRUE(QDir().mkdir(cartella) && QDir().mkdir(fuori));
      const QString segreto = fuori + "/segreto";
      {
        QFile f(segreto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSegreto);
      }
      // Rights a sharing would change.
      ASSERT_EQ(::chmod(QFile::encodeName(segreto).constData(), 0604), 0);
      const test::FileFuori prima = test::FileFuoriDi(segreto);
      const QString percorso = cartella + u'/' + via.file;
      const QByteArray nome = QFile::encodeName(percorso);
      switch (cosa.messo) {
        case Messo::File: {
          QFile f(percorso);
          ASSERT_TRUE(f.open(QIODevice::WriteOnly));
          f.write(kNostro);
          break;
        }
        case Messo::Simbolico: ASSERT_EQ(::symlink(QFile::encodeName(segreto).constData(), nome.constData()), 0); break;
        case Messo::Fisico: ASSERT_EQ(::link(QFile::encodeName(segreto).constData(), nome.constData()), 0); break;
        case Messo::Fifo: ASSERT_EQ(::mkfifo(nome.constData(), 0660), 0); break;
      }
      EXPECT_EQ(via.usa(cartella, percorso), cosa.messo == Messo::File);
      EXPECT_TRUE(test::FileFuoriDi(segreto) == prima) << test::Descrivi(test::FileFuoriDi(segreto));
      EXPECT_EQ(ConSegreto(cartella, percorso).join(' ').toStdString(), "");
    }
  }
}

// What a refused read says: 70 for what stands at the name but is refused, 53 for nothing there.
TEST(SafeRead, ARefusalIsPermissionDeniedAndAMissingFileNotFound) {
  QTemporaryDir radice;
  const QString cartella = radice.path();
  ASSERT_EQ(::symlink("/etc/hostname", QFile::encodeName(cartella + "/link").constData()), 0);
  ASSERT_TRUE(QDir().mkdir(cartella + "/cartella"));
  for (const auto& [nome, errore, numero] : std::vector<std::tuple<const char*, txt::ReadError, int>>{
           {"link", txt::ReadError::Refused, 70},
           {"cartella", txt::ReadError::Refused, 70},
           {"manca", txt::ReadError::Missing, 53},
           {"manca/sotto", txt::ReadError::Missing, 53}}) {
    SCOPED_TRACE(nome);
    txt::ReadError e = txt::ReadError::None;
    EXPECT_EQ(txt::openForReading(cartella + u'/' + QLatin1String(nome), &e), -1);
    EXPECT_EQ(e, errore);
    EXPECT_EQ(plat::errorNumber(txt::errorKindOf(e)), numero);
    txt::LineReader r(cartella + u'/' + QLatin1String(nome));
    try {
      r.throwOpenError();
    } catch (const plat::RuntimeError& err) {
      EXPECT_EQ(err.number(), numero);
      EXPECT_TRUE(err.description().endsWith(cartella + u'/' + QLatin1String(nome))) << err.description().toStdString();
    }
  }
}

}  // namespace
