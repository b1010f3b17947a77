// The recordset's filter and sort: the condition compiled against the fields, the view of the rows
// that pass it in sort order, and find.
#include "platform/db/recordset.h"

#include "platform/db/value_compare.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace db {

// One node of the filter tree with its column name already resolved to a field index, so that
// testing a row needs no name lookup. The indexes hold only for the fields of the current load.
struct Recordset::Compiled {
  Filter::NodeKind kind = Filter::NodeKind::All;
  int field = -1;
  Op op = Op::Eq;
  QVariant value;
  QString text;
  QRegularExpression like;
  std::vector<Compiled> children;
};

namespace {

// Both wildcard styles are accepted and other characters are escaped: "10.5%" becomes 10\.5.* as a
// pattern. It must match the whole text, so "ab%" finds "abc" but not "cab", and a wildcard also
// runs across line breaks.
QRegularExpression likePattern(const QString& pattern) {
  QString re;
  for (QChar ch : pattern) {
    if (ch == '%' || ch == '*')
      re += QLatin1String(".*");
    else if (ch == '_' || ch == '?')
      re += '.';
    else
      re += QRegularExpression::escape(QString(ch));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(re),
                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

void Recordset::compileFilter() {
  std::function<Compiled(const Filter::Node&)> build = [&](const Filter::Node& n) {
    Compiled c;
    c.kind = n.kind;
    if (n.kind == Filter::NodeKind::Leaf) {
      c.field = resolve(n.condition.column);
      c.op = n.condition.op;
      c.value = n.condition.value;
      // evalLeaf() fails a Null before it compares, so "equals Null" and "differs from Null" have
      // to become the two Null tests here.
      if (c.op == Op::Eq && c.value.isNull()) c.op = Op::IsNull;
      if (c.op == Op::Ne && c.value.isNull()) c.op = Op::NotNull;
      if (c.op == Op::Like) c.like = likePattern(c.value.toString());
      if (c.op == Op::StartsWith || c.op == Op::Contains) c.text = c.value.toString();
    }
    for (const auto& ch : n.children) c.children.push_back(build(*ch));
    return c;
  };
  // A null compiled_ means that every row passes. It is assigned only after the whole tree is
  // built, so an unknown column throws with the previous tree still in place.
  compiled_ = filter_.isEmpty() ? nullptr : std::make_shared<const Compiled>(build(filter_.root()));
}

void Recordset::compileSort() {
  sortFields_.clear();
  for (const SortKey& k : sort_) sortFields_.emplace_back(resolve(k.column), k.descending);
}

namespace {
bool evalLeaf(const auto& c, const QVariant& v) {
  switch (c.op) {
    case Op::IsNull: return v.isNull();
    case Op::NotNull: return !v.isNull();
    default: break;
  }
  // As in SQL, a Null meets no comparison, not even Ne: a Null field is not found by "differs from
  // 5".
  if (v.isNull()) return false;
  switch (c.op) {
    case Op::Like: return c.like.match(detail::valueText(v)).hasMatch();
    // Text conditions work on the displayed text, not the stored value: 1.5 shows as "1,5", so
    // Contains finds it by "1,5" and not by "1.5".
    case Op::StartsWith: return detail::valueText(v).startsWith(c.text, Qt::CaseInsensitive);
    case Op::Contains: return detail::valueText(v).contains(c.text, Qt::CaseInsensitive);
    default: break;
  }
  const int r = detail::compareValues(v, c.value);
  switch (c.op) {
    case Op::Eq: return r == 0;
    case Op::Ne: return r != 0;
    case Op::Lt: return r < 0;
    case Op::Le: return r <= 0;
    case Op::Gt: return r > 0;
    case Op::Ge: return r >= 0;
    default: return false;
  }
}

template <typename C>
bool evalNode(const C& c, const QVariant* row) {
  switch (c.kind) {
    case Filter::NodeKind::All: return true;
    case Filter::NodeKind::None: return false;
    case Filter::NodeKind::Leaf: return evalLeaf(c, row[c.field]);
    case Filter::NodeKind::And:
      for (const auto& ch : c.children)
        if (!evalNode(ch, row)) return false;
      return true;
    case Filter::NodeKind::Or:
      for (const auto& ch : c.children)
        if (evalNode(ch, row)) return true;
      return false;
  }
  return false;
}
}  // namespace

void Recordset::rebuildView(bool keepCurrent) {
  // Remembered as a storage row, because indexes into view_ lose their meaning once it is rebuilt.
  const int current = (keepCurrent && pos_ >= 0 && pos_ < int(view_.size())) ? view_[pos_] : -1;
  view_.clear();
  const int rows = rowCount();
  view_.reserve(rows);
  for (int r = 0; r < rows; ++r) {
    if (deleted_[r]) continue;
    if (compiled_ && !evalNode(*compiled_, cells_.row(r))) continue;
    view_.push_back(r);
  }
  if (!sortFields_.empty()) {
    // Equal rows keep their read order, also when descending: rows 0, 1, 2 holding B, A, B give 1,
    // 0, 2 ascending and 0, 2, 1 descending.
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
      for (const auto& [f, desc] : sortFields_) {
        const int c = detail::compareForSort(cell(a, f), cell(b, f));
        if (c != 0) return desc ? c > 0 : c < 0;
      }
      return false;
    });
  }
  pos_ = 0;
  if (current >= 0) {
    const auto it = std::find(view_.begin(), view_.end(), current);
    if (it != view_.end()) pos_ = int(it - view_.begin());
  }
}

void Recordset::setFilter(const Filter& filter) {
  if (!open_) {
    // While closed there are no fields to check against, so a wrong column name shows up at
    // open().
    filter_ = filter;
    return;
  }
  storePending();
  const Filter old = filter_;
  filter_ = filter;
  try {
    compileFilter();
  } catch (...) {
    filter_ = old;
    compileFilter();
    throw;
  }
  rebuildView(false);
  notify(Change::Rows);
}

void Recordset::setSort(const Sort& sort) {
  if (!open_) {
    sort_ = sort;
    return;
  }
  storePending();
  // Puts pos_ on the row after a deleted one, so that rebuildView(true) has a live row to keep
  // current. At BOF or EOF there is none, and the first row becomes current.
  leaveDeleted();
  const Sort old = sort_;
  sort_ = sort;
  try {
    compileSort();
  } catch (...) {
    sort_ = old;
    compileSort();
    throw;
  }
  rebuildView(true);
  notify(Change::Rows);
}

bool Recordset::find(const Filter& criterion, int skip, bool forward, std::optional<Bookmark> start) {
  requireOpen();
  storePending();
  if (start) setBookmark(*start);
  leaveDeleted();
  const Filter saved = filter_;
  auto savedCompiled = compiled_;
  filter_ = criterion;
  compileFilter();
  const auto test = compiled_;
  filter_ = saved;
  compiled_ = savedCompiled;
  const int size = int(view_.size());
  // With skip 0 the current row itself is tested, so repeating a search from a hit needs skip 1:
  // from index 4 it then starts at 5 forward or 3 backward.
  int i = pos_ + (forward ? skip : -skip);
  for (; i >= 0 && i < size; i += forward ? 1 : -1) {
    if (!test || evalNode(*test, cells_.row(view_[i]))) {
      setPos(i);
      return true;
    }
  }
  setPos(forward ? size : -1);
  return false;
}

}  // namespace db
