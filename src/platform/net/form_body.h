#pragma once
// Form bodies for the region's server: key=value pairs joined by "&", each value in Windows-1252
// and percent-encoded, so that "&", "=", "+", "%", blanks and line ends reach the server as typed.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net {

using FormFields = QList<QPair<QString, QString>>;

QByteArray formBody(const FormFields& fields);
// One value, encoded as formBody encodes it.
QByteArray formValue(const QString& value);
// Text to and from the Windows-1252 bytes of the network.
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);

}  // namespace net
