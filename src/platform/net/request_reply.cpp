/*
 * Fills a failed reply's state, code and text, leaving its status and bodies at their defaults,
 * and decodes a body on request.
 */
#include "platform/net/request_reply.h"

#include "platform/net/failure_text.h"
#include "platform/net/form_body.h"

namespace net {

Reply failedReply(int code) { return failedReply(code, failureText(code)); }

Reply failedReply(int code, const QString& text) {
  Reply r;
  r.state = kStateError;
  r.responseCode = code;
  r.responseInfo = text;
  return r;
}

QString Reply::text() const { return fromAnsi(body); }

}  // namespace net
