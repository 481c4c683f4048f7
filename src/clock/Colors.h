#pragma once

#include <QRgb>
#include <array>
#include <cstdint>

// Colours are kept the way the rest of the program talks about them: a 32-bit value laid out
// 0x00BBGGRR (blue in the high byte, red in the low byte).
using TColor = std::int32_t;

namespace colors {
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clNavy = 0x800000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clTeal = 0x808000;
constexpr TColor windowGreen = 0x80FF80;
// What a pixel read returns for a point off the picture: equal to no colour.
constexpr TColor clNone = -1;

// The seven swatches of both palettes, in palette order.
constexpr std::array<TColor, 7> palette = {clBlue,   clRed,    clAqua,  0x808040,
                                           0x80FF00, clSilver, 0x4080FF};

constexpr int red(TColor c) {
  return c & 0xFF;
}
constexpr int green(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int blue(TColor c) {
  return (c >> 16) & 0xFF;
}
constexpr TColor fromRgb(int r, int g, int b) {
  return (b << 16) | (g << 8) | r;
}
constexpr QRgb toQRgb(TColor c) {
  return qRgb(red(c), green(c), blue(c));
}
constexpr TColor fromQRgb(QRgb c) {
  return fromRgb(qRed(c), qGreen(c), qBlue(c));
}
}  // namespace colors
