/*
 * Reads system files and turns them into short indented texts. For each subject one function
 * gathers the data and another words it, so the wording can be had from given data without reading
 * the machine. Nothing here reports an error: an unreadable file counts as empty, and a missing
 * value ends as a placeholder, a zero or a "not found" text.
 */
#include "shell/sonde_sistema.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <sys/utsname.h>

#include "platform/text/rounding.h"

namespace {

const QString kRientro = QStringLiteral("     ");

QByteArray leggiFile(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString senzaVirgolette(QString valore) {
  valore = valore.trimmed();
  // The closing quote must match the opening one, and the length test keeps a lone quote from
  // being taken as both ends of a pair.
  if (valore.size() >= 2 && (valore.startsWith('"') || valore.startsWith('\'')) && valore.endsWith(valore.at(0)))
    valore = valore.mid(1, valore.size() - 2);
  return valore;
}

// kB of a /proc/meminfo field; -1 when missing.
qint64 campoMemoria(const QByteArray& meminfo, const QByteArray& nome) {
  for (const QByteArray& riga : meminfo.split('\n')) {
    if (!riga.startsWith(nome + ':')) continue;
    // "MemTotal:   2048 kB" leaves "2048 kB" once the blanks are collapsed, and the first part is
    // the number.
    const QList<QByteArray> parti = riga.mid(nome.size() + 1).simplified().split(' ');
    bool ok = false;
    const qint64 valore = parti.value(0).toLongLong(&ok);
    return ok ? valore : -1;
  }
  return -1;
}

// Halves go to the even number: 1536 kB is 1.5 and gives 2, 2560 kB is 2.5 and also gives 2. The
// -1 of a missing field becomes 0.
QString megabyte(qint64 kB) {
  return QString::number(static_cast<qint64>(txt::roundHalfEven(std::max<qint64>(kB, 0) / 1024.0)));
}

}  // namespace

QString TroncaAlNul(QString& testo) {
  // A NUL further on is not looked for: in a text of 300 characters with its NUL at index 260,
  // nothing is cut.
  const int fine = std::min<int>(testo.size(), 255);
  for (int i = 0; i < fine; ++i) {
    if (testo.at(i).unicode() == 0) {
      testo = testo.left(i);
      break;
    }
  }
  return testo;
}

InfoSistema LeggiInfoSistema(const QString& fileOsRelease) {
  InfoSistema info;
  struct utsname u {};
  // Returns with letta still false, which TestoSistema turns into its placeholders.
  if (::uname(&u) != 0) return info;
  info.letta = true;
  info.versione = QString::fromLocal8Bit(u.release);
  QMap<QString, QString> campi;
  for (const QByteArray& riga : leggiFile(fileOsRelease).split('\n')) {
    const int uguale = riga.indexOf('=');
    // Lines without a key before the "=" are skipped, and a repeated key keeps its last value.
    if (uguale > 0) campi.insert(QString::fromUtf8(riga.left(uguale)).trimmed(), senzaVirgolette(QString::fromUtf8(riga.mid(uguale + 1))));
  }
  // A missing key reads as empty, so absent and empty entries fall through to the next source
  // alike.
  info.nome = campi.value(QStringLiteral("PRETTY_NAME"));
  if (info.nome.isEmpty()) info.nome = campi.value(QStringLiteral("NAME"));
  if (info.nome.isEmpty()) info.nome = QString::fromLocal8Bit(u.sysname);
  TroncaAlNul(info.nome);
  return info;
}

QString TestoSistema(const InfoSistema& info) {
  const QString nome = info.letta ? info.nome : QStringLiteral("?");
  const QString versione = info.letta ? info.versione : QStringLiteral("0.0.0");
  return kRientro + nome + QStringLiteral("\r\n") + kRientro + QStringLiteral("Versione: ") + versione;
}

QString TestoSistema() { return TestoSistema(LeggiInfoSistema()); }

QString BrowserPredefinito(const QStringList& fileMimeapps) {
  // The scheme outranks the file: an https entry in the last file wins over an http entry in the
  // first.
  for (const char* tipo : {"x-scheme-handler/https", "x-scheme-handler/http"}) {
    for (const QString& percorso : fileMimeapps) {
      // The files are plain "key=a;b;" lines under [Default Applications].
      bool inSezione = false;
      for (const QByteArray& grezza : leggiFile(percorso).split('\n')) {
        const QByteArray riga = grezza.trimmed();
        if (riga.startsWith('[')) {
          // Entries under other headings, such as added or removed associations, do not name the
          // default and are passed over.
          inSezione = riga == "[Default Applications]";
          continue;
        }
        if (!inSezione) continue;
        const int uguale = riga.indexOf('=');
        if (uguale <= 0 || riga.left(uguale).trimmed() != tipo) continue;
        // "a.desktop;b.desktop;" gives "a.desktop". An empty first entry does not end the search.
        const QString valore = QString::fromUtf8(riga.mid(uguale + 1)).section(QLatin1Char(';'), 0, 0).trimmed();
        if (!valore.isEmpty()) return valore;
      }
    }
  }
  return QString();
}

// A variable set to nothing counts as unset and takes its default. Empty elements of a list are
// dropped: "/a::/b" in XDG_CONFIG_DIRS adds /a/mimeapps.list and /b/mimeapps.list.
QStringList FileMimeapps() {
  QStringList file;
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  file << config + QStringLiteral("/mimeapps.list");
  QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/etc/xdg");
  for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) file << d + QStringLiteral("/mimeapps.list");
  QString home = qEnvironmentVariable("XDG_DATA_HOME");
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
  file << home + QStringLiteral("/applications/mimeapps.list");
  QString dati = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dati.isEmpty()) dati = QStringLiteral("/usr/local/share:/usr/share");
  for (const QString& d : dati.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    file << d + QStringLiteral("/applications/mimeapps.list");
  return file;
}

