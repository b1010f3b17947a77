#include "platform/net/proxy_lookup.h"

#include <QByteArrayList>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

extern char** environ;

namespace net {

namespace {

// The variables of the environment that libproxy and its modules read: the proxy settings, its
// own, and those by which it knows the desktop whose settings it reads.
bool readByTheLookup(const QByteArray& name) {
  static const QByteArrayList desktop = {"DESKTOP_SESSION", "XDG_CURRENT_DESKTOP", "GNOME_DESKTOP_SESSION_ID",
                                         "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "XDG_CONFIG_HOME", "HOME"};
  return name.toLower().contains("proxy") || name.startsWith("PX_") || desktop.contains(name);
}

// The files the desktop's settings are kept in (the GNOME database, KDE's, the system's) and the
// resolver's, by which a WPAD lookup finds its script: their identity and last change.
QByteArray settingsFiles() {
  const QByteArray home = qgetenv("HOME");
  QByteArray config = qgetenv("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = home + "/.config";
  QByteArray out;
  for (const QByteArray& path : {config + "/dconf/user", config + "/kioslaverc", QByteArray("/etc/sysconfig/proxy"),
                                 QByteArray("/etc/resolv.conf")}) {
    struct stat st {};
    out += path + ':';
    if (::stat(path.constData(), &st) == 0)
      out += QByteArray::number(qulonglong(st.st_dev)) + '.' + QByteArray::number(qulonglong(st.st_ino)) + '.' +
             QByteArray::number(qlonglong(st.st_size)) + '.' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
             QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
    out += '\n';
  }
  return out;
}

// The answers, and the lookups under way. Never destroyed: a lookup may be held in libproxy when
// the program ends.
struct Lookups {
  std::mutex mutex;
  std::condition_variable answered;
  std::map<QByteArray, ProxySetting> answers;
  std::set<QByteArray> underWay;
};

Lookups& lookups() {
  static Lookups* const all = new Lookups;
  return *all;
}

}  // namespace

ProxyAsk askFor(const QUrl& address) {
  ProxyAsk out;
  // A PAC script is given the scheme, host and port of an https address, never its path.
  out.address = address.toEncoded(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment) + '/';
  QByteArrayList variables;
  for (char** v = environ; v && *v; ++v) {
    const QByteArray entry(*v);
    if (readByTheLookup(entry.left(entry.indexOf('=')))) variables << entry;
  }
  std::sort(variables.begin(), variables.end());
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"}) {
    const QByteArray value = qgetenv(name);
    if (value.trimmed().isEmpty()) continue;
    out.environment = value;
    break;
  }
  out.key = out.address + '\n' + variables.join('\n') + '\n' + settingsFiles();
  out.shown = out.environment.isEmpty() ? QStringLiteral("impostazioni del sistema") : readProxySetting(out.environment).shown;
  return out;
}

ProxySetting lookUp(const ProxyAsk& ask) {
  Lookups& all = lookups();
  std::unique_lock<std::mutex> lock(all.mutex);
  all.answered.wait(lock, [&] { return !all.underWay.count(ask.key); });
  if (const auto known = all.answers.find(ask.key); known != all.answers.end()) return known->second;
  all.underWay.insert(ask.key);
  lock.unlock();
  const ProxySetting answer = askSystemProxy(ask.address, ask.environment);
  lock.lock();
  all.answers[ask.key] = answer;
  all.underWay.erase(ask.key);
  all.answered.notify_all();
  return answer;
}

}  // namespace net
