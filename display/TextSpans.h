// The stretches of one axis that texts take (the x of a row of texts, the
// y of a column of texts running upwards), placed in order of importance:
// a text that would come nearer than the gap to one placed before, or
// reach outside the bounds, is refused and left out, so that a small
// window shows fewer texts rather than texts over each other or cut off.
//
// Threads: any (plain values).
#pragma once
#include <climits>
#include <utility>
#include <vector>

class TextSpans {
public:
    explicit TextSpans(int gap, int low = INT_MIN, int high = INT_MAX) : gap_(gap), low_(low), high_(high) {}

    // Takes [from, to] when it is clear; whether it was.
    bool Take(int from, int to);
    // The far end of the stretches taken so far (the lower bound while none is).
    int End() const { return end_; }

private:
    int gap_;
    int low_, high_;
    int end_ = low_ == INT_MIN ? 0 : low_;
    std::vector<std::pair<int, int>> taken_;
};
