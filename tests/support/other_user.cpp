/*
 * Runs a body in a forked child that has given up root and brings its bytes back through a pipe.
 * It also looks for folders another account can reach, climbing from a path to the root.
 */
#include "support/other_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

QByteArray runAsOrdinaryUser(const std::function<QByteArray()>& body) {
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) return "pipe non riuscita";
  const pid_t pid = ::fork();
  if (pid < 0) return "fork non riuscita";
  if (pid == 0) {
    ::close(pipeFd[0]);
    constexpr uid_t kNobody = 65534;
    // Groups go before the user id, since setuid gives up the rights the other calls need. A
    // process that is not root skips all three.
    bool ok = ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
    const QByteArray out = ok ? body() : QByteArray("identità non cambiata");
    ok = ::write(pipeFd[1], out.constData(), size_t(out.size())) == out.size();
    ::_exit(ok ? 0 : 1);
  }
  ::close(pipeFd[1]);
  // Read to the end before waiting: a text larger than the pipe's buffer would otherwise block the
  // child while the parent waits for its exit.
  QByteArray out;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(pipeFd[0], buf, sizeof buf)) > 0) out.append(buf, n);
  ::close(pipeFd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

bool AltriEntrano(const QString& path) {
  QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  for (;;) {
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !(st.st_mode & S_IXOTH))
      return false;
    const QString parent = QFileInfo(folder).absolutePath();
    // The root is its own parent, which ends the climb.
    if (parent == folder) return true;
    folder = parent;
  }
}

QString RadicePerAltri() {
  for (const QString& root : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/dev/shm")})
    if (AltriEntrano(root) && QFileInfo(root).isWritable()) return root;
  return QDir::tempPath();
}

CartellaPerAltri::CartellaPerAltri() : dir_(RadicePerAltri() + QStringLiteral("/per-altri-XXXXXX")) {
  // QTemporaryDir gives rights to the owner alone, so the folder has to be opened to others.
  if (dir_.isValid()) ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
}

bool CartellaPerAltri::isValid() const { return dir_.isValid() && AltriEntrano(dir_.path()); }

}  // namespace test
