/*
 * Feeds bytes into a streaming XXH3 state and counts them, so that size and digest always speak of
 * the same input; hashContent runs a whole open file through it.
 */
#include "platform/text/content_hash.h"

#include <xxhash.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace txt {

struct ContentHash::State {
  XXH3_state_t* xxh = XXH3_createState();
  ~State() { XXH3_freeState(xxh); }
};

ContentHash::ContentHash() : state_(std::make_unique<State>()) {
  if (!state_->xxh) throw std::bad_alloc();
  reset();
}

ContentHash::~ContentHash() = default;

void ContentHash::reset() {
  XXH3_128bits_reset(state_->xxh);
  size_ = 0;
}

void ContentHash::add(const char* data, long long size) {
  XXH3_128bits_update(state_->xxh, data, size_t(size));
  size_ += size;
}

QByteArray ContentHash::digest() const {
  XXH128_canonical_t canonical;
  // The canonical form has a fixed byte order, so the digest compares equal across machines.
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(state_->xxh));
  return QByteArray(reinterpret_cast<const char*>(canonical.digest), sizeof canonical.digest);
}

std::optional<HashedContent> hashContent(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  ContentHash hash;
  char buffer[1 << 16];
  for (;;) {
    // Reading at the count hashed so far leaves the descriptor's own position alone, and a retry
    // after EINTR asks for the same bytes.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, hash.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    hash.add(buffer, n);
  }
  return HashedContent{hash.size(), hash.digest()};
}

}  // namespace txt
