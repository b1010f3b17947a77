#include "platform/db/field_names.h"

namespace db {

void FieldNames::clear() {
  names_.clear();
  index_.clear();
}

size_t FieldNames::hash(QStringView name) {
  size_t h = 14695981039346656037ull;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    const char16_t folded = u < 0x80 ? char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode();
    h = (h ^ folded) * 1099511628211ull;
  }
  return h;
}

void FieldNames::add(const QString& name) {
  index_.emplace(hash(name), int(names_.size()));
  names_.push_back(name);
}

int FieldNames::find(QStringView name) const {
  int found = -1;
  const auto [begin, end] = index_.equal_range(hash(name));
  for (auto it = begin; it != end; ++it) {
    if (found >= 0 && it->second > found) continue;
    // Callers mostly spell the name as declared: the exact test spares the case folding.
    const QString& candidate = names_[size_t(it->second)];
    if (name == candidate || name.compare(candidate, Qt::CaseInsensitive) == 0) found = it->second;
  }
  return found;
}

}  // namespace db
