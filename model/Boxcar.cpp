/*
 * Smooths an array with a running sum over a padded copy of its scaled values.
 */
#include "model/Boxcar.h"

std::vector<float> SmoothBoxcar(const float* values, int n, int w)
{
    if (n <= 0)
        return {};
    const int width = w % 2 != 0 ? w : w + 1;
    // A width below 1 would average over nothing: the values come back as they are.
    if (width < 1)
        return std::vector<float>(values, values + n);
    const int h = (width - 1) / 2;

    // The h zeros at either end let the window overhang the data without bounds checks.
    std::vector<float> work(static_cast<std::size_t>(n + 2 * h), 0.0f);
    for (int i = 0; i < n; ++i)
        work[i + h] = values[i] / static_cast<float>(width);

    std::vector<float> out(static_cast<std::size_t>(n));
    float sum = 0.0f;
    for (int i = 0; i < width; ++i)
        sum += work[i];
    out[0] = sum;
    // Slides the window by one place: with width 3, out[1] = out[0] + work[3] - work[0].
    for (int i = 1; i < n; ++i)
        out[i] = out[i - 1] + work[i - 1 + width] - work[i - 1];
    return out;
}
