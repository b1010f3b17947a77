// The settings file: any bytes as the file, any section and key. What the writer accepts must read
// back as written.
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

#include "platform/ini/profile.h"
#include "platform/text/cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir cartella;
  const QByteArray tutto(reinterpret_cast<const char*>(data), qsizetype(size));
  // file bytes, NUL, section, NUL, key
  const QList<QByteArray> parti = tutto.split('\0');
  const QString percorso = cartella.filePath(QStringLiteral("VESTRAMIL.INI"));
  {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(parti.value(0));
  }
  const QString sezione = txt::decode1252(parti.value(1));
  const QString chiave = txt::decode1252(parti.value(2));
  QString valore;
  ini::readKey(percorso, sezione, chiave, valore);
  if (!ini::writeKey(percorso, sezione, chiave, QStringLiteral("valore scritto"))) return 0;
  if (!ini::readKey(percorso, sezione, chiave, valore) || valore != QLatin1String("valore scritto")) __builtin_trap();
  return 0;
}
