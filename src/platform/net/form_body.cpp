#include "platform/net/form_body.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace net {

QByteArray toAnsi(const QString& text) {
  QStringEncoder enc("windows-1252");
  return enc.encode(text);
}

QString fromAnsi(const QByteArray& bytes) {
  QStringDecoder dec("windows-1252");
  return dec.decode(bytes);
}

QByteArray formValue(const QString& value) {
  // Unreserved characters stay; everything else, blank included, becomes %XX.
  return toAnsi(value).toPercentEncoding();
}

QByteArray formBody(const FormFields& fields) {
  QByteArray out;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i) out += '&';
    out += formValue(fields[i].first);
    out += '=';
    out += formValue(fields[i].second);
  }
  return out;
}

}  // namespace net
