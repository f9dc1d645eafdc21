/*
 * Turns stored settings into usable values: Hz, FFT bins, sample counts, yes/no answers and names.
 * A frequency goes from its 16-bit field through FrequencyScale to FrequencyHz, and from there
 * into a bin or a comparison. The shared state is g_InputWaveFormat, whose sample rate supplies
 * the scale for records that keep none and converts seconds to samples.
 */
#include "model/SettingsAccessors.h"

#include "model/Fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

// Scales by unit code: 1 + log10 of the scale.
constexpr int kScales[] = {1, 10, 100, 1000};

// FFT bin of a stored analysis frequency; a negative one means no edge.
int scaledBin(const AnalysisParams& params, std::int16_t field, int fftLength)
{
    // Clamped before the cast to unsigned, where -1 would become a huge frequency; a negative edge
    // asks for the bin of 0 Hz instead.
    const std::int64_t hz = std::max<std::int64_t>(FrequencyHz(params, field), 0);
    return FrequencyToBin(static_cast<unsigned int>(hz), fftLength);
}

} // namespace

int SampleRateScale(std::int64_t rate)
{
    if (rate < 0)
        rate = g_InputWaveFormat.samplesPerSec;
    // The limits are exclusive: 50000 still gives 1, while 96000 gives 10, so its half rate of
    // 48000 Hz is held as 4800 in a 16-bit field that ends at 32767.
    if (rate > 5000000)
        return 1000;
    if (rate > 500000)
        return 100;
    if (rate > 50000)
        return 10;
    return 1;
}

int FrequencyScale(const AnalysisParams& params, int currentScale)
{
    const unsigned unit = params.frequencyUnit;
    // Units count from 1, so unit 2 picks kScales[1], a scale of 10; 0 and anything above 4 fall
    // back to currentScale.
    return unit >= 1 && unit <= std::size(kScales) ? kScales[unit - 1] : currentScale;
}

int FrequencyScale(const AnalysisParams& params) { return FrequencyScale(params, SampleRateScale()); }

void SetFrequencyScale(AnalysisParams& params, int scale)
{
    const auto* found = std::find(std::begin(kScales), std::end(kScales), scale);
    // A scale that is not in the table, say 50, stores 0, which reads back as not kept.
    params.frequencyUnit = found == std::end(kScales) ? 0 : static_cast<std::uint8_t>(found - kScales + 1);
}

void KeepFrequencyScale(AnalysisParams& params, int currentScale)
{
    // Only an empty byte is filled: one this program does not know is left
    // as it came (it counts as the current scale).
    if (params.frequencyUnit == 0)
        SetFrequencyScale(params, currentScale);
}

std::int64_t FrequencyHz(const AnalysisParams& params, std::int16_t field)
{
    return static_cast<std::int64_t>(field) * FrequencyScale(params);
}

int ScaledField0(const AnalysisParams& params, int fftLength) { return scaledBin(params, params.highPass, fftLength); }
int ScaledField1(const AnalysisParams& params, int fftLength) { return scaledBin(params, params.notchStart, fftLength); }
int ScaledField2(const AnalysisParams& params, int fftLength) { return scaledBin(params, params.notchEnd, fftLength); }
int ScaledField3(const AnalysisParams& params, int fftLength) { return scaledBin(params, params.lowPass, fftLength); }

bool EqualFilterSettings(const AnalysisParams& a, const AnalysisParams* b)
{
    const auto hz = [](const AnalysisParams& p) {
        return std::array{FrequencyHz(p, p.highPass), FrequencyHz(p, p.notchStart), FrequencyHz(p, p.notchEnd),
                          FrequencyHz(p, p.lowPass)};
    };
    // b is tested first, so null gives false before it is dereferenced. Comparing Hz makes 200 at
    // scale 10 equal to 2000 at scale 1.
    return b && hz(a) == hz(*b) && a.fftLength == b->fftLength && a.window == b->window &&
           a.rotateEnds == b->rotateEnds;
}

std::int64_t DurationToSamples(const InputDeviceParams& params)
{
    const double seconds = params.wavStartSeconds;
    return std::llround(seconds * static_cast<double>(g_InputWaveFormat.samplesPerSec));
}

bool CheckChannelSelection(InputDeviceParams& params, int channels, bool fix)
{
    if (channels <= 2)
        return true;
    // A negative choice is as bad as one past the last channel: both would
    // index outside the file's frame.
    const auto bad = [channels](int channel) { return channel < 0 || channel >= channels; };
    // Three or more channels exist here, so the replacements 0 and 1 are in range. With fix, 4
    // channels and choices 5 and 3 end as 0 and 3.
    if (bad(params.channel0)) {
        if (!fix)
            return false;
        params.channel0 = 0;
    }
    if (bad(params.channel1)) {
        if (!fix)
            return false;
        params.channel1 = 1;
    }
    return true;
}

bool IsDatabaseStorage(const EventStorageParams& params, int kind)
{
    return kind == 2 || (kind == 0 && params.storage == 2);
}

bool StatusDbEnabled(const StatusDbParams& params)
{
    return params.loggingOn || params.switch2 || params.switch3;
}

const char* FilterTypeName(int type)
{
    static const char* const kNames[] = {"No Filtering", "Butterworth", "Chebyshev"};
    return type >= 0 && type < 3 ? kNames[type] : "Unknown Filter";
}
