#include "platform/net/proxy_lookup.h"

#include <QByteArrayList>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/net/workers.h"

extern char** environ;

namespace net {

struct ProxyLookup::Waiter {
  Raised ready;
  bool done = false;  // under the lookups' mutex, as result
  ProxySetting result;
};

namespace {

// What a lookup takes: its address, and the settings it reads, as they stand.
struct Asked {
  QByteArray address;      // "https://host:port/"
  QByteArray environment;  // the proxy variable libproxy reads for it, "" when none is set
  QByteArray key;          // all of it, the answer's key
};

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

Asked askedFor(const QUrl& address) {
  Asked out;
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
  return out;
}

// The answers, and the lookups under way with who waits for each. Never destroyed: a lookup may be
// held in libproxy when the program ends.
struct Lookups {
  std::mutex mutex;
  std::map<QByteArray, ProxySetting> answers;
  std::map<QByteArray, std::vector<std::shared_ptr<ProxyLookup::Waiter>>> pending;

  // Beside the window's thread: libproxy may take its time, or never answer.
  void lookUp(const Asked& asked) {
    const ProxySetting answer = askSystemProxy(asked.address, asked.environment);
    const std::lock_guard<std::mutex> lock(mutex);
    answers[asked.key] = answer;
    for (const auto& waiter : pending[asked.key]) {
      waiter->result = answer;
      waiter->done = true;
      waiter->ready.raise();
    }
    pending.erase(asked.key);
  }
};

Lookups& lookups() {
  static Lookups* const all = new Lookups;
  return *all;
}

}  // namespace

ProxyLookup::ProxyLookup(const QUrl& address) : waiter_(std::make_shared<Waiter>()) {
  const Asked asked = askedFor(address);
  shown_ = asked.environment.isEmpty() ? QStringLiteral("impostazioni del sistema") : readProxySetting(asked.environment).shown;
  Lookups& all = lookups();
  const std::lock_guard<std::mutex> lock(all.mutex);
  if (const auto known = all.answers.find(asked.key); known != all.answers.end()) {
    waiter_->result = known->second;
    waiter_->done = true;
    waiter_->ready.raise();
    return;
  }
  auto [it, fresh] = all.pending.try_emplace(asked.key);
  it->second.push_back(waiter_);
  if (fresh) runBeside([&all, asked] { all.lookUp(asked); });
}

ProxyLookup::~ProxyLookup() {
  // A lookup given up on keeps running for the answer; this asker no longer waits for it.
  Lookups& all = lookups();
  const std::lock_guard<std::mutex> lock(all.mutex);
  for (auto& [key, waiters] : all.pending) std::erase(waiters, waiter_);
}

const Raised& ProxyLookup::ready() const { return waiter_->ready; }

bool ProxyLookup::done() const {
  const std::lock_guard<std::mutex> lock(lookups().mutex);
  return waiter_->done;
}

ProxySetting ProxyLookup::result() const {
  const std::lock_guard<std::mutex> lock(lookups().mutex);
  return waiter_->result;
}

}  // namespace net
