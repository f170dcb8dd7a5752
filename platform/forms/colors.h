// Colours as the system writes them, and the twip unit of its layouts.
#pragma once

#include <QColor>
#include <cstdint>

namespace forms {

// A colour written &HBBGGRR: the low byte is red, then green, then blue.
QColor ColorFromBgr(uint32_t bgr);
// The &HBBGGRR value of a colour (its alpha is dropped).
uint32_t BgrFromColor(const QColor& color);

// Background of a read-only box: red 255, green 255, blue 206 (&HCEFFFF).
QColor ReadOnlyBoxColor();
// Background of an editable box.
QColor EditableBoxColor();

// The layouts are measured in twips, 1440 to the inch; the screens the system
// was drawn for show 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
int Twips(int twips);           // twips to pixels, rounded
int PixelsToTwips(int pixels);  // pixels to twips

}  // namespace forms
