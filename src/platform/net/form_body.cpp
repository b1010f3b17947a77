/*
 * Turns names and values alike into Windows-1252 bytes before percent-encoding them, so "é"
 * travels as %E9 and not as UTF-8's %C3%A9; pairs keep the list's order, and repeated names stay.
 */
#include "platform/net/form_body.h"

#include "platform/text/cp1252.h"

namespace net {

QByteArray toAnsi(const QString& text) { return txt::encode1252(text); }

QString fromAnsi(const QByteArray& bytes) { return txt::decode1252(bytes); }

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
