/*
 * Derives levels from a click's header, power spectrum or filtered waveform, and converts
 * amplitudes to dB through one helper that applies the device and trigger settings. The band level
 * is computed on demand and kept in the click, so a later dB request can use the stored value. The
 * free band functions take a spectrum from the caller and leave the click's caches alone.
 */
#include "model/ClickLevels.h"

#include "model/Fft.h"
#include "model/Level.h"
#include "model/OldClick.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>

namespace {

float LevelInDb(double amplitude)
{
    return AmplitudeToDb(static_cast<float>(amplitude), g_InputDeviceParams.BitsPerSample(),
                         g_TriggerParams.adcRangeVolts, g_TriggerParams.sensitivityDb);
}

} // namespace

float BandLevel(OldClick& click, const AnalysisParams* settings)
{
    const AnalysisParams& params = settings ? *settings : CurrentAnalysisParams();
    int h = 0;
    const std::vector<float>* power = click.GetPowerSpectrum(params.window, 0, &h);
    if (!power || h <= 0)
        return 0.0f;
    const int length = 2 * h;
    const int lo = ScaledField0(params, length);
    const int notchStart = ScaledField1(params, length);
    const int notchEnd = ScaledField2(params, length);
    int hi = ScaledField3(params, length);
    // An upper limit that scales to 0 means that the band runs up to the last bin.
    if (hi == 0)
        hi = h - 1;
    double sum = 0.0;
    // The notch limits themselves still count: with limits 10 and 13, bins 11 and 12 are left out.
    for (int k = std::max(lo, 0); k <= std::min(hi, h - 1); ++k)
        if (k <= notchStart || k >= notchEnd)
            sum += (*power)[static_cast<std::size_t>(k)];
    return static_cast<float>(std::sqrt(sum / length));
}

float AmplitudeDb(OldClick& click, int mode)
{
    if (mode == -1)
        mode = g_DisplayParams.filteredAmplitudes;
    const ClickHeader& header = click.Header();
    if (mode == 0)
        return LevelInDb((header.Peak0 + header.Peak1) * 0.5);
    float level = header.FilteredAmplitude;
    // Zero stands for a level not yet measured, so a click whose band level really is 0 is
    // measured again on each call.
    if (level == 0.0f) {
        level = BandLevel(click, nullptr);
        click.SetAmplitude(level);
    }
    const int n = click.Header().Samples;
    // A level of 800 over 256 samples is converted as 800 / 16 = 50.
    return LevelInDb(n > 0 ? level / std::sqrt(static_cast<double>(n)) : 0.0);
}

int PeakToPeak(OldClick& click)
{
    // Has to be asked before GetFilteredWave, which may load the waveform itself; afterwards the
    // answer would no longer tell whether it was there already.
    const bool loaded = click.HasWave();
    const std::int16_t* filtered = click.GetFilteredWave();
    if (!filtered)
        return 0;
    const int n = click.Header().Samples;
    const int first = std::max<int>(g_TriggerParams.preSamples, 0);
    const int last = n - g_TriggerParams.postSamples;
    // The extremes start at 0, so a channel that stays above zero adds its high alone, and an
    // empty window gives 0.
    int high[2] = {0, 0}, low[2] = {0, 0};
    // The bound by n matters when postSamples is negative, which would put last beyond the end of
    // the waveform.
    for (int i = first; i < std::min(last, n); ++i) {
        for (int c = 0; c < 2; ++c) {
            const int sample = filtered[2 * i + c];
            high[c] = std::max(high[c], sample);
            low[c] = std::min(low[c], sample);
        }
    }
    // Only a waveform read from the click file for this is let go: it can be
    // read again, whereas a click not yet written has no other copy.
    if (!loaded) {
        click.FreeFilteredWave();
        click.FreeWave();
    }
    // Highs of 100 and 80 with lows of -120 and -60 give 360 / 2 = 180.
    return (high[0] + high[1] - low[0] - low[1]) / 2;
}

int BinOfFrequency(double frequency, int length)
{
    // Clamping comes before the cast because converting a negative or too large double to unsigned
    // is undefined; 4.0e9 still fits 32 bits.
    const double hz = std::clamp(std::trunc(frequency), 0.0, 4.0e9);
    return FrequencyToBin(static_cast<unsigned int>(hz), length);
}

double BandEnergy(const float* spectrum, int h, double f1, double f2)
{
    if (h <= 0)
        return 0.0;
    const int b1 = BinOfFrequency(f1, 2 * h);
    const int b2 = BinOfFrequency(f2, 2 * h);
    double sum = 0.0;
    for (int k = b1; k <= b2; ++k)
        sum += spectrum[k];
    return sum;
}

double BandEnergyDb(const OldClick& click, const float* spectrum, int h, double f1, double f2)
{
    const double n = click.Header().Samples;
    const double energy = BandEnergy(spectrum, h, f1, f2);
    // Scales as AmplitudeDb does with the band level: the root of the sum over the transform
    // length 2h, divided by the root of n.
    return LevelInDb(n > 0 && h > 0 ? std::sqrt(energy / (n * 2 * h)) : 0.0);
}
