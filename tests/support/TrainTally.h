// What each record of a click train holds, against the truth of where each
// click's two sounds lie. A sound is taken by its core, the frames where
// its envelope stands within 10 dB of its peak: a record holds a sound
// whose core lies inside it, and touches one whose core it meets. A click is stored right when exactly one record
// holds both its sounds, that record touches no other click's sound, and
// its delay is the click's within a frame. Any thread.
#pragma once
#include "tests/support/SpeciesRecording.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace trains {

// A record as stored: the frame of its first sample, its frames, its delay.
struct Record {
    std::int64_t first = 0;
    std::uint32_t frames = 0;
    int delay = 0;
};

struct Tally {
    std::size_t clicks = 0;
    std::size_t records = 0;
    std::size_t right = 0;        // clicks stored right
    std::size_t wrongDelay = 0;   // held whole by one clean record, but with another delay
    std::size_t twice = 0;        // held whole by more than one record
    std::size_t missed = 0;       // held whole by none
    std::size_t crowded = 0;      // held whole only by records that hold or touch other clicks too
    std::size_t several = 0;      // records holding more than one click whole
    std::size_t parts = 0;        // records touching a click they do not hold whole
    std::size_t strays = 0;       // records touching no click
    std::string faults;           // a line for each click not stored right and each stray
    std::size_t Wrong() const { return clicks - right; }
};

namespace detail {

struct Span {
    std::int64_t from, to;   // [from, to)
};

inline Span CoreOf(const species::Recording& r, const species::Click& c, int ch)
{
    // The envelope's square falls 10 dB below its peak sqrt(ln 10) = 1.517
    // standard deviations either side of the click's middle frame.
    const std::int64_t middle = std::int64_t{c.frame} + (ch == 1 ? c.delay : 0) + r.clickFrames / 2;
    const auto reach = static_cast<std::int64_t>(std::floor(1.517 * r.sigma));
    return {middle - reach, middle + reach + 1};
}

} // namespace detail

inline Tally Count(const species::Recording& r, const std::vector<Record>& records)
{
    using detail::Span;
    Tally t;
    t.clicks = r.clicks.size();
    t.records = records.size();
    const auto holds = [&](const Record& s, const Span& core) {
        return core.from >= s.first && core.to <= s.first + s.frames;
    };
    const auto touches = [&](const Record& s, const Span& core) {
        return core.from < s.first + s.frames && core.to > s.first;
    };
    // For each record, the clicks it holds whole and whether it touches
    // any click it does not hold whole.
    std::vector<std::vector<std::size_t>> whole(records.size());
    std::vector<bool> clean(records.size(), true);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const Record& s = records[k];
        bool touchedAny = false;
        for (std::size_t i = 0; i < r.clicks.size(); ++i) {
            const Span a = detail::CoreOf(r, r.clicks[i], 0), b = detail::CoreOf(r, r.clicks[i], 1);
            const bool both = holds(s, a) && holds(s, b);
            const bool touched = touches(s, a) || touches(s, b);
            touchedAny |= touched;
            if (both)
                whole[k].push_back(i);
            else if (touched)
                clean[k] = false;
        }
        if (whole[k].size() > 1)
            clean[k] = false;
        t.several += whole[k].size() > 1;
        t.parts += whole[k].size() <= 1 && !clean[k];
        if (!touchedAny) {
            ++t.strays;
            t.faults += "record of " + std::to_string(s.frames) + " frames from " + std::to_string(s.first) +
                        " holds no click\n";
        }
    }
    for (std::size_t i = 0; i < r.clicks.size(); ++i) {
        const species::Click& c = r.clicks[i];
        std::size_t holding = 0, cleanHolding = 0;
        bool rightDelay = false;
        std::string delays;
        for (std::size_t k = 0; k < records.size(); ++k)
            for (const std::size_t j : whole[k])
                if (j == i) {
                    ++holding;
                    delays += ' ';
                    delays += std::to_string(records[k].delay);
                    if (clean[k]) {
                        ++cleanHolding;
                        rightDelay |= std::abs(records[k].delay - c.delay) <= 1;
                    }
                }
        const bool right = holding == 1 && cleanHolding == 1 && rightDelay;
        t.right += right;
        t.missed += holding == 0;
        t.twice += holding > 1;
        t.crowded += holding == 1 && cleanHolding == 0;
        t.wrongDelay += holding == 1 && cleanHolding == 1 && !rightDelay;
        if (!right)
            t.faults += "click at " + std::to_string(c.frame) + " delay " + std::to_string(c.delay) + ": held by " +
                        std::to_string(holding) + (cleanHolding < holding ? " (not alone)" : "") + ", delays" +
                        delays + "\n";
    }
    return t;
}

} // namespace trains
