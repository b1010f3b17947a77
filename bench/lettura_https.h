#pragma once
// What a transfer is measured against. The bare HTTPS read: one plain TLS socket, waited on without
// an event loop, the request written whole and the whole reply (status line, headers and body) read
// into one buffer, whose room is made once the headers announce the length, until the server
// closes the connection. The curl command: the same request, its reply's body written into a file.
#include <QByteArray>
#include <QString>

// The reply of a POST of corpo to https://127.0.0.1:<porta><percorso>, the server's certificate
// trusted from the DER file ca, the account (when given) sent as Basic; "" when it failed.
QByteArray LetturaHttps(quint16 porta, const QByteArray& percorso, const QByteArray& account,
                        const QByteArray& corpo, const QString& ca);

// The curl command posting corpo to the same address, the certificate trusted from the PEM file
// caPem, no proxy, HTTP/1.1, the reply's body written into the file uscita. The CPU time of the
// command's process (user and system) in seconds; negative when it failed.
double ComandoCurl(quint16 porta, const QByteArray& percorso, const QByteArray& account, const QByteArray& corpo,
                   const QString& caPem, const QString& uscita);
