/*
 * Converts between QColor and &HBBGGRR integers, and between twips and pixels.
 */
#include "forms/colors.h"

#include <cmath>

namespace forms {

QColor ColorFromBgr(uint32_t bgr) {
  // Red comes from the low byte: 0xCEFFFF gives red 255, green 255 and blue 206.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t BgrFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
         (static_cast<uint32_t>(rgb.blue()) << 16);
}

QColor ReadOnlyBoxColor() { return ColorFromBgr(0xCEFFFF); }

QColor EditableBoxColor() { return QColor(255, 255, 255); }

// std::lround rounds half away from zero: 7 twips give 0.47, so 0 pixels; 8 twips give 0.53, so 1
// pixel.
int Twips(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }

int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace forms
