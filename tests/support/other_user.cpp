#include "support/other_user.h"

#include <grp.h>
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
    bool ok = ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
    const QByteArray out = ok ? body() : QByteArray("identità non cambiata");
    ok = ::write(pipeFd[1], out.constData(), size_t(out.size())) == out.size();
    ::_exit(ok ? 0 : 1);
  }
  ::close(pipeFd[1]);
  QByteArray out;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(pipeFd[0], buf, sizeof buf)) > 0) out.append(buf, n);
  ::close(pipeFd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

}  // namespace test
