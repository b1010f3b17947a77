/*
 * Hands a reply's body to a sink, either as it came or inflated by zlib. start picks the path from
 * the coding and comes before feed, which takes the body in pieces cut anywhere, as z_ and ended_
 * carry the stream's position from one call to the next.
 */
#include "platform/net/body_decoder.h"

namespace net {

BodyDecoder::~BodyDecoder() {
  if (ready_) inflateEnd(&z_);
}

bool BodyDecoder::start(const QByteArray& codings) {
  const QByteArray coding = codings.trimmed().toLower();
  if (coding.isEmpty() || coding == "identity") return true;
  if (coding != "gzip" && coding != "x-gzip") return false;
  zipped_ = true;
  // 16 + the largest window: the gzip wrapper only, its check and length verified by zlib.
  ready_ = inflateInit2(&z_, 16 + MAX_WBITS) == Z_OK;
  return ready_;
}

bool BodyDecoder::feed(const char* data, size_t size, const Sink& sink) {
  if (!zipped_) return sink(data, size);
  unsigned char out[64 * 1024];
  z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z_.avail_in = uInt(size);
  while (z_.avail_in > 0) {
    // The reset waits for a further byte, so a body that stops right at a member's end leaves
    // ended_ true.
    if (ended_) {
      // Another member follows, as the gzip command joins them.
      if (inflateReset(&z_) != Z_OK) return !(broken_ = true);
      ended_ = false;
    }
    z_.next_out = out;
    z_.avail_out = sizeof out;
    const int r = inflate(&z_, Z_NO_FLUSH);
    if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return !(broken_ = true);
    const size_t made = sizeof out - z_.avail_out;
    if (made > 0 && !sink(reinterpret_cast<const char*>(out), made)) return false;
    if (r == Z_STREAM_END) ended_ = true;
    else if (r == Z_BUF_ERROR && made == 0) break;
  }
  return true;
}

}  // namespace net
