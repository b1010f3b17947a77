/*
 * Makes a fresh UUID and writes it as plain hexadecimal text.
 */
#include "shared/guid.h"

namespace {

QString GeneraGuid() {
  const QUuid id = QUuid::createUuid();
  if (id.isNull()) return QString();
  return TestoGuid(id);
}

}  // namespace

QString TestoGuid(const QUuid& id) {
  QString s = QStringLiteral("%1%2%3")
                  .arg(id.data1, 8, 16, QChar('0'))
                  .arg(id.data2, 4, 16, QChar('0'))
                  .arg(id.data3, 4, 16, QChar('0'));
  // Zero padding keeps the length at 8 + 4 + 4 + 16 = 32: byte 10 gives "0a", not "a".
  for (const uchar b : id.data4) s += QStringLiteral("%1").arg(b, 2, 16, QChar('0'));
  return s.toUpper();
}

QString NuovoGuid() { return GeneraGuid(); }
