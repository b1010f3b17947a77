#pragma once
// The bare HTTPS read a transfer is measured against: one plain TLS socket, waited on without an
// event loop, the request written whole and the whole reply (status line, headers and body) read
// into one buffer, whose room is made once the headers announce the length, until the server
// closes the connection.
#include <QByteArray>
#include <QString>

// The reply of a POST of corpo to https://127.0.0.1:<porta><percorso>, the server's certificate
// trusted from the DER file ca, the account (when given) sent as Basic; "" when it failed.
QByteArray LetturaHttps(quint16 porta, const QByteArray& percorso, const QByteArray& account,
                        const QByteArray& corpo, const QString& ca);
