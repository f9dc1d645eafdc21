#include "model/SettingsAccessors.h"

#include "model/Fft.h"

#include <cmath>

namespace {

// FFT bin of a stored analysis frequency; a negative one means no edge.
int scaledBin(std::int16_t field, int fftLength)
{
    const int value = field;
    const long long hz = value < 0 ? 0LL : static_cast<long long>(value) * SampleRateScale();
    return FrequencyToBin(static_cast<unsigned int>(hz), fftLength);
}

} // namespace

int SampleRateScale(std::int64_t rate)
{
    if (rate < 0)
        rate = g_InputWaveFormat.samplesPerSec;
    if (rate > 5000000)
        return 1000;
    if (rate > 500000)
        return 100;
    if (rate > 50000)
        return 10;
    return 1;
}

int ScaledField0(const AnalysisParams& params, int fftLength) { return scaledBin(params.highPass, fftLength); }
int ScaledField1(const AnalysisParams& params, int fftLength) { return scaledBin(params.notchStart, fftLength); }
int ScaledField2(const AnalysisParams& params, int fftLength) { return scaledBin(params.notchEnd, fftLength); }
int ScaledField3(const AnalysisParams& params, int fftLength) { return scaledBin(params.lowPass, fftLength); }

bool EqualFilterSettings(const AnalysisParams& a, const AnalysisParams* b)
{
    return b && a.highPass == b->highPass && a.notchStart == b->notchStart && a.notchEnd == b->notchEnd &&
           a.lowPass == b->lowPass && a.fftLength == b->fftLength && a.window == b->window &&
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
