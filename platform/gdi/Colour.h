// Colours as 0x00BBGGRR values, the form the colour file and the settings
// store them in: red in the low byte, blue in the third. Any thread.
#pragma once
#include <cstdint>

namespace plat {

using ColourRef = std::uint32_t;   // 0x00BBGGRR

constexpr ColourRef rgb(int red, int green, int blue)
{
    return ColourRef(red & 0xFF) | (ColourRef(green & 0xFF) << 8) | (ColourRef(blue & 0xFF) << 16);
}
constexpr int redOf(ColourRef c) { return int(c & 0xFF); }
constexpr int greenOf(ColourRef c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(ColourRef c) { return int((c >> 16) & 0xFF); }

namespace colours {
inline constexpr ColourRef Black = rgb(0, 0, 0);
inline constexpr ColourRef White = rgb(255, 255, 255);
inline constexpr ColourRef Red = rgb(255, 0, 0);
inline constexpr ColourRef Green = rgb(0, 255, 0);
inline constexpr ColourRef Blue = rgb(0, 0, 255);
inline constexpr ColourRef Yellow = rgb(255, 255, 0);
inline constexpr ColourRef Grey = rgb(192, 192, 192);
} // namespace colours

} // namespace plat
