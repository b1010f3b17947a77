#pragma once
// What a support request tells about the workstation: the operating system, the web browser and
// the memory, each as the text the request carries. On Linux the system is named by os-release and
// the kernel's uname, the browser by the desktop's default handler of web addresses, the memory by
// /proc/meminfo.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The text cut at its first NUL among its first 255 characters; the cut text is also stored back.
QString TroncaAlNul(QString& testo);

struct InfoSistema {
  bool letta = false;  // false: the query failed
  QString nome;        // "Debian GNU/Linux 12 (bookworm)"
  QString versione;    // kernel release, "6.1.0-18-amd64"
};
// os-release's PRETTY_NAME (else NAME, else the kernel's name) and the kernel release.
InfoSistema LeggiInfoSistema(const QString& fileOsRelease = QStringLiteral("/etc/os-release"));
// Two lines: five blanks, the system's name; five blanks, "Versione: " and its version. A failed
// query gives "?" and "0.0.0".
QString TestoSistema(const InfoSistema& info);
QString TestoSistema();

// The desktop's default handler of https (else http) addresses, from the mimeapps.list files in
// their order of precedence; "" when none names one.
QString BrowserPredefinito(const QStringList& fileMimeapps);
// The user's and the system's mimeapps.list files, in order of precedence.
QStringList FileMimeapps();
// Five blanks and "Browser predefinito: " with the handler's name, or five blanks and
// "Browser predefinito non trovato".
QString TestoBrowser(const QString& browser);
QString VersioneIE();

// Four lines, each five blanks, a label, megabytes and "MB": physical memory total and
// available, commit limit and what is left of it.
QString TestoMemoria(const QByteArray& meminfo);
QString StatoMemoria();
