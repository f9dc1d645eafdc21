// Pole/zero design of the real-time IIR filters. The low-pass prototype is
// designed at a pre-warped cut-off and mapped to the z-plane by the bilinear
// transform; a high pass is the low pass at pi - w mirrored (z -> -z), a band
// pass the low pass of the band width mapped by the band-pass transform.
#include "model/FilterDesign.h"

#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Half the sample rate maps to pi. The rate must not be 0; both callers test it first.
double digitalFrequency(double hz, unsigned rate)
{
    return 2.0 * kPi * hz / static_cast<double>(rate);
}

// cos of the band-pass centre: the constant of the low-pass to band-pass mapping.
double bandPassAlpha(double w1, double w2)
{
    return std::cos((w2 + w1) / 2.0) / std::cos((w2 - w1) / 2.0);
}

// Principal square root with the argument taken in (-pi, pi]: a negative real
// value gives +j sqrt(|v|) whatever the sign of its zero imaginary part.
FilterComplex principalRoot(FilterComplex v)
{
    // std::sqrt would give -j for an imaginary part of -0.0, which would swap the two poles
    // LowpassToBandpass forms from one prototype pole.
    if (v.imag() == 0.0 && v.real() < 0.0)
        return FilterComplex(0.0, std::sqrt(-v.real()));
    return std::sqrt(v);
}

// For a band pass the count entries are rewritten as twice as many, which is why the arrays need
// room for 2 x order values.
int prototypeEnd(const FilterPrototype& prototype, FilterComplex* poles, FilterComplex* zeros, int count)
{
    if (prototype.band == kFilterBandBandPass)
        return LowpassToBandpass(poles, zeros, count, prototype.w1, prototype.w2);
    return count;
}

} // namespace

// The angles are spaced pi / N apart and never hit pi / 2, so no candidate lies on the border
// between stable and unstable. Order 2 gives 45, 135, 225 and 315 degrees, order 3 gives 0, 60,
// 120 and so on.
double PoleAngle(int k, int order)
{
    if (order % 2 != 0)
        return kPi * k / order;
    return kPi * (2 * k + 1) / (2.0 * order);
}

// Each candidate is the analogue pole s = t e^(j theta), mapped by z = (1 + s) / (1 - s). All 2N
// points of the circle are tried, and the half with a negative real part lands inside the unit
// circle: for order 2 these are k = 1 and 2.
int ButterworthPoles(const FilterPrototype& prototype, FilterComplex* poles, FilterComplex* zeros)
{
    const int order = prototype.order;
    const double t = std::tan(prototype.cutoff / 2.0);
    int count = 0;
    // At most N candidates lie inside the unit circle; the cap only guards
    // the arrays against degenerate cut-offs.
    for (int k = 0; k < 2 * order && count < order; ++k) {
        const double theta = PoleAngle(k, order);
        const double d = 1.0 - 2.0 * t * std::cos(theta) + t * t;
        // d is |1 - s| squared; it is 0 only for s = 1 (t = 1, theta = 0), whose image lies at
        // infinity.
        if (d == 0.0)
            continue;
        const FilterComplex p((1.0 - t * t) / d, 2.0 * t * std::sin(theta) / d);
        if (std::norm(p) < 1.0) {
            poles[count] = p;
            zeros[count] = FilterComplex(prototype.zeroPosition, 0.0);
            ++count;
        }
    }
    return prototypeEnd(prototype, poles, zeros, count);
}

// Works as ButterworthPoles does, but with the candidates on an ellipse: s = t (sh cos(theta) + j
// ch sin(theta)). The ripple sets how flat the ellipse is and must be above 0 dB, because epsilon
// is a divisor.
int ChebyshevPoles(const FilterPrototype& prototype, FilterComplex* poles, FilterComplex* zeros)
{
    const int order = prototype.order;
    const double t = std::tan(prototype.cutoff / 2.0);
    const double delta = 1.0 - std::pow(10.0, -0.05 * prototype.rippleDb);
    // 1 - delta is the pass-band minimum as a linear gain, so epsilon equals sqrt(10^(ripple / 10)
    // - 1): about 0.998 for 3 dB.
    const double epsilon = std::sqrt(1.0 / ((1.0 - delta) * (1.0 - delta)) - 1.0);
    // a is e^(asinh(1 / epsilon)); its N-th root therefore yields sh and ch as the sinh and cosh
    // of asinh(1 / epsilon) / N without calling them.
    const double a = 1.0 / epsilon + std::sqrt(1.0 / (epsilon * epsilon) + 1.0);
    const double root = std::pow(a, 1.0 / order);
    const double sh = (root - 1.0 / root) / 2.0;
    const double ch = (root + 1.0 / root) / 2.0;
    int count = 0;
    for (int k = 0; k < 2 * order && count < order; ++k) {
        const double theta = PoleAngle(k, order);
        // u and -v are the real and imaginary parts of 1 - s, and the pole below is (1 + s) / (1 -
        // s) written as 2 / (1 - s) - 1.
        const double u = 1.0 - t * sh * std::cos(theta);
        const double v = t * ch * std::sin(theta);
        const double d = u * u + v * v;
        if (d == 0.0)
            continue;
        const FilterComplex p(2.0 * u / d - 1.0, 2.0 * v / d);
        if (std::norm(p) <= 1.0) {
            poles[count] = p;
            zeros[count] = FilterComplex(prototype.zeroPosition, 0.0);
            ++count;
        }
    }
    return prototypeEnd(prototype, poles, zeros, count);
}

