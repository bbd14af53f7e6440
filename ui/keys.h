// Keys and mouse buttons as input events carry them. Key codes are Windows'
// virtual-key codes; a handler sets a key to vkNone to consume it.
#pragma once
#include <cstdint>

namespace ui {

using Key = uint16_t;

inline constexpr Key vkNone = 0;
inline constexpr Key vkBack = 8;
inline constexpr Key vkTab = 9;
inline constexpr Key vkReturn = 13;
inline constexpr Key vkEscape = 27;
inline constexpr Key vkSpace = 32;
inline constexpr Key vkLeft = 37;
inline constexpr Key vkUp = 38;
inline constexpr Key vkRight = 39;
inline constexpr Key vkDown = 40;

using ShiftState = uint8_t;
// ssDouble: the press is the second of a double click.
enum ShiftBits : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssDouble = 8 };

enum MouseButton { mbLeft, mbRight, mbMiddle };

}  // namespace ui
