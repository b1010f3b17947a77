/*
 * Turns a stored colour into one to paint with; system colours are looked up at each call, so they
 * follow the current application palette.
 */
#include "controls/boxbase/ole_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace controls {

QColor toQColor(OleColor c) {
  // Red sits in the low byte, so 0x000000FF is pure red. Only a top byte of exactly 0x80 selects
  // the palette.
  if ((c & 0xFF000000u) != 0x80000000u) return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  const QPalette pal = QGuiApplication::palette();
  switch (c & 0xFFu) {
    case 0x05: return pal.color(QPalette::Base);
    case 0x08: return pal.color(QPalette::Text);
    case 0x0D: return pal.color(QPalette::Highlight);
    case 0x0E: return pal.color(QPalette::HighlightedText);
    case 0x0F: return pal.color(QPalette::Button);
    case 0x10: return pal.color(QPalette::Dark);
    case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return pal.color(QPalette::ButtonText);
    case 0x14: return pal.color(QPalette::Light);
    default: return pal.color(QPalette::Window);
  }
}

}  // namespace controls
