/*
 * Measures the time shift between the two channels of a click in two ways. The correlating
 * measures bring both channels to band-stopped spectra, from the waveform or from its envelope,
 * and meet in Correlate. DifferenceDelay instead subtracts the channels and looks for the trough
 * in the autocorrelation of the result. The work arrays are thread-local and keep their memory
 * between calls, so each call must overwrite or clear what the last click left.
 */
#include "model/ClickDelay.h"

#include "model/ChannelSpectra.h"
#include "model/ClickEnvelope.h"
#include "model/DataWindow.h"
#include "model/Fft.h"
#include "model/FftBandStops.h"
#include "model/FftClickFilter.h"
#include "model/FftDelay.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool AllZero(const std::vector<float>& values)
{
    return std::all_of(values.begin(), values.end(), [](float value) { return value == 0.0f; });
}

DelayMeasure Correlate(ChannelSpectra& spectra, int lagLimit)
{
    DelayMeasure result;
    // A channel the band stops left nothing of has no delay to measure.
    if (AllZero(spectra.channel[0]) || AllZero(spectra.channel[1]))
        return result;
    result.measured = true;
    float peak = 0.0f, offset = 0.0f;
    result.delay = CrossCorrelationDelay(spectra.channel[0].data(), spectra.channel[1].data(), spectra.m, &peak,
                                         &offset, lagLimit);
    result.fraction = offset;
    result.correlation = peak;
    return result;
}

} // namespace

DelayMeasure SpectrumDelay(OldClick& click, const AnalysisParams* settings, int lagLimit)
{
    // Null settings are replaced here, so this path has band stops and a window to apply in either
    // case.
    const AnalysisParams& params = settings ? *settings : CurrentAnalysisParams();
    const std::int16_t* wave = click.GetWave();
    if (!wave)
        return {};
    const int n = click.Header().Samples;
    int m = 0;
    click.FftLength(&m);

    thread_local std::vector<std::int16_t> straightened;
    if (params.rotateEnds) {
        // Rotation works in place, so it gets a copy; from here on wave points at that copy and no
        // longer at the click's samples.
        straightened.assign(wave, wave + 2 * n);
        RotateClickEnds(straightened.data(), n);
        wave = straightened.data();
    }
    thread_local ChannelSpectra spectra;
    spectra.Transform(wave, n, params.window, m);
    ApplyBandStops(spectra.channel[0].data(), m, params);
    ApplyBandStops(spectra.channel[1].data(), m, params);
    // The transform is linear, so negating the spectrum equals negating the samples of channel 2,
    // without another copy of the waveform.
    if (g_TriggerParams.invertChannel2)
        for (float& value : spectra.channel[1])
            value = -value;
    return Correlate(spectra, lagLimit);
}

DelayMeasure EnvelopeDelay(OldClick& click, const AnalysisParams* settings, int lagLimit)
{
    // Null settings are passed on as they are and then mean no band stops, unlike in
    // SpectrumDelay. GetEnvelope has work spectra of its own, so the ones below do not clash with
    // it.
    const std::vector<std::int16_t>* envelope = GetEnvelope(click, settings);
    if (!envelope)
        return {};
    int m = 0;
    const int length = click.FftLength(&m);
    // The envelope holds at most the FFT length in frames, so the loop below stays inside values.
    // Entries past the last frame stay 0 as padding.
    const int frames = static_cast<int>(envelope->size() / 2);

    thread_local ChannelSpectra spectra;
    thread_local std::vector<float> values;
    spectra.Prepare(m);
    values.assign(static_cast<std::size_t>(length), 0.0f);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < frames; ++i)
            values[static_cast<std::size_t>(i)] = (*envelope)[static_cast<std::size_t>(2 * i + c)];
        spectra.TransformReal(c, values.data(), frames);
    }
    return Correlate(spectra, lagLimit);
}

DelayMeasure MeasureDelay(OldClick& click, const AnalysisParams* settings, int lagLimit)
{
    return g_TriggerParams.envelopeBearing ? EnvelopeDelay(click, settings, lagLimit)
                                           : SpectrumDelay(click, settings, lagLimit);
}