double BandPassCentre(double w1, double w2)
{
    // Edges outside 0..pi can push alpha beyond 1 in magnitude, where acos would give NaN. Edges
    // pi/4 and 3pi/4 give alpha 0 and the centre pi/2.
    return std::acos(std::clamp(bandPassAlpha(w1, w2), -1.0, 1.0));
}

int LowpassToBandpass(FilterComplex* poles, FilterComplex* zeros, int count, double w1, double w2)
{
    const double alpha = bandPassAlpha(w1, w2);
    // The copy is needed because the results go into the same array: the first pass already
    // overwrites entry 1, the second prototype pole.
    const std::vector<FilterComplex> prototype(poles, poles + count);
    for (int i = 0; i < count; ++i) {
        const FilterComplex p = prototype[i];
        const FilterComplex scaled = alpha * (1.0 + p);
        const FilterComplex a = scaled / 2.0;
        // a + b and a - b are the roots of z^2 - alpha (1 + p) z + p = 0, the band-pass mapping
        // solved for z. It assumes a prototype cut-off of w2 - w1, as DesignFilterPoles sets it.
        const FilterComplex b = principalRoot(scaled * scaled / 4.0 - p);
        poles[2 * i] = a + b;
        // The prototype's zero at -1 maps to +1 and -1, so the filter blocks both zero frequency
        // and half the sample rate. The zeros passed in are not read.
        zeros[2 * i] = FilterComplex(1.0, 0.0);
        poles[2 * i + 1] = a - b;
        zeros[2 * i + 1] = FilterComplex(-1.0, 0.0);
    }
    return 2 * count;
}

int DesignFilterPoles(const DigitalFilterParams& params, unsigned rate, FilterComplex* poles, FilterComplex* zeros)
{
    FilterPrototype prototype;
    prototype.order = params.order;
    prototype.band = params.band;
    prototype.rippleDb = params.rippleDb;
    // Must come before the frequencies are computed, which divides by the rate.
    if (prototype.order < 1 || rate == 0)
        return 0;

    const double low = digitalFrequency(params.lowCut, rate);
    const double high = digitalFrequency(params.highCut, rate);
    switch (prototype.band) {
    case kFilterBandHighPass:
        // Cut-off of the mirrored low pass: an edge at 0.75 pi is designed as a low pass at 0.25
        // pi. The zero is set at its final place here, so only the poles are mirrored at the end.
        prototype.cutoff = kPi - low;
        prototype.zeroPosition = 1.0;
        break;
    case kFilterBandLowPass:
        prototype.cutoff = high;
        prototype.zeroPosition = -1.0;
        break;
    case kFilterBandBandPass:
        prototype.w1 = low;
        prototype.w2 = high;
        prototype.cutoff = high - low;
        prototype.zeroPosition = 0.0;
        break;
    default:
        return 0;
    }

    int count = 0;
    switch (params.type) {
    case kFilterTypeButterworth:
        count = ButterworthPoles(prototype, poles, zeros);
        break;
    case kFilterTypeChebyshev:
        count = ChebyshevPoles(prototype, poles, zeros);
        break;
    default:
        return 0;
    }

    if (prototype.band == kFilterBandHighPass) {
        // Negating just the real part gives the mirror image of the conjugate pole. As the poles
        // come in conjugate pairs or are real, the set is the same as under z -> -z.
        for (int i = 0; i < count; ++i)
            poles[i] = FilterComplex(-poles[i].real(), poles[i].imag());
    }
    return count;
}

// The gain is the product of the distances from the point e^(jw) to the zeros, divided by those to
// the poles; an empty set gives 1.
double FilterGainAt(int count, const FilterComplex* poles, const FilterComplex* zeros, double w)
{
    const FilterComplex e(std::cos(w), std::sin(w));
    double gain = 1.0;
    for (int i = 0; i < count; ++i) {
        gain /= std::abs(poles[i] - e);
        gain *= std::abs(zeros[i] - e);
    }
    return gain;
}

double FilterPhaseAt(int count, const FilterComplex* poles, const FilterComplex* zeros, double w)
{
    const FilterComplex e(std::cos(w), std::sin(w));
    // At a zero lying on e^(jw), such as a high pass at w = 0, the direction is undefined and
    // counts as 0.
    const auto angle = [](FilterComplex v) { return v == FilterComplex(0.0, 0.0) ? 0.0 : std::arg(v); };
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        phase -= angle(poles[i] - e);
        phase += angle(zeros[i] - e);
    }
    return phase;
}

double FilterNormGain(const DigitalFilterParams& params, unsigned rate, int count, const FilterComplex* poles,
                      const FilterComplex* zeros)
{
    double w = 0.0;
    switch (params.band) {
    case kFilterBandHighPass:
        w = kPi;
        break;
    case kFilterBandLowPass:
        w = 0.0;
        break;
    case kFilterBandBandPass:
        if (rate == 0)
            return 0.0;
        w = BandPassCentre(digitalFrequency(params.lowCut, rate), digitalFrequency(params.highCut, rate));
        break;
    default:
        return 0.0;
    }
    double gain = FilterGainAt(count, poles, zeros, w);
    // An even-order Chebyshev has a ripple trough at its reference frequency, an odd one a peak.
    // The factor lifts the trough to the peak level: about 1.41 for 3 dB.
    if (params.type == kFilterTypeChebyshev && params.order % 2 == 0)
        gain *= std::pow(10.0, 0.05 * params.rippleDb);
    return gain;
}
