/*
 * Converts thresholds, counts and click rates into pixels, labels and colours for the trigger
 * windows. On a log scale a value's share of ln(high / low) is its share of the width, and the
 * ValueAtX functions undo this with exp. The curves measure counts by their logarithm above a
 * floor set by the peak. Printing is held to the C locale and LeadingNumber parses without regard
 * to locale, so both use a decimal point. Nothing is kept between calls except that locale object.
 */
#include "acquisition/windows/TriggerWindowScales.h"

#include "model/Histo.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>

namespace {

// A number of pixels from a computed position: truncated toward zero and
// held inside the int range, so that a far-off value never overflows.
int Pixel(double x)
{
    // Clamping lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(x))
        return 0;
    return static_cast<int>(std::clamp(x, -1.0e9, 1.0e9));
}

// The C locale for printing, made once.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Makes the C locale the calling thread's for a scope.
class CLocaleScope {
public:
    // uselocale switches the calling thread only, where setlocale would change the number format
    // of the whole process.
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

template <class Number>
std::string Format(const char* format, Number value)
{
    CLocaleScope c;
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, value);
    // snprintf returns the length it wanted, which can exceed the buffer, so the length is cut to
    // the 63 characters that fit. An error gives an empty string.
    return n > 0 ? std::string(text, static_cast<std::size_t>(std::min<int>(n, sizeof text - 1))) : std::string();
}

// Ln of a count above the floor, 0 for an empty bin or one below the floor.
double CountHeight(float count, double floor)
{
    // The logarithm of zero is minus infinity, so empty bins are put on the base line here.
    if (count <= 0.0f)
        return 0.0;
    return std::max(std::log(static_cast<double>(count)) - floor, 0.0);
}

} // namespace

float PeakLevelDb(std::int32_t peak, int bits)
{
    if (peak <= 0)
        return -60.0f;
    // Full scale is 2^(bits-1): with 16 bits a peak of 32768 is 0 dB and 16384 is about -6.02 dB.
    return static_cast<float>(20.0 * std::log10(peak / std::ldexp(1.0, bits - 1)));
}

plat::ColourRef LevelColour(float db)
{
    // The limits are exclusive, so exactly -6 dB is still blue and exactly -30 dB is green.
    if (db > -6.0f)
        return plat::rgb(255, 0, 0);
    if (db > -30.0f)
        return plat::rgb(0, 0, 128);
    return plat::rgb(0, 128, 0);
}

std::string FormatNumber(const char* format, double value) { return Format(format, value); }

std::string FormatNumber(const char* format, int value) { return Format(format, value); }

