/*
 * Computes the geometry, curves and axis ticks of the two filter plots without drawing anything.
 * ResponseFrame leaves margins around the plot, ComputeResponse samples the filter once per pixel
 * column inside them, and its xScale is in the pixels per Hz or per decade that the frequency tick
 * functions take. Sizes or scales that cannot be plotted give an empty result instead of ticks or
 * a curve, which also keeps the tick loops from standing still.
 */
#include "acquisition/windows/FilterPlotScales.h"

#include "model/PageValidation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kWantedSpacing = 50;   // pixels between labelled ticks, at least

// Pixel coordinates from doubles, held well inside int.
int Pixel(double v)
{
    // Only NaN differs from itself. It must be caught here, because clamp would let it through and
    // converting it to int is undefined.
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -1.0e7, 1.0e7));
}

// The first step whose spacing exceeds the wanted spacing, else the last.
template <std::size_t N>
std::pair<int, int> ChooseStep(const std::array<int, N>& steps, double pixelsPerUnit)
{
    // At 4 pixels per unit the steps 1, 2, 5, 10 and 20 give 4, 8, 20, 40 and 80 pixels, so 20 is
    // chosen. Exactly 50 is not enough. The last step is returned even when its spacing is
    // tighter, down to 0, so callers must test the spacing.
    for (int step : steps) {
        const int spacing = Pixel(step * pixelsPerUnit);
        if (spacing > kWantedSpacing)
            return {step, spacing};
    }
    return {steps.back(), Pixel(steps.back() * pixelsPerUnit)};
}

} // namespace

plat::Point PoleZeroGeometry::at(const FilterComplex& z) const
{
    // Screen y grows downwards, so the imaginary part is subtracted. With centre (150, 100) and
    // radius 90, the point 0 + 1i lands at (150, 10).
    return {Pixel(z.real() * radius + cx), Pixel(cy - z.imag() * radius)};
}

PoleZeroGeometry PoleZeroLayout(plat::Size client)
{
    PoleZeroGeometry g;
    g.cx = client.width / 2;
    g.cy = client.height / 2;
    // Ten pixels stay free outside the unit circle: a 300 by 200 client gives radius 90. At 20
    // pixels or less the radius is 0 and finite points fall on the centre.
    g.radius = std::max(0, std::min(client.width, client.height) / 2 - 10);
    return g;
}

plat::Rect ResponseFrame(plat::Size client, int h, int w, bool showPhase)
{
    // With h 16, w 8 and a 600 by 400 client, the frame runs from (56, 64) to (536, 360) when the
    // phase is shown. Without it the right edge moves out to 576.
    const int left = 7 * w;
    const int right = showPhase ? 8 * w : 3 * w;
    const int top = 4 * h;
    const int bottom = 5 * h / 2;
    return {left, top, client.width - right, client.height - bottom};
}

plat::Rect ResponsePlotArea(const plat::Rect& frame)
{
    // The extra pixel takes in the frame's last column and row, as a rectangle's right and bottom
    // edges are exclusive.
    return {frame.left, frame.top, frame.right + 1, frame.bottom + 1};
}

bool ResponsePlottable(const plat::Rect& frame, const ResponseAxis& axis)
{
    // The negated comparison also turns away a NaN rate. On a log scale the start must lie
    // strictly between 0 and half the rate, or ComputeResponse would take the logarithm of an
    // invalid ratio or divide by zero.
    if (frame.width() < 2 || frame.height() < 1 || !(axis.rate > 0.0))
        return false;
    return !axis.logFrequency || (axis.startFrequency > 0.0 && axis.startFrequency < axis.rate / 2);
}

std::optional<ResponseCurve> ComputeResponse(int plotWidth, const ResponseAxis& axis, int count,
                                             const FilterComplex* poles, const FilterComplex* zeros)
{
    if (!ResponsePlottable({0, 0, plotWidth, 1}, axis))
        return std::nullopt;
    // One more point than the width puts a sample on both edges. The width is at least 2 here, so
    // n - 1 is never zero.
    const int n = plotWidth + 1;
    const double nyquist = axis.rate / 2;
    ResponseCurve c;
    c.frequencies.resize(n);
    c.gains.resize(n);
    c.phases.resize(n);
    if (axis.logFrequency) {
        const double f0 = axis.startFrequency;
        // Neighbouring samples differ by a constant factor. From 100 Hz to 10000 Hz over 200
        // pixels, sample 100 is 1000 Hz and xScale is 100 pixels per decade.
        const double ratio = std::pow(nyquist / f0, 1.0 / (n - 1));
        for (int i = 0; i < n; ++i)
            c.frequencies[i] = f0 * std::pow(ratio, i);
        c.xScale = plotWidth / std::log10(nyquist / f0);
    } else {
        for (int i = 0; i < n; ++i)
            c.frequencies[i] = i * nyquist / (n - 1);
        c.xScale = plotWidth / nyquist;
    }
    for (int i = 0; i < n; ++i) {
        // Frequency becomes an angle on the unit circle, with half the sample rate at pi.
        const double w = c.frequencies[i] * M_PI / nyquist;
        const double gain = FilterGainAt(count, poles, zeros, w);
        double phase = FilterPhaseAt(count, poles, zeros, w) * 57.29577951308232;
        // A gain of 0.1 becomes -20 dB. Zero has no logarithm, so it and non-finite values get the
        // marker and stay out of the largest and smallest gain.
        if (gain > 0.0 && std::isfinite(gain)) {
            c.gains[i] = 20.0 * std::log10(gain);
            c.largestGain = std::max(c.largestGain, c.gains[i]);
            c.smallestGain = std::min(c.smallestGain, c.gains[i]);
        } else {
            c.gains[i] = kInvalidGain;
        }
        // This must precede fmod, which turns infinity into NaN, and NaN would pass both loops
        // unchanged.
        if (!std::isfinite(phase))
            phase = 0.0;
        phase = std::fmod(phase, 360.0);   // many turns wrap like one
        // After fmod at most one turn is left to correct. The result lies from -180 up to but not
        // including 180, so 540 ends as -180.
        while (phase >= 180.0)
            phase -= 360.0;
        while (phase < -180.0)
            phase += 360.0;
        c.phases[i] = phase;
    }
    return c;
}

