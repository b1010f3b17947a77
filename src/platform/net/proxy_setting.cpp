#include "platform/net/proxy_setting.h"

#include <curl/curl.h>
#include <proxy.h>

#include <QHostAddress>

#include "platform/net/form_body.h"

namespace net {

namespace {

struct Scheme {
  const char* name;
  long type;
  bool password;  // whether it carries a password
};
constexpr Scheme kSchemes[] = {
    {"http", CURLPROXY_HTTP, true},           {"https", CURLPROXY_HTTPS, true},
    {"socks5", CURLPROXY_SOCKS5_HOSTNAME, true}, {"socks5h", CURLPROXY_SOCKS5_HOSTNAME, true},
    {"socks", CURLPROXY_SOCKS5_HOSTNAME, true},  {"socks4a", CURLPROXY_SOCKS4A, false},
    {"socks4", CURLPROXY_SOCKS4, false},
};

bool hostReads(const QByteArray& host) {
  // The test for "]" comes first, so a lone "[" never reaches chopped(1) with nothing to chop.
  if (host.startsWith('[')) return host.endsWith(']') && QHostAddress().setAddress(QString::fromLatin1(host.mid(1).chopped(1)));
  if (host.isEmpty()) return false;
  for (char c : host)
    if (!(std::isalnum(uchar(c)) || c == '-' || c == '.' || c == '_')) return false;
  return true;
}

// The percent-decoded bytes are taken as UTF-8: "%C3%A8" becomes the single byte E8.
QByteArray decoded(const QByteArray& part) { return toAnsi(QString::fromUtf8(QByteArray::fromPercentEncoding(part))); }

}  // namespace

QString ProxySetting::where() const {
  return port ? host + ':' + QString::number(port) : host;
}

ProxySetting readProxySetting(const QByteArray& text) {
  ProxySetting out;
  const QByteArray setting = text.trimmed();
  const qsizetype sep = setting.indexOf("://");
  const QByteArray scheme = sep < 0 ? QByteArray() : setting.left(sep).toLower();
  const qsizetype from = sep < 0 ? 0 : sep + 3;
  qsizetype end = setting.size();
  for (char c : {'/', '?', '#'}) {
    const qsizetype i = setting.indexOf(c, from);
    if (i >= 0 && i < end) end = i;
  }
  const QByteArray authority = setting.mid(from, end - from);
  // The last "@" ends the account, so "u:p@x@host:80" shows only "host:80"; its first "@" differs
  // from its last, which refuses it below.
  const qsizetype at = authority.lastIndexOf('@');
  const QByteArray hostPort = authority.mid(at + 1);
  out.kind = ProxySetting::Kind::Refused;
  // Shown without the account, whatever else does not read.
  out.shown = QString::fromUtf8((sep < 0 ? QByteArray() : scheme + "://") + hostPort);
  if (scheme == "direct" && authority.isEmpty()) return {};
  const Scheme* known = nullptr;
  for (const Scheme& s : kSchemes)
    if (scheme == s.name) known = &s;
  const QByteArray rest = setting.mid(end);
  if (!known || (!rest.isEmpty() && rest != "/") || authority.indexOf('@') != at) return out;
  qsizetype colon = hostPort.lastIndexOf(':');
  // A colon inside the brackets belongs to the address: "[::1]" has no port, while "[::1]:3128"
  // splits at the colon after "]".
  if (colon >= 0 && hostPort.indexOf(']', colon) >= 0) colon = -1;
  const QByteArray host = colon < 0 ? hostPort : hostPort.left(colon);
  int port = 0;
  if (colon >= 0) {
    bool ok = false;
    const QByteArray digits = hostPort.mid(colon + 1);
    port = digits.toInt(&ok);
    // toInt alone would take a sign, as in "+80".
    for (char c : digits) ok = ok && std::isdigit(uchar(c));
    if (!ok || port < 1 || port > 65535) return out;
  }
  if (!hostReads(host)) return out;
  if (at >= 0) {
    const QByteArray account = authority.left(at);
    const qsizetype split = account.indexOf(':');
    out.user = decoded(split < 0 ? account : account.left(split));
    if (split >= 0) out.password = decoded(account.mid(split + 1));
    // An empty password, as in "user:@host", passes even for socks4.
    if (!known->password && !out.password.isEmpty()) return out;
  }
  out.kind = ProxySetting::Kind::Proxy;
  out.curlType = known->type;
  out.host = QString::fromLatin1(host);
  out.port = port;
  return out;
}

ProxySetting askSystemProxy(const QByteArray& address, const QByteArray& environment) {
  // Made at the first call and kept for the process.
  static pxProxyFactory* const factory = px_proxy_factory_new();
  ProxySetting out;
  if (char** proxies = factory ? px_proxy_factory_get_proxies(factory, address.constData()) : nullptr) {
    if (proxies[0]) out = readProxySetting(proxies[0]);
    px_proxy_factory_free_proxies(proxies);
  }
  // A direct answer stands when the environment's text reads well, since libproxy may have had
  // grounds to bypass that proxy; only unreadable text replaces it.
  if (out.kind != ProxySetting::Kind::Direct || environment.trimmed().isEmpty()) return out;
  const ProxySetting own = readProxySetting(environment);
  return own.kind == ProxySetting::Kind::Refused ? own : out;
}

}  // namespace net