QString TestoBrowser(const QString& browser) {
  // A copy, because TroncaAlNul changes the text it is given.
  QString nome = browser.trimmed();
  TroncaAlNul(nome);
  if (nome.isEmpty()) return kRientro + QStringLiteral("Browser predefinito non trovato");
  return kRientro + QStringLiteral("Browser predefinito: ") + nome;
}

QString VersioneIE() { return TestoBrowser(BrowserPredefinito(FileMimeapps())); }

QString TestoMemoria(const QByteArray& meminfo) {
  const qint64 totale = campoMemoria(meminfo, "MemTotal");
  qint64 disponibile = campoMemoria(meminfo, "MemAvailable");
  // Kernels that do not report MemAvailable still give MemFree, a lower figure because it leaves
  // out reclaimable cache.
  if (disponibile < 0) disponibile = campoMemoria(meminfo, "MemFree");
  const qint64 limite = campoMemoria(meminfo, "CommitLimit");
  // Under overcommit this can exceed the limit; the difference is then negative and megabyte shows
  // 0. A limit of 4096 kB with 1024 kB committed gives 3MB.
  const qint64 impegnata = campoMemoria(meminfo, "Committed_AS");
  const QString crlf = QStringLiteral("\r\n");
  return kRientro + QStringLiteral("Total RAM = ") + megabyte(totale) + QStringLiteral("MB") + crlf + kRientro +
         QStringLiteral("Available RAM = ") + megabyte(disponibile) + QStringLiteral("MB") + crlf + kRientro +
         QStringLiteral("Total Virtual Memory = ") + megabyte(limite) + QStringLiteral("MB") + crlf + kRientro +
         QStringLiteral("Available Virtual Memory = ") + megabyte(limite - std::max<qint64>(impegnata, 0)) +
         QStringLiteral("MB");
}

QString StatoMemoria() { return TestoMemoria(leggiFile(QStringLiteral("/proc/meminfo"))); }
