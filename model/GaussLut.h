// Gauss_LUT: standard normal quantiles in steps of 5 %: entry k is the
// half-width, in standard deviations, of the central interval that holds
// k x 5 % of a normal distribution (two decimals); a last extra entry is 0.
// Used by the power-spectrum correlation window. A value type: any thread.
#pragma once

#include <vector>

struct Gauss_LUT {
    Gauss_LUT();

    int count;                 // 20
    std::vector<float> table;  // count + 1 entries
};
