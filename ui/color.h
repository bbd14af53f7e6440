// Colours as 0x00BBGGRR values, or one of the system's colours (the high bit
// set and the system's colour index below it), which the backend resolves.
#pragma once
#include <cstdint>

namespace ui {

using Color = uint32_t;

constexpr Color Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return Color(red) | Color(green) << 8 | Color(blue) << 16;
}
constexpr uint8_t RedOf(Color c) { return c & 0xFF; }
constexpr uint8_t GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(Color c) { return (c >> 16) & 0xFF; }

constexpr Color SystemColor(int index) { return 0x80000000u | Color(index); }
constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }
constexpr int SystemColorIndex(Color c) { return int(c & 0xFF); }

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clBlue = 0xFF0000;

// The system's colour indexes, as Windows numbers them.
inline constexpr Color clActiveCaption = SystemColor(2);
inline constexpr Color clWindow = SystemColor(5);
inline constexpr Color clWindowText = SystemColor(8);
inline constexpr Color clBtnFace = SystemColor(15);
inline constexpr Color clBtnShadow = SystemColor(16);
inline constexpr Color clGrayText = SystemColor(17);
inline constexpr Color clBtnText = SystemColor(18);
inline constexpr Color clBtnHighlight = SystemColor(20);

}  // namespace ui
