#pragma once
// Colours as the hosts store them: 0x00BBGGRR, or 0x800000nn for a system colour.
#include <QColor>
#include <QtGlobal>

namespace controls {

using OleColor = quint32;

constexpr OleColor kWindowBackground = 0x80000005u;  // the system's window background
constexpr OleColor kWhite = 0x00FFFFFFu;

constexpr OleColor rgbColor(int r, int g, int b) {
  return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The colour to paint; system colours come from the application palette.
QColor toQColor(OleColor c);

}  // namespace controls
