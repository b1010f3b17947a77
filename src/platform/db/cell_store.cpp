#include "platform/db/cell_store.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <new>
#include <utility>

namespace db::detail {

namespace {

// Blocks of the usual size are kept once freed, up to a bound, for the next recordset to fill.
constexpr size_t kBlockBytes = size_t(64) * 1024;
constexpr size_t kKeptBlocks = 1024;  // 64 MB

struct BlockPool {
  std::mutex mutex;
  std::vector<void*> free;
};

// Never destroyed: recordsets that are globals close after every function-local static is gone.
BlockPool& pool() {
  static BlockPool* const p = new BlockPool;
  return *p;
}

void* takeBlock(size_t bytes) {
  if (bytes == kBlockBytes) {
    BlockPool& p = pool();
    std::lock_guard lock(p.mutex);
    if (!p.free.empty()) {
      void* b = p.free.back();
      p.free.pop_back();
      return b;
    }
  }
  return ::operator new(bytes);
}

void giveBlock(void* b, size_t bytes) {
  if (bytes == kBlockBytes) {
    BlockPool& p = pool();
    std::lock_guard lock(p.mutex);
    if (p.free.size() < kKeptBlocks) {
      p.free.push_back(b);
      return;
    }
  }
  ::operator delete(b);
}

}  // namespace

CellStore::~CellStore() { clear(); }

void CellStore::swap(CellStore& o) noexcept {
  std::swap(blocks_, o.blocks_);
  std::swap(fields_, o.fields_);
  std::swap(rows_, o.rows_);
  std::swap(shift_, o.shift_);
  std::swap(mask_, o.mask_);
  std::swap(blockBytes_, o.blockBytes_);
}

void CellStore::clear() {
  for (int r = 0; r < rows_; ++r) {
    QVariant* v = row(r);
    for (int f = 0; f < fields_; ++f) v[f].~QVariant();
  }
  for (QVariant* b : blocks_) giveBlock(b, blockBytes_);
  blocks_.clear();
  rows_ = 0;
}

void CellStore::reset(int fields) {
  clear();
  fields_ = fields;
  // As many rows as fit in a block, rounded down to a power of two; at least one row.
  const size_t width = sizeof(QVariant) * size_t(std::max(fields, 1));
  const size_t perBlock = kBlockBytes / width;
  shift_ = perBlock > 1 ? unsigned(std::bit_width(perBlock) - 1) : 0;
  mask_ = (size_t(1) << shift_) - 1;
  blockBytes_ = std::max(kBlockBytes, width);
}

QVariant* CellStore::reserveRow() {
  if ((size_t(rows_) >> shift_) >= blocks_.size()) {
    blocks_.push_back(static_cast<QVariant*>(takeBlock(blockBytes_)));
  }
  return row(rows_);
}

QVariant* CellStore::appendRow() {
  QVariant* v = reserveRow();
  for (int f = 0; f < fields_; ++f) new (v + f) QVariant();
  commitRow();
  return v;
}

void CellStore::removeLastRow() {
  if (rows_ == 0) return;
  QVariant* v = row(rows_ - 1);
  for (int f = 0; f < fields_; ++f) v[f].~QVariant();
  --rows_;
}

}  // namespace db::detail
