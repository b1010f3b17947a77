#pragma once
// A reply's body out of its content coding. libcurl takes a gzip stream cut before its end for a
// whole one; here the body is whole only when its stream reached its own end.
#include <zlib.h>

#include <QByteArray>

#include <cstddef>
#include <functional>

namespace net {

class BodyDecoder {
 public:
  // The codings the transfer offers, as its Accept-Encoding.
  static constexpr const char* kOffered = "gzip";
  using Sink = std::function<bool(const char* data, size_t size)>;

  BodyDecoder() = default;
  ~BodyDecoder();
  BodyDecoder(const BodyDecoder&) = delete;
  BodyDecoder& operator=(const BodyDecoder&) = delete;

  // The reply's Content-Encoding ("" for none); false for a coding the transfer did not offer.
  bool start(const QByteArray& codings);
  // One piece of the body as it came, its decoded bytes handed to sink as they come; false when
  // the stream does not decode or sink refused a piece.
  bool feed(const char* data, size_t size, const Sink& sink);
  // Whether the body ended as its coding ends: a gzip stream at the end of its last member.
  bool whole() const { return !zipped_ || ended_; }
  // Whether feed failed on the stream itself (not on its sink).
  bool broken() const { return broken_; }

 private:
  z_stream z_{};
  bool zipped_ = false;
  bool ready_ = false;  // the stream's state is made
  bool ended_ = false;  // the last member came to its end, nothing after it yet
  bool broken_ = false;
};

}  // namespace net
