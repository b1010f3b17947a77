#pragma once
// The states and response codes of a transfer as the program's windows read them, and the limit of
// a reply's heads: what the transfer, the gathering of a reply and the failures' texts share.
#include <QtGlobal>

namespace net {

// Transfer states the callers act on.
constexpr int kStateNone = 0;       // no final state (cancelled, or never sent)
constexpr int kStateError = 11;
constexpr int kStateCompleted = 12;

// Response codes of a failed transfer.
constexpr int kErrTimeout = 12002;        // a time-out, and a reply past what the program accepts
constexpr int kErrInvalidUrl = 12005;
constexpr int kErrBadScheme = 12006;      // not an https address: refused before anything is sent
constexpr int kErrNameNotResolved = 12007;
constexpr int kErrCannotConnect = 12029;
constexpr int kErrConnectionAborted = 12030;
constexpr int kErrCertificate = 12045;    // a certificate failure, or a TLS failure other than a closed connection
constexpr int kErrBadResponse = 12152;

// The one HTTP status whose reply is read.
constexpr int kHttpOk = 200;

// What the heads of a reply may hold in all (the status lines and fields of every response, the
// proxy's and interim ones included, and the trailers): past it the reply is given up.
constexpr qint64 kMaxHeadBytes = 1 << 20;

}  // namespace net
