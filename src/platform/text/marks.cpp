#include "platform/text/marks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/text/lanes.h"

namespace txt {
namespace {

using lanes::kLanes;
using lanes::Lanes;
using lanes::load;
using lanes::splat;
constexpr qsizetype kStretch = 4096;  // a whole number of blocks
constexpr qsizetype kTail = 64;

bool isLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
unsigned char folded(unsigned char c) { return isLetter(c) ? (c | 0x20) : c; }

// One mark being counted. Two of its bytes, its last and the first one unlike it, tell the places
// worth comparing whole: a run of one letter in the data then passes for few of them.
struct Search {
  QByteArrayView text;
  bool matchCase;
  int enough;
  int* count;
  qsizetype first = 0, last = 0;
  Lanes wantFirst{}, wantLast{}, foldFirst{}, foldLast{};  // a case-free letter is compared with 0x20 set
  qsizetype from = 0;  // where its next occurrence may start
  bool done = false;

  Search(const Mark& mark, int* counter)
      : text(mark.text), matchCase(mark.matchCase), enough(mark.enough), count(counter) {
    last = text.size() - 1;
    while (first < last && key(first) == key(last)) ++first;
    if (first == last) first = 0;
    wantFirst = splat(key(first));
    wantLast = splat(key(last));
    foldFirst = splat(!matchCase && isLetter(uchar(text[first])) ? 0x20 : 0);
    foldLast = splat(!matchCase && isLetter(uchar(text[last])) ? 0x20 : 0);
  }
  unsigned char key(qsizetype i) const { return matchCase ? uchar(text[i]) : folded(uchar(text[i])); }
  bool at(const char* p) const {
    if (matchCase) return std::memcmp(p, text.data(), size_t(text.size())) == 0;
    for (qsizetype i = 0; i < text.size(); ++i)
      if (folded(uchar(p[i])) != folded(uchar(text[i]))) return false;
    return true;
  }
  // An occurrence starting at pos, counted unless it overlaps the one counted before.
  void candidate(const char* data, qsizetype pos) {
    if (done || pos < from || !at(data + pos)) return;
    from = pos + text.size();
    done = ++*count >= enough;
  }
  // The starting places from begin to end, end - begin a whole number of blocks.
  void scan(const char* data, qsizetype begin, qsizetype end) {
    const bool foldsFirst = !matchCase && isLetter(uchar(text[first]));
    const bool foldsLast = !matchCase && isLetter(uchar(text[last]));
    if (foldsFirst && foldsLast) scanFolding<true, true>(data, begin, end);
    else if (foldsFirst) scanFolding<true, false>(data, begin, end);
    else if (foldsLast) scanFolding<false, true>(data, begin, end);
    else scanFolding<false, false>(data, begin, end);
  }
  // The same, each of the two bytes compared with 0x20 set only where it is a case-free letter.
  template <bool FoldFirst, bool FoldLast>
  void scanFolding(const char* data, qsizetype begin, qsizetype end);
};

template <bool FoldFirst, bool FoldLast>
void Search::scanFolding(const char* data, qsizetype begin, qsizetype end) {
  const auto hits = [&](qsizetype i) {
    Lanes a = load(data + i + first), b = load(data + i + last);
    if constexpr (FoldFirst) a |= foldFirst;
    if constexpr (FoldLast) b |= foldLast;
    return (a == wantFirst) & (b == wantLast);
  };
  const auto look = [&](qsizetype i) {
    const auto hit = hits(i);
    for (qsizetype lane = lanes::firstLane(hit); lane >= 0 && lane < kLanes && !done; ++lane)
      if (hit[lane]) candidate(data, i + lane);
  };
  qsizetype i = begin;
  // Four blocks at a time, looked at one by one only where one of them has a place worth it.
  for (; end - i >= 4 * kLanes; i += 4 * kLanes) {
    if (lanes::firstLane(hits(i) | hits(i + kLanes) | hits(i + 2 * kLanes) | hits(i + 3 * kLanes)) < 0) continue;
    for (qsizetype k = 0; k < 4 && !done; ++k) look(i + k * kLanes);
    if (done) return;
  }
  for (; i < end && !done; i += kLanes) look(i);
}

}  // namespace

void countMarks(QByteArrayView data, std::span<const Mark> marks, std::span<int> counts) {
  std::vector<Search> searches;
  searches.reserve(marks.size());
  qsizetype longest = 0;
  int counting = 0;
  for (size_t i = 0; i < marks.size(); ++i) {
    counts[i] = 0;
    if (marks[i].text.isEmpty() || marks[i].enough <= 0 || marks[i].text.size() > data.size()) continue;
    searches.emplace_back(marks[i], &counts[i]);
    longest = std::max(longest, marks[i].text.size());
    ++counting;
  }
  const char* const p = data.data();
  const qsizetype n = data.size();
  // A mark that one occurrence settles is looked for first in the data's last bytes, where a
  // package ends with its own: found there, the pass does not carry it.
  for (Search& s : searches) {
    if (s.enough != 1) continue;
    for (qsizetype pos = std::max<qsizetype>(0, n - kTail); !s.done && pos + s.text.size() <= n; ++pos)
      s.candidate(p, pos);
    if (s.done) --counting;
  }
  // The starting places looked at a block at a time: those with room for a whole block and the
  // longest mark after it. They go by stretches small enough to stay in the nearest cache while
  // every mark still counting looks over them: the bytes come from memory once.
  const qsizetype blocks = n - longest + 1 >= kLanes ? (n - longest + 1) / kLanes * kLanes : 0;
  qsizetype i = 0;
  for (; counting > 0 && i < blocks; i = std::min(i + kStretch, blocks)) {
    for (Search& s : searches) {
      if (s.done) continue;
      s.scan(p, i, std::min(i + kStretch, blocks));
      if (s.done) --counting;
    }
  }
  // The places left, one at a time.
  for (Search& s : searches)
    for (qsizetype pos = std::max(i, s.from); !s.done && pos + s.text.size() <= n; ++pos) s.candidate(p, pos);
}

int countMark(QByteArrayView data, const Mark& mark) {
  int count = 0;
  countMarks(data, std::span<const Mark>(&mark, 1), std::span<int>(&count, 1));
  return count;
}

}  // namespace txt
