#pragma once
// Field positions by name, without regard to case, found in constant time: built once when a
// recordset or a table writer opens, so that setting a value by name costs no search.
#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

namespace db {

class FieldNames {
 public:
  void clear();
  // Adds the next field; its position is the number of names added before it.
  void add(const QString& name);
  // The first field of that name, -1 when there is none.
  int find(QStringView name) const;

 private:
  static size_t hash(QStringView name);
  std::vector<QString> names_;
  std::unordered_multimap<size_t, int> index_;
};

}  // namespace db
