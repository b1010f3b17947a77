#pragma once
// Marks looked for in bytes held in memory (a server's reply, as large as it comes): all the marks
// a caller needs, found in one pass over the bytes.
#include <QByteArrayView>
#include <climits>
#include <span>

namespace txt {

// A mark: its bytes; whether letter case counts (when not, the ASCII letters A-Z and a-z match
// either case, every other byte only itself); how many occurrences are enough to know, where
// counting stops.
struct Mark {
  QByteArrayView text;
  bool matchCase = true;
  int enough = INT_MAX;
};

// How many times each mark occurs in data, occurrences not overlapping, each counted up to its
// `enough`: counts[i] for marks[i] (0 for an empty mark). One pass over data, a block of it at a
// time for every mark still counting; it ends as soon as each has its count.
void countMarks(QByteArrayView data, std::span<const Mark> marks, std::span<int> counts);
int countMark(QByteArrayView data, const Mark& mark);

}  // namespace txt
