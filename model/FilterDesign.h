// IIR filter design: Butterworth and Chebyshev (type I) low-pass, high-pass
// and band-pass filters from a DigitalFilterParams record, as poles and zeros
// in the z-plane (bilinear transform with pre-warping), with the gain and
// phase of a pole/zero set and the normalisation gain that gives the filter
// unity gain at its reference frequency.
//
// Nothing here keeps state between calls: the detection thread designs its
// filters while the GUI thread designs the filter dialog's plots.
#pragma once

#include <complex>

struct DigitalFilterParams;

using FilterComplex = std::complex<double>;

// Filter types and bands as stored in DigitalFilterParams.
inline constexpr int kFilterTypeNone = 0;
inline constexpr int kFilterTypeButterworth = 1;
inline constexpr int kFilterTypeChebyshev = 2;
inline constexpr int kFilterBandHighPass = 1;
inline constexpr int kFilterBandLowPass = 2;
inline constexpr int kFilterBandBandPass = 3;

// What the prototype routines need, derived from the record by DesignFilterPoles.
struct FilterPrototype {
    int order = 0;            // N of the analogue prototype
    int band = 0;             // 1 high, 2 low, 3 band pass
    double cutoff = 0.0;      // wc of the low-pass prototype, radians per sample
    double zeroPosition = 0;  // +1 (high pass), -1 (low pass), 0 (band pass)
    double w1 = 0.0, w2 = 0.0;// digital band edges of a band pass
    double rippleDb = 0.0;    // Chebyshev pass-band ripple
};

// Designs the filter of the record at the sample rate into poles and zeros
// (each with room for 2 x order values; zero i belongs to pole i) and returns
// the pole count: N for a low or high pass, 2N for a band pass, 0 when
// nothing is designed (type 0, an unknown type or band, order below 1).
int DesignFilterPoles(const DigitalFilterParams& params, unsigned rate, FilterComplex* poles,
                      FilterComplex* zeros);

// The prototype routines behind DesignFilterPoles; both end with
// LowpassToBandpass for a band pass.
int ButterworthPoles(const FilterPrototype& prototype, FilterComplex* poles, FilterComplex* zeros);
int ChebyshevPoles(const FilterPrototype& prototype, FilterComplex* poles, FilterComplex* zeros);

// Angle of candidate pole k (0 .. 2N - 1) on the prototype's circle for order N.
double PoleAngle(int k, int order);

// Replaces count prototype poles by the 2 x count band-pass poles and zeros
// for the band edges w1, w2 (radians per sample); returns 2 x count.
int LowpassToBandpass(FilterComplex* poles, FilterComplex* zeros, int count, double w1, double w2);

// Linear gain and phase (radians, not wrapped) of the pole/zero set at the
// digital frequency w (radians per sample), without any constant factor.
double FilterGainAt(int count, const FilterComplex* poles, const FilterComplex* zeros, double w);
double FilterPhaseAt(int count, const FilterComplex* poles, const FilterComplex* zeros, double w);

// The centre of a band pass with edges w1, w2: acos(alpha), the frequency
// onto which the band-pass mapping puts the prototype's zero frequency.
double BandPassCentre(double w1, double w2);

// The gain at the reference frequency (pi for a high pass, 0 for a low pass,
// the centre of a band pass; an even-order Chebyshev's ripple trough raised
// to 0 dB); 0 for an unknown band. Dividing by it gives the filter unity gain
// (a Chebyshev its ripple peaks) at the reference frequency.
double FilterNormGain(const DigitalFilterParams& params, unsigned rate, int count, const FilterComplex* poles,
                      const FilterComplex* zeros);

// The type names ("No Filtering", "Butterworth", ...) come from
// FilterTypeName in model/SettingsAccessors.h.