int SeparationLagLimit()
{
    // For example, 1 ms at 96000 samples per second gives 96, and the function returns 97. The
    // comparison is false for a value that is not a number, which therefore takes the 32766
    // branch, and the result still fits 16 bits.
    const double largest = std::fabs(0.001 * g_OfflineAnalysisParams.maxDelayMs * g_InputWaveFormat.samplesPerSec);
    // A separation that is not a number limits nothing.
    return (largest < 32766.0 ? static_cast<int>(largest) : 32766) + 1;
}

DelayMeasure MeasureArrayDelay(OldClick& click, const AnalysisParams* settings)
{
    return MeasureDelay(click, settings, SeparationLagLimit());
}

std::int16_t DifferenceDelay(OldClick& click, const AnalysisParams* settings)
{
    // The fallback here is the detection settings, not the current analysis settings that
    // SpectrumDelay uses.
    const AnalysisParams& params = settings ? *settings : g_DetectionAnalysisParams;
    const double maxDelayMs = g_OfflineAnalysisParams.maxDelayMs;
    // The sign is kept, because it decides below which channel is read ahead; the clamp makes the
    // later casts to 16 bits fit.
    const int largest = static_cast<int>(
        std::clamp(std::trunc(0.001 * maxDelayMs * g_InputWaveFormat.samplesPerSec), -32768.0, 32767.0));
    const std::int16_t* wave = click.GetWave();
    if (!wave)
        return static_cast<std::int16_t>(largest);
    const int n = click.Header().Samples;
    int m = 0;
    const int length = click.FftLength(&m);

    // The difference signal, kept in channel 0 of a frame array so that it
    // is windowed like a click. A click no longer than |D| has none.
    const int shift = std::abs(largest);
    const int count = std::max(n - shift, 0);
    thread_local std::vector<std::int16_t> difference;
    // Holds at least one frame, so that data() points at real storage even when count is 0.
    difference.assign(static_cast<std::size_t>(2 * std::max(count, 1)), 0);
    for (int i = 0; i < count; ++i) {
        // The channel read ahead depends on the sign of D: for a positive D, frame i of channel 0
        // meets frame i + D of channel 1.
        const int a = largest >= 1 ? wave[2 * i] : wave[2 * (i + shift)];
        const int b = largest >= 1 ? wave[2 * (i + shift) + 1] : wave[2 * i + 1];
        // Halving before subtracting keeps the result within 16 bits: 32767 and -32768 give 16383
        // + 16384 = 32767.
        difference[static_cast<std::size_t>(2 * i)] = static_cast<std::int16_t>(a / 2 - b / 2);
    }

    thread_local ChannelSpectra spectra;
    spectra.Transform(difference.data(), count, params.window, m);
    float* spectrum = spectra.channel[0].data();
    ApplyBandStops(spectrum, m, params);
    // Replaces each value by its squared magnitude; the inverse transform of a power spectrum is
    // the autocorrelation, read below from the real parts.
    for (int k = 0; k < length; ++k) {
        spectrum[2 * k] = spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
        spectrum[2 * k + 1] = 0.0f;
    }
    InverseRealFft(spectrum, m);

    // The deepest trough of the autocorrelation within twice the largest lag.
    const int searched = std::min(2 * largest, length);
    int trough = 0;
    float lowest = 1e8f;
    // The strict comparison keeps the shortest of equally deep lags, so an all-zero signal gives
    // lag 0 and the result D.
    for (int k = 0; k < searched; ++k) {
        if (spectrum[2 * k] < lowest) {
            lowest = spectrum[2 * k];
            trough = k;
        }
    }
    // With D = 20 and channel 1 lagging by 5, reading it 20 ahead leaves the copies 15 apart.
    // Their difference has its trough at lag 15, and 20 - 15 gives back 5.
    return static_cast<std::int16_t>(largest - trough);
}
