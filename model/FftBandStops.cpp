/*
 * Zeroes the parts of a spectrum that a settings record's high-pass, notch and low-pass fields
 * stop, after turning those fields into bin numbers. Complex spectra get inclusive ranges from
 * bins that may lie outside the spectrum and are clipped; real half spectra get half-open ranges
 * from bins already clamped by FrequencyToBin. A separate test compares the band edges in Hz
 * without touching a spectrum.
 */
#include "model/FftBandStops.h"

#include "model/Fft.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cstdint>

namespace {

// Bin of a stored frequency field in an n-point transform, in integer
// arithmetic, truncated (may lie beyond the spectrum).
std::int64_t fieldBin(const AnalysisParams& params, std::int16_t field, std::int64_t n)
{
    const std::int64_t rate = g_InputWaveFormat.samplesPerSec;
    if (rate == 0)
        return 0;
    // Multiplying before dividing keeps the precision: 20000 Hz with n = 1024 at 500000 Hz gives
    // 40.96, so bin 40.
    return FrequencyHz(params, field) * n / rate;
}

// The FrequencyToBin of a field in Hz for a transform of 2n points.
int halfSpectrumBin(const AnalysisParams& params, std::int16_t field, int n)
{
    // A negative field (never written by the settings pages) means no edge.
    const std::int64_t hz = std::max<std::int64_t>(FrequencyHz(params, field), 0);
    // FrequencyToBin takes an unsigned frequency, so a negative one would wrap to a huge value and
    // land in the top bin.
    return FrequencyToBin(static_cast<unsigned int>(hz), 2 * n);
}

void zeroValues(float* values, int from, int to)
{
    from = std::max(from, 0);
    for (int i = from; i < to; ++i)
        values[i] = 0.0f;
}

} // namespace

void ZeroBinRange(float* spectrum, int first, int last, int n)
{
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    for (int i = first; i <= last; ++i) {
        const int partner = n - 1 - i;
        spectrum[2 * i] = spectrum[2 * i + 1] = 0.0f;
        spectrum[2 * partner] = spectrum[2 * partner + 1] = 0.0f;
    }
}

int ApplyBandStops(float* spectrum, int m, const AnalysisParams& params)
{
    const int n = 1 << m;
    const std::int16_t highPass = params.highPass;
    const std::int16_t notchStart = params.notchStart;
    const std::int16_t notchEnd = params.notchEnd;
    const std::int16_t lowPass = params.lowPass;
    const auto bin = [n, &params](std::int16_t field) {
        // The limits fit an int and still lie outside the spectrum: an end of -1 or a start of n
        // leaves ZeroBinRange nothing to do.
        return static_cast<int>(std::clamp<std::int64_t>(fieldBin(params, field, n), -1, n));
    };
    if (highPass != 0)
        ZeroBinRange(spectrum, 0, bin(highPass), n);
    if (notchStart != 0 && notchEnd != 0)
        ZeroBinRange(spectrum, bin(notchStart), bin(notchEnd), n);
    if (lowPass != 0)
        ZeroBinRange(spectrum, bin(lowPass), n / 2, n);
    return 0;
}

void ZeroFilterBands(float* values, int n, const AnalysisParams* params)
{
    const AnalysisParams& record = params ? *params : CurrentAnalysisParams();
    const std::int16_t highPass = record.highPass;
    const std::int16_t notchStart = record.notchStart;
    const std::int16_t notchEnd = record.notchEnd;
    const std::int16_t lowPass = record.lowPass;
    const int h = halfSpectrumBin(record, highPass, n);
    const int f = halfSpectrumBin(record, notchStart, n);
    const int t = halfSpectrumBin(record, notchEnd, n);
    const int l = halfSpectrumBin(record, lowPass, n);
    // The tests are on bins, not fields, so an edge below the first bin's frequency also counts as
    // no stop.
    if (h != 0)
        zeroValues(values, 0, h);
    if (f != 0 && t != 0)
        zeroValues(values, f, t);
    if (l != 0)
        zeroValues(values, l, n);
}

bool BandLeavesNothing(const AnalysisParams& params, std::int64_t rate)
{
    const std::int64_t highPass = FrequencyHz(params, params.highPass);
    const std::int64_t lowPass = FrequencyHz(params, params.lowPass);
    // A low pass of 0 means none, so it must not count as lying below the high pass.
    return highPass != 0 && (2 * highPass >= rate || (lowPass > 0 && lowPass <= highPass));
}
