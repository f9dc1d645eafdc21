/*
 * Accepts or refuses stretches of one axis in the order of the calls.
 */
#include "display/TextSpans.h"

#include <algorithm>

bool TextSpans::Take(int from, int to)
{
    if (from < low_ || to > high_)
        return false;
    // With gap 4 and [10, 20] taken, a stretch may start at 24, not at 23.
    const bool clear = std::none_of(taken_.begin(), taken_.end(), [&](const std::pair<int, int>& placed) {
        return from < placed.second + gap_ && placed.first < to + gap_;
    });
    if (clear) {
        taken_.emplace_back(from, to);
        end_ = std::max(end_, to);
    }
    return clear;
}
