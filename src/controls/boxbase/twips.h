#pragma once
// The controls keep their sizes in twips, as their hosts give them; one logical pixel is 15 twips
// (96 dots per inch).
#include <QRect>
#include <QSize>
#include <cmath>

namespace controls {

constexpr int kTwipsPerPixel = 15;

inline int toPixels(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }
inline int toTwips(int pixels) { return pixels * kTwipsPerPixel; }
inline QSize toPixels(QSize tw) { return {toPixels(tw.width()), toPixels(tw.height())}; }
inline QRect toPixels(const QRect& tw) {
  return {toPixels(tw.left()), toPixels(tw.top()), toPixels(tw.width()), toPixels(tw.height())};
}

}  // namespace controls
