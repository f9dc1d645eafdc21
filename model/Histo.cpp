#include "model/Histo.h"

#include "platform/core/Seams.h"

#include <algorithm>
#include <cmath>

Histo::Histo(float minimum, float maximum, int n, bool logarithmic)
    : bins_(static_cast<std::size_t>(std::max(n, 0)) + 2, 0.0f), n_(std::max(n, 0)), maximum_(maximum),
      minimum_(minimum), logarithmic_(logarithmic)
{
    if (logarithmic_ && minimum_ <= 0.0f) {
        plat::messageBox(0, "Histo Minimum cannot be <= 0 if Log scale is chosen !", "Error", plat::MB_ICONERROR);
        minimum_ = 1.0f;
    }
    binsPerUnit_ = logarithmic_ ? static_cast<float>(n_ / std::log(maximum_ / minimum_))
                                : static_cast<float>(n_) / (maximum_ - minimum_);
}

void Histo::Add(double value)
{
    if (std::isnan(value))
        return;
    // Position in bins, clamped in floating point so that no conversion overflows.
    double position;
    if (value == static_cast<double>(maximum_))
        position = n_ - 1;
    else if (!logarithmic_)
        position = (value - minimum_) * binsPerUnit_;
    else if (value > 0.0)
        position = std::log(value / minimum_) * binsPerUnit_;
    else
        position = value;
    if (std::isnan(position))
        return;
    // Truncation toward zero: -1 < position < 1 is the first inside bin.
    position = std::clamp(position, -1.0, static_cast<double>(n_));
    auto bin = static_cast<std::size_t>(static_cast<int>(position) + 1);
    float count = ++bins_[bin];
    peak_ = std::max(peak_, count);
}

void Histo::Scale(float factor)
{
    for (float& count : bins_)
        count *= factor;
    peak_ *= factor;
}

std::unique_ptr<Histo> Histo::Copy() const
{
    return std::make_unique<Histo>(*this);
}
