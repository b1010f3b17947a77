/*
 * Joins a folder's files in name order into one text, each as its name, its non-blank lines and an
 * EOF line, leaving out a file that cannot be opened.
 */
#include "support/pacchetto_cartella.h"

#include <QDir>
#include <QFile>

namespace test {

QByteArray PacchettoDaCartella(const QString& cartella) {
  QByteArray out;
  const QDir dir(cartella);
  for (const QString& nome : dir.entryList(QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(nome));
    if (!f.open(QIODevice::ReadOnly)) continue;
    out += nome.toLatin1() + "\r\n";
    for (QByteArray riga : f.readAll().split('\n')) {
      if (riga.endsWith('\r')) riga.chop(1);
      if (!riga.trimmed().isEmpty()) out += riga + "\r\n";
    }
    out += "EOF\r\n";
  }
  return out;
}

}  // namespace test
