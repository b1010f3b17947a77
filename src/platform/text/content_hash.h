#pragma once
// The hash that tells a file by its bytes (XXH3, 128 bits): one made for speed, since it tells
// files apart after an accident (a folder copied), not against someone who means to deceive.
#include <QByteArray>
#include <memory>
#include <optional>

namespace txt {

constexpr int kContentHashBytes = 16;

class ContentHash {
 public:
  ContentHash();
  ~ContentHash();
  ContentHash(const ContentHash&) = delete;
  ContentHash& operator=(const ContentHash&) = delete;

  void reset();
  void add(const char* data, long long size);
  long long size() const { return size_; }
  // The kContentHashBytes of the hash of what was added since the last reset.
  QByteArray digest() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  long long size_ = 0;
};

// The size and hash of the bytes of the regular file open as fd, read from its start; nothing when
// they cannot be read.
struct HashedContent {
  long long size = 0;
  QByteArray digest;
};
std::optional<HashedContent> hashContent(int fd);

}  // namespace txt
