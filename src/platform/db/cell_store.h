#pragma once
// The rows a recordset holds: fixed-size blocks of values, a row never split across two, so a
// growing recordset never moves what it holds, and the blocks of a closed recordset serve the next
// one instead of going back to the system (fresh memory costs a page fault per page on first use).
#include <QVariant>
#include <cstddef>
#include <vector>

namespace db::detail {

class CellStore {
 public:
  CellStore() = default;
  ~CellStore();
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;

  void swap(CellStore& other) noexcept;
  // Drops every row; rows from now on have `fields` values.
  void reset(int fields);
  int rows() const { return rows_; }
  int fields() const { return fields_; }

  // A new last row whose values are still to be made: the caller constructs all `fields()` of
  // them in place and then calls commitRow(); until then the row does not count.
  QVariant* reserveRow();
  void commitRow() { ++rows_; }
  // A new last row of Null values.
  QVariant* appendRow();
  void removeLastRow();

  QVariant* row(int r) { return block(r) + offset(r); }
  const QVariant* row(int r) const { return block(r) + offset(r); }

 private:
  QVariant* block(int r) const { return blocks_[size_t(r) >> shift_]; }
  size_t offset(int r) const { return (size_t(r) & mask_) * size_t(fields_); }
  void clear();

  std::vector<QVariant*> blocks_;
  int fields_ = 0;
  int rows_ = 0;
  unsigned shift_ = 0;  // rows per block = 1 << shift_
  size_t mask_ = 0;
  size_t blockBytes_ = 0;
};

}  // namespace db::detail
