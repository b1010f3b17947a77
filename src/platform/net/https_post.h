#pragma once
// One HTTPS POST to the region's server, with libcurl, driven from the program's thread in a local
// event loop, as the program's windows expect of their transfer control: a whole reply with status
// 200 is a completed reply (state 12) with its body. Everything else is an error (state 11): a
// transport failure with the platform's response codes, a reply cut short (12030), and a reply
// with any other HTTP status, the proxy's included, whose code is that status; the page sent with
// such a status is kept apart (errorBody), for the few callers that show a server's error page, and
// is never taken for a completed reply's body. A reply past its limits, a proxy that fails and a
// proxy setting that cannot be used say so in their text (failure_text.h). The protocol (framing,
// the proxy's tunnel and its account, the encryption) is libcurl's; a compressed body is decoded
// here, where its stream's end is checked.
#include <QByteArray>
#include <QObject>
#include <QString>

class QEventLoop;

namespace net {

// Transfer states the callers act on.
constexpr int kStateNone = 0;       // no final state (cancelled, or never sent)
constexpr int kStateError = 11;
constexpr int kStateCompleted = 12;

// Response codes of a failed transfer.
constexpr int kErrTimeout = 12002;
constexpr int kErrInvalidUrl = 12005;
constexpr int kErrBadScheme = 12006;      // not an https address: refused before anything is sent
constexpr int kErrNameNotResolved = 12007;
constexpr int kErrCannotConnect = 12029;
constexpr int kErrConnectionAborted = 12030;
constexpr int kErrCertificate = 12045;    // any certificate or TLS failure
constexpr int kErrBadResponse = 12152;

// The one HTTP status whose reply is read.
constexpr int kHttpOk = 200;

// What the heads of a reply may hold in all (the status lines and fields of every response, the
// proxy's and interim ones included, and the trailers): past it the reply is given up.
constexpr qint64 kMaxHeadBytes = 1 << 20;

struct Request {
  // "https://[account@]host[:port]/path": the account, when present, is taken out of the address
  // and sent as a pre-emptive Basic authorisation, never as part of the address.
  QString address;
  QByteArray body;
  // The caller's header text: "Name: value" lines ended by CR LF; "" sends none of its own.
  QString headerText;
  // Without transferred bytes for this long the request ends with kErrTimeout, while libcurl runs.
  int timeoutMs = 60000;
  // A reply body longer than this, as it came or decoded, ends with kErrTimeout and a text of its
  // own that gives the limit; a request that lasts longer than this in all (a server that trickles
  // keeps it from going idle) ends with kErrTimeout.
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

// The address split into the address without account and the account text ("user:password").
// The account's password may hold "/", "?", "#" and "@": the account ends at the last "@" before
// the host, the host ends at the next "/", "?" or "#". An "@" after the host belongs to the path;
// an address whose only "@" is in its path reads as one with an account, which is never sent in
// the address.
struct SplitAddress {
  QString address;
  QString account;
};
SplitAddress takeAccount(const QString& address);

// A transfer in progress; cancel() may be called from events handled while post() waits.
class Transfer : public QObject {
  Q_OBJECT
 public:
  explicit Transfer(QObject* parent = nullptr);
  ~Transfer() override;
  // Sends the request and waits, pumping events, until it ends.
  Reply post(const Request& request);
  bool stillExecuting() const { return running_; }
  // Ends the running request without a final state (the reply's state is kStateNone).
  void cancel();

 private:
  bool running_ = false;
  bool cancelled_ = false;
  bool ended_ = false;  // libcurl has ended the running request
  QEventLoop* loop_ = nullptr;  // the wait of the running request
};

// One request with its own transfer.
Reply post(const Request& request);

}  // namespace net
