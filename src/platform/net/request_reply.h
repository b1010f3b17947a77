#pragma once
// A request to the region's server and the reply the program's windows read of it, as their
// transfer control gave them: what https_post.h sends and what its outcome is made of.
#include <QByteArray>
#include <QString>

#include "platform/net/codes.h"

namespace net {

struct Request {
  // "https://[account@]host[:port]/path": the account, when present, is taken out of the address
  // and sent as a pre-emptive Basic authorisation, never as part of the address.
  QString address;
  QByteArray body;
  // The caller's header text: "Name: value" lines ended by CR LF; "" sends none of its own.
  QString headerText;
  // Without a byte arriving (heads and the proxy's answers included) or being sent for this long,
  // the request ends with kErrTimeout; the system's proxy lookup gets no longer either.
  int timeoutMs = 60000;
  // A reply body longer than this, as it came or decoded, ends with kErrTimeout and a text of its
  // own that gives the limit; a request that lasts longer than this in all (the proxy lookup
  // included; a server that trickles keeps it from going idle) ends with kErrTimeout.
  qint64 maxReplyBytes = 1 << 20;
  int maxDurationMs = 120000;
  // A root trusted beside the system's (DER or PEM); "" or a missing file adds nothing.
  QString caFile;
};

struct Reply {
  int state = kStateNone;
  int responseCode = 0;      // state 11: the failure's code (the HTTP status when that failed); otherwise 0
  QString responseInfo;      // state 11: the failure's text; state 12: the HTTP reason phrase
  int httpStatus = 0;        // the status the server gave, 0 when none came
  QByteArray body;           // state 12 only
  // State 11 with an HTTP status: the page the server sent with it, when it came whole within the
  // request's limits; empty otherwise.
  QByteArray errorBody;
  // The body as text (Windows-1252).
  QString text() const;
};

// The failed reply of a transfer that ended with code, with the code's text or the one given.
Reply failedReply(int code);
Reply failedReply(int code, const QString& text);

}  // namespace net
