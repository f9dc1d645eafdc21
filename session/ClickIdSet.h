// One click type: its name, plot symbol, code, whether its clicks are drawn,
// its colour and its own filter. The Matlab classifier's types are of this
// class; the energy-band types (ClickIdNormal.h) add their tests.
//
// GUI thread only. Types are shared: the settings' lists and per-code
// tables hold them, and a caller may keep one while it uses it.
#pragma once
#include "model/SettingsBlocks.h"

#include <cstdint>
#include <string>

class TClickIdNormal;

class TClickIdSet {
public:
    TClickIdSet() = default;
    virtual ~TClickIdSet() = default;

    // The energy-band type this is, or null.
    virtual TClickIdNormal* AsNormal() { return nullptr; }
    virtual const TClickIdNormal* AsNormal() const { return nullptr; }

    std::string Type;             // name
    std::int32_t Symbol = 0;      // plot symbol number
    std::uint8_t Code = 0;        // code written into the headers of its clicks
    std::uint8_t Plot = 1;        // non-zero: its clicks are drawn
    std::uint32_t Colour = 0;     // 0x00BBGGRR
    // The filter its clicks are measured through (high-pass, notches,
    // low-pass and end rotation are what it keeps of the block).
    AnalysisParams FiltParms;
};
