#pragma once
// Sixteen bytes looked at together, in the compiler's vector type: SIMD where the machine has it,
// plain bytes elsewhere. For the scans of large texts held in memory (lines, marks).
#include <QtGlobal>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace txt::lanes {

constexpr qsizetype kLanes = 16;
using Lanes = unsigned char __attribute__((vector_size(kLanes)));

inline Lanes load(const char* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline Lanes splat(unsigned char c) {
  Lanes v;
  for (qsizetype i = 0; i < kLanes; ++i) v[i] = c;
  return v;
}

// The lanes of a comparison's result that hold, as the bits of a number (lane 0 the lowest).
template <typename V>
unsigned laneMask(const V& hit) {
#if defined(__SSE2__)
  return unsigned(_mm_movemask_epi8(reinterpret_cast<__m128i>(hit)));
#else
  unsigned mask = 0;
  for (int i = 0; i < kLanes; ++i)
    if (hit[i]) mask |= 1u << i;
  return mask;
#endif
}

// The first lane of a comparison's result that holds, or -1.
template <typename V>
int firstLane(const V& hit) {
  const unsigned mask = laneMask(hit);
  return mask ? __builtin_ctz(mask) : -1;
}

}  // namespace txt::lanes
