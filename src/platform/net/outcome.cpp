#include "platform/net/outcome.h"

#include "platform/net/failure_text.h"
#include "platform/net/form_body.h"

namespace net {

namespace {

// A status other than 200, the server's or the proxy's: a failure with its number and reason.
Reply statusFailure(int status, const QByteArray& reason) {
  Reply r = failedReply(status, reason.isEmpty() ? failureText(kErrBadResponse) : fromAnsi(reason));
  r.httpStatus = status;
  return r;
}

int codeOf(CURLcode result, long proxyError) {
  switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return kErrNameNotResolved;
    case CURLE_COULDNT_CONNECT: return kErrCannotConnect;
    case CURLE_PROXY: return proxyError == CURLPX_RESOLVE_HOST ? kErrNameNotResolved : kErrCannotConnect;
    case CURLE_OPERATION_TIMEDOUT: return kErrTimeout;
    case CURLE_URL_MALFORMAT: return kErrInvalidUrl;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_USE_SSL_FAILED: return kErrCertificate;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return kErrConnectionAborted;
    default: return kErrBadResponse;
  }
}

// Whether the result is a connection that ended while the encryption was being agreed: a closed
// connection there is no certificate's fault.
bool endedInTheHandshake(CURLcode result) {
  return result == CURLE_SSL_CONNECT_ERROR || result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR ||
         result == CURLE_GOT_NOTHING;
}

// A transport failure met on the way to the proxy or in its handshake, named after the proxy; an
// empty reply for the others.
Reply proxyFailure(CURL* easy, CURLcode result, const ProxySetting& proxy) {
  const QString where = proxy.where();
  long proxyError = 0, proxyVerified = 0;
  curl_easy_getinfo(easy, CURLINFO_PROXY_ERROR, &proxyError);
  curl_easy_getinfo(easy, CURLINFO_PROXY_SSL_VERIFYRESULT, &proxyVerified);
  if (proxy.curlType == CURLPROXY_HTTPS && proxyVerified != 0 && codeOf(result, proxyError) == kErrCertificate)
    return failedReply(kErrCertificate, proxyCertificateText(where));
  switch (result) {
    case CURLE_COULDNT_CONNECT: return failedReply(kErrCannotConnect, proxyUnreachableText(where));
    case CURLE_COULDNT_RESOLVE_PROXY: return failedReply(kErrNameNotResolved, proxyNameText(where));
    case CURLE_PROXY: break;
    default: return {};
  }
  switch (proxyError) {
    case CURLPX_RESOLVE_HOST: return failedReply(kErrNameNotResolved, proxyCannotReachServerText(where, {}));
    case CURLPX_REPLY_CONNECTION_REFUSED:
    case CURLPX_REPLY_HOST_UNREACHABLE:
    case CURLPX_REPLY_NETWORK_UNREACHABLE:
    case CURLPX_REPLY_TTL_EXPIRED:
    case CURLPX_REPLY_GENERAL_SERVER_FAILURE:
    case CURLPX_REQUEST_FAILED: return failedReply(kErrCannotConnect, proxyCannotReachServerText(where, {}));
    case CURLPX_USER_REJECTED:
    case CURLPX_NO_AUTH:
    case CURLPX_LONG_USER:
    case CURLPX_LONG_PASSWD:
    case CURLPX_IDENTD:
    case CURLPX_IDENTD_DIFFER: return failedReply(kErrCannotConnect, proxyRefusedAccountText(where, {}));
    default: return failedReply(kErrCannotConnect, proxyRefusedText(where, {}));
  }
}

// The proxy's refusal of the tunnel: a refused account (407, or 401 from the proxy itself), a
// server it could not reach, or another refusal; the status is the failure's code.
Reply tunnelFailure(int status, const QByteArray& reason, const ProxySetting& proxy) {
  const QString where = proxy.where();
  Reply out = failedReply(status, status == 407 || status == 401 ? proxyRefusedAccountText(where, reason)
                                  : status == 502 || status == 503 || status == 504
                                      ? proxyCannotReachServerText(where, reason)
                                      : proxyRefusedText(where, reason));
  out.httpStatus = status;
  return out;
}

// A transfer that ended before the proxy's tunnel stood: what the proxy answered, or that it did
// not answer in time, could not be reached or closed the connection. Empty when none of these is
// known.
Reply beforeTheTunnel(const Ending& x, bool timedOut) {
  const Gathered& g = x.gathered;
  const QString where = x.proxy.where();
  QByteArray status = g.proxyStatus, reason = g.proxyReason;
  long connectStatus = 0;
  curl_easy_getinfo(x.easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
  if (status.isEmpty() && connectStatus > 0) {
    status = QByteArray::number(connectStatus);
    reason = g.reasons.value(int(connectStatus));
  }
  if (!status.isEmpty()) {
    // A status of three digits that is no interim one is the proxy's word, however the rest of its
    // answer went; libcurl takes no interim answer to a tunnel.
    const int code = statusOf(status);
    if (code >= 300) return tunnelFailure(code, reason, x.proxy);
    return failedReply(kErrBadResponse, proxyUnreadableText(where, status + ' ' + reason));
  }
  if (timedOut) return failedReply(kErrTimeout, proxySilentText(where));
  if (x.wirePastLimit) return failedReply(kErrBadResponse, proxyUnreadableText(where, {}));
  const Reply failed = proxyFailure(x.easy, x.result, x.proxy);
  if (failed.state == kStateError) return failed;
  if (x.closedByPeer) return failedReply(kErrConnectionAborted, proxyClosedText(where));
  return {};
}

}  // namespace

Reply outcome(const Ending& x) {
  CURL* e = x.easy;
  Gathered& g = x.gathered;
  long status = 0, proxyError = 0;
  curl_off_t secured = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(e, CURLINFO_PROXY_ERROR, &proxyError);
  curl_easy_getinfo(e, CURLINFO_APPCONNECT_TIME_T, &secured);
  const bool timedOut = x.timedOut || x.result == CURLE_OPERATION_TIMEDOUT;
  const bool viaProxy = x.proxy.kind == ProxySetting::Kind::Proxy;
  // A connection closed before the server's encryption stood: no certificate was to blame.
  const bool closedEarly = !g.serverAnswered && secured == 0 && x.closedByPeer && !timedOut &&
                           endedInTheHandshake(x.result);
  if (viaProxy) {
    if (!(g.httpProxy ? g.tunnelUp : x.serverTlsBegun)) {
      const Reply failed = beforeTheTunnel(x, timedOut);
      if (failed.state == kStateError) return failed;
    } else if (closedEarly) {
      return failedReply(kErrConnectionAborted, proxyClosedTunnelText(x.proxy.where()));
    }
  }
  const bool whole = x.result == CURLE_OK && !timedOut;
  const bool withinLimits = !g.pastLimit && !g.headsPastLimit && !x.wirePastLimit;
  if (status == kHttpOk) readCodings(&g);
  if (status > 0 && status != kHttpOk) {
    // Only the service's own answer is read: an error page, a redirect or a refusal is a failed
    // exchange that names its status, whatever its body carries, also when it was given up past
    // the limits. Its page, when whole, goes apart.
    Reply out = statusFailure(int(status), g.reasons.value(int(status)));
    if (whole && withinLimits && g.badCoding.isEmpty() && g.decoder.whole()) out.errorBody = g.body;
    return out;
  }
  if (g.pastLimit || x.wirePastLimit) return failedReply(kErrTimeout, replyTooLargeText(x.request.maxReplyBytes));
  if (g.headsPastLimit) return failedReply(kErrTimeout, headsTooLargeText(kMaxHeadBytes));
  if (timedOut) return failedReply(kErrTimeout);
  if (status == kHttpOk && !g.badCoding.isEmpty()) return failedReply(kErrBadResponse, unaskedCodingText(g.badCoding));
  if (status == kHttpOk && g.decoder.broken()) return failedReply(kErrBadResponse);
  if (status == kHttpOk && whole && framed(e) && g.decoder.whole()) {
    Reply out;
    out.state = kStateCompleted;
    out.httpStatus = int(status);
    out.responseInfo = fromAnsi(g.reasons.value(int(status)));
    out.body = g.body;
    return out;
  }
  // A reply that ended before its length, its last chunk or its compressed stream's end, or that
  // only the connection's end could end (a reset or a cut looks the same), is never taken for a
  // whole one.
  if (status == kHttpOk) return failedReply(kErrConnectionAborted);
  if (closedEarly) return failedReply(kErrConnectionAborted);
  if (viaProxy) {
    const Reply failed = proxyFailure(e, x.result, x.proxy);
    if (failed.state == kStateError) return failed;
  }
  return failedReply(codeOf(x.result, proxyError));
}

}  // namespace net