double LeadingNumber(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return 0.0;
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
    if (text[start] == '+')
        ++start;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    // Text after the number is ignored, so "1.17 " reads as 1.17. Text without a number, an
    // out-of-range value, "inf" and "nan" all give 0.
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

int FirstLevelThresholdX(double value, const FirstLevelScale& scale, int width)
{
    if (scale.power) {
        // On a power scale the value is in decibels. With powers 1 to 10000 over 400 pixels, 20 dB
        // is a power of 100 and lands at about 200.
        const double power = std::pow(10.0, 0.1 * value);
        return Pixel(width * std::log(power / scale.powerLow) / std::log(double{scale.powerHigh} / scale.powerLow));
    }
    if (scale.log && value > 0.0)
        return Pixel(width * std::log(value / scale.low) / std::log(double{scale.high} / scale.low));
    return 0;
}

double FirstLevelValueAtX(int x, const FirstLevelScale& scale, int width)
{
    const double along = width > 0 ? static_cast<double>(x) / width : 0.0;
    double value = x;
    if (scale.power)
        value = 10.0 * std::log10(scale.powerLow * std::exp(along * std::log(double{scale.powerHigh} / scale.powerLow)));
    else if (scale.log)
        value = scale.low * std::exp(along * std::log(double{scale.high} / scale.low));
    // The cap holds on every scale, also when x itself is the value because neither flag is set.
    return std::min(value, 32767.0);
}

bool PlaceAxisLabel(std::vector<AxisLabel>& placed, AxisLabel label, int gap)
{
    // Only the new label is widened, which keeps the gap on both sides. With a gap of 4 and a
    // label ending at 20, one starting at 22 reaches back to 18 and is refused.
    const plat::Rect room{label.box.left - gap, label.box.top, label.box.right + gap, label.box.bottom};
    if (std::any_of(placed.begin(), placed.end(),
                    [&](const AxisLabel& other) { return !room.intersected(other.box).isEmpty(); }))
        return false;
    placed.push_back(std::move(label));
    return true;
}

std::vector<AxisTick> FirstLevelAxis(const FirstLevelScale& scale, int width)
{
    std::vector<AxisTick> ticks;
    if (scale.power) {
        const int dmin = static_cast<int>(10.0 * std::log10(double{scale.powerLow}));
        const int dmax = static_cast<int>(10.0 * std::log10(double{scale.powerHigh}));
        // Equal ends would divide by zero in the tick position below.
        if (dmax <= dmin)
            return ticks;
        for (int d = dmin; d <= dmax; d += 10)
            ticks.push_back({Pixel(static_cast<double>(width) * (d - dmin) / (dmax - dmin)), FormatNumber("%d", d)});
        return ticks;
    }
    if (!scale.log || scale.low <= 0.0f || scale.high <= scale.low)
        return ticks;
    const int first = static_cast<int>(std::log2(double{scale.low}));
    const int last = static_cast<int>(std::log2(double{scale.high}));
    const double span = std::log(double{scale.high} / scale.low);
    // One tick per power of two, labelled with the exponent. Using width - 1 puts a tick at the
    // top of the scale on the last pixel column instead of just outside.
    for (int k = first; k <= last; ++k)
        ticks.push_back({Pixel((width - 1) * std::log(std::ldexp(1.0, k) / scale.low) / span), FormatNumber("%d", k)});
    return ticks;
}

std::vector<plat::Point> FirstLevelCurve(const Histo& histo, float peakCount, int width, int height)
{
    std::vector<plat::Point> points;
    const int bins = histo.GetNBins();
    if (bins < 1 || peakCount < 1.0f)
        return points;
    const double xScale = static_cast<double>(width) / bins;
    // The curve spans four decades below the peak. With a peak of 10000 and a height of 200, a
    // count of 100 lies at about y 100, and counts of 1 or less lie on the base line.
    const double floor = std::log(0.0001 * peakCount);
    const double yScale = height / (std::log(double{peakCount}) - floor);
    const float* counts = histo.GetBins();
    // Reading starts at slot 1; slot 0 of the stored bins is not drawn.
    for (int j = 0; j < bins; ++j)
        points.push_back({Pixel(j * xScale), Pixel(height - CountHeight(counts[j + 1], floor) * yScale)});
    return points;
}

int SecondLevelLineX(double threshold, const SecondLevelScale& scale, int width)
{
    if (!scale.log)
        return Pixel(width * threshold / (double{scale.high} - scale.low));
    // A threshold below the scale is drawn at the left edge, which also keeps zero and negative
    // values out of the logarithm.
    const double t = std::max(threshold, double{scale.low});
    return Pixel(width * std::log(t / scale.low) / std::log(double{scale.high} / scale.low));
}

double SecondLevelValueAtX(int x, const SecondLevelScale& scale, int width)
{
    if (width <= 0)
        return scale.low;
    if (!scale.log)
        return (double{scale.high} - scale.low) / width * x;
    return scale.low * std::exp(static_cast<double>(x) / width * std::log(double{scale.high} / scale.low));
}

std::vector<AxisTick> SecondLevelAxis(const SecondLevelScale& scale, int left, int right)
{
    if (!scale.log) {
        return {{left, FormatNumber("%g", double{scale.low})},
                {(left + right) / 2, FormatNumber("%g", (double{scale.low} + scale.high) * 0.5)},
                {right, FormatNumber("%g", double{scale.high})}};
    }
    std::vector<AxisTick> ticks;
    if (scale.low <= 0.0f || scale.high <= scale.low)
        return ticks;
    // Truncation toward zero absorbs float error: 0.01 held as a float has a logarithm just below
    // -2 and still gives -2, where rounding down would add a tick left of the scale. A scale of
    // 0.01 to 100000 gets the labels -2 to 5.
    const int first = static_cast<int>(std::log10(double{scale.low}));
    const int last = static_cast<int>(std::log10(double{scale.high}));
    const double span = std::log(double{scale.high} / scale.low);
    for (int k = first; k <= last; ++k)
        ticks.push_back({left + Pixel((right - left - 1) * std::log(std::pow(10.0, k) / scale.low) / span),
                         FormatNumber("%d", k)});
    return ticks;
}

std::vector<plat::Point> SecondLevelCurve(const std::vector<float>& stored, float peakCount, int width, int height)
{
    std::vector<plat::Point> points;
    // The snapshot has two slots more than the bins that set the step, so 27 values mean 25 steps.
    // The loop below draws 26 points, from slot 1 to the last slot, and so ends at the full width.
    const int bins = static_cast<int>(stored.size()) - 2;
    if (bins < 1 || peakCount < 1.0f)
        return points;
    double floor = 0.001 * peakCount;
    floor = floor > 0.0 ? std::log(floor) : 0.0;
    // Three decades fill the height. With a peak of 1000 and a height of 300, a count of 100 lies
    // at about y 100.
    const double yScale = height / (std::log(double{peakCount}) - floor);
    const double step = static_cast<double>(width) / bins;
    for (int i = 0; i <= bins; ++i)
        points.push_back({Pixel(i * step), Pixel(height - CountHeight(stored[i + 1], floor) * yScale)});
    return points;
}

PassRates ComputePassRates(std::int32_t passed, std::uint32_t elapsedMs, std::int32_t triggerRate)
{
    const double seconds = elapsedMs * 0.001;
    // 30 clicks passed in 2000 ms make 15 per second, which is 25 percent of a trigger rate of 60.
    // No elapsed time, or a trigger rate below 1, gives 0 instead of a division by zero.
    const double rate = seconds > 0.0 ? passed / seconds : 0.0;
    const double percent = triggerRate >= 1 ? rate / triggerRate * 100.0 : 0.0;
    return {Pixel(rate), Pixel(percent)};
}
