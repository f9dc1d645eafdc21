// The pen and brush the displays draw a click type's clicks with: solid,
// one pixel wide, in the colour of the type that has the code; none for a
// code no type of the identification scheme has.
//
// Threads: GUI thread only (the settings are the GUI thread's).
#pragma once
#include "platform/gdi/BrushStyle.h"
#include "platform/gdi/PenStyle.h"
#include "session/ClickIdSettings.h"

#include <cstdint>
#include <optional>

inline std::optional<plat::PenStyle> ClickTypePen(const TClickIdSettings& settings, std::uint8_t code)
{
    if (const auto colour = settings.GetColour(code))
        return plat::PenStyle{*colour, 1, plat::PenSolid};
    return std::nullopt;
}

inline std::optional<plat::BrushStyle> ClickTypeBrush(const TClickIdSettings& settings, std::uint8_t code)
{
    if (const auto colour = settings.GetColour(code))
        return plat::BrushStyle{*colour, plat::BrushSolid};
    return std::nullopt;
}
