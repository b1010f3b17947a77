#pragma once
// The texts of a failed transfer, as the clerk reads them after "Si è verificato un errore in
// trasmissione, <code> : ": every wording of the transfer's failures is here.
#include <QByteArray>
#include <QString>

namespace net {

// The platform's text of a failure code.
QString failureText(int code);

// A reply past what the program accepts: its body (limit in bytes) or its heads and trailers.
QString replyTooLargeText(qint64 limitBytes);
QString headsTooLargeText(qint64 limitBytes);

// What a proxy did; `proxy` is "host:port", never with an account, `reason` the reason phrase the
// proxy gave with its status ("" when none).
QString proxySettingText(const QString& setting);
QString proxyUnreachableText(const QString& proxy);
QString proxyNameText(const QString& proxy);
QString proxyRefusedAccountText(const QString& proxy, const QByteArray& reason);
QString proxyCannotReachServerText(const QString& proxy, const QByteArray& reason);
QString proxyRefusedText(const QString& proxy, const QByteArray& reason);
QString proxyCertificateText(const QString& proxy);
// The proxy gave no answer within the request's limits, closed the connection without one, closed
// the tunnel it had opened before the server's encryption stood, or gave an answer that does not
// read (`what`: its status and reason as they came).
QString proxySilentText(const QString& proxy);
QString proxyClosedText(const QString& proxy);
QString proxyClosedTunnelText(const QString& proxy);
QString proxyUnreadableText(const QString& proxy, const QByteArray& what);
// The system's proxy lookup did not end within the request's limits; `setting` as
// proxySettingText names it.
QString proxyLookupTimeText(const QString& setting);

// A reply in a coding the transfer did not offer, named as the reply gave it.
QString unaskedCodingText(const QByteArray& coding);

}  // namespace net