std::optional<AxisTicks> GainTicks(const plat::Rect& frame, double pixelsPerDb)
{
    static constexpr std::array<int, 10> Steps{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    const auto [step, spacing] = ChooseStep(Steps, pixelsPerDb);
    // A spacing of 0 would never move y and the loop below would not end.
    if (spacing < 1)
        return std::nullopt;
    AxisTicks t;
    t.step = step;
    // The top of the frame is 0 dB and labels fall from there: with step 20 they read 0, -20, -40.
    for (int k = 0, y = frame.top; y <= frame.bottom; ++k, y += spacing)
        t.ticks.push_back({y, CFormat("%d", -k * step)});
    return t;
}

std::optional<AxisTicks> PhaseTicks(const plat::Rect& frame)
{
    static constexpr std::array<int, 3> Steps{45, 90, 180};
    // The frame's height spans 360 degrees. At 360 pixels the 45 degree step is too tight, so 90
    // is used and the labels run 180, 90, 0, -90, -180.
    const auto [step, spacing] = ChooseStep(Steps, frame.height() / 360.0);
    if (spacing < 1)
        return std::nullopt;
    AxisTicks t;
    t.step = step;
    for (int k = 0, y = frame.top; y <= frame.bottom; ++k, y += spacing)
        t.ticks.push_back({y, CFormat("%d", 180 - k * step)});
    return t;
}

std::optional<AxisTicks> LinearFrequencyTicks(const plat::Rect& frame, double pixelsPerHz)
{
    static constexpr std::array<int, 4> Steps{1000, 2000, 5000, 10000};
    const auto [step, spacing] = ChooseStep(Steps, pixelsPerHz);
    if (spacing < 1)
        return std::nullopt;
    AxisTicks t;
    t.step = step;
    // The steps are whole thousands, so the division is exact: step 2000 gives 0 k, 2 k, 4 k.
    for (long long k = 0, x = frame.left; x <= frame.right + 1; ++k, x += spacing)
        t.ticks.push_back({static_cast<int>(x), CFormat("%lld k", k * step / 1000)});
    return t;
}

std::optional<AxisTicks> LogFrequencyTicks(const plat::Rect& frame, double f0, double pixelsPerDecade)
{
    // Less than a pixel per decade would make the loop crawl or stand still. The negated tests
    // also refuse NaN.
    if (!(pixelsPerDecade >= 1.0) || !(f0 > 0.0) || !std::isfinite(pixelsPerDecade))
        return std::nullopt;
    AxisTicks t;
    // Starts at the power of ten at or below f0. For 50 Hz that is 10 Hz, left of the frame: it
    // gets no label, but its minor ticks for 60 to 90 Hz still appear.
    double decade = std::pow(10.0, std::floor(std::log10(f0)));
    double x = frame.left + std::log10(decade / f0) * pixelsPerDecade;
    for (; x <= frame.right + 1; x += pixelsPerDecade, decade *= 10.0) {
        if (x >= frame.left)
            t.ticks.push_back({Pixel(x), FrequencyLabel(decade)});
        // Minor ticks at 2 to 9 times the decade are added only when decades are wide enough, and
        // those on the frame's edges are dropped.
        if (pixelsPerDecade > kWantedSpacing) {
            for (int m = 2; m <= 9; ++m) {
                const int mx = Pixel(x + std::log10(double(m)) * pixelsPerDecade);
                if (mx > frame.left && mx < frame.right)
                    t.minor.push_back(mx);
            }
        }
    }
    return t;
}

std::string FrequencyLabel(double hz)
{
    // Below 1000 Hz two decimals are kept, so 100 gives 0.10 k. From there on the fraction is cut
    // off, which loses nothing for the decades labelled here.
    if (hz < 1000.0)
        return CFormat("%3.2f k", hz / 1000.0);
    return CFormat("%lld k", static_cast<long long>(hz / 1000.0));
}
