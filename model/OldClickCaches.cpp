// The waveform of a click, loaded from the click file when needed, and what
// is derived from it and kept: the filtered waveform, the FFTs of both
// channels and their power spectrum.
#include "model/OldClick.h"

#include "model/ClickFileRecords.h"
#include "model/DataWindow.h"
#include "model/Fft.h"
#include "model/FftClickFilter.h"
#include "model/OpenFileState.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>

namespace {

// The filter settings the filtered waveforms were last made with, and a
// generation number that changes with them: a filtered waveform made under
// another generation is stale, whichever click holds it.
AnalysisParams filterSettings;
std::uint64_t filterGeneration = 1;

constexpr int MaxClickFftLength = 32768;

int Log2(int length)
{
    int m = 0;
    while ((1 << m) < length)
        ++m;
    return m;
}

} // namespace

const std::int16_t* OldClick::GetWave()
{
    if (!wave_.empty())
        return wave_.data();
    std::uint16_t n = Header().Samples;
    if (fileOffset_ == 0 || !g_ClickFile || n == 0)
        return nullptr;
    std::vector<std::int16_t> wave;
    if (!ReadClickSamples(*g_ClickFile, fileOffset_, n, wave))
        return nullptr;
    wave_ = std::move(wave);
    return wave_.data();
}

void OldClick::FreeWave()
{
    wave_ = {};
}

const std::int16_t* OldClick::GetFilteredWave(const AnalysisParams* settings)
{
    const AnalysisParams& wanted = settings ? *settings : CurrentAnalysisParams();
    if (!EqualFilterSettings(wanted, &filterSettings)) {
        filterSettings = wanted;
        ++filterGeneration;
    }
    if (!filtered_.empty() && filteredGeneration_ != filterGeneration)
        FreeFilteredWave();
    if (filtered_.empty()) {
        const std::int16_t* wave = GetWave();
        if (!wave)
            return nullptr;
        int n = static_cast<int>(wave_.size() / 2);
        filtered_.assign(wave, wave + wave_.size());
        int record = &wanted == &g_DetectionAnalysisParams ? kFilterDetectionSettings : kFilterDisplaySettings;
        FilterClickFft(filtered_.data(), n, record);
        filteredGeneration_ = filterGeneration;
    }
    return filtered_.data();
}

void OldClick::FreeFilteredWave()
{
    filtered_ = {};
}

int OldClick::FftLength(int* log2) const
{
    double rate = g_InputWaveFormat.samplesPerSec;
    double delayMs = g_OfflineAnalysisParams.maxDelayMs;
    double delaySamples = std::trunc(std::fabs(delayMs) * 0.001 * rate + 1.0);
    double target = std::max<double>(Header().Samples, 3.0 * std::min(delaySamples, 1e9));
    int length = 16;
    while (length < target && length < MaxClickFftLength)
        length *= 2;
    if (log2)
        *log2 = Log2(length);
    return length;
}

namespace {

// The transform length asked for: a power of two, the click FFT length when 0 or less.
int TransformLength(const OldClick& click, int fftLength)
{
    if (fftLength <= 0)
        return click.FftLength();
    return 1 << Log2(std::clamp(fftLength, 2, 1 << 20));
}

std::optional<ClickRanges> Key(const ClickRanges* ranges)
{
    return ranges ? std::optional<ClickRanges>(*ranges) : std::nullopt;
}

} // namespace

const ClickFfts* OldClick::GetFfts(int window, int fftLength, int* lengthOut, const ClickRanges* ranges)
{
    const int length = TransformLength(*this, fftLength);
    // Spectra of chosen ranges are always taken with the Hanning window.
    const int used = ranges ? 2 : window;
    if (lengthOut)
        *lengthOut = length;
    if (!ffts_.channel[0].empty() && fftLength_ == length && fftWindow_ == used && fftRanges_ == Key(ranges))
        return &ffts_;
    FreeFfts();
    if (!GetWave())
        return nullptr;
    const int n = static_cast<int>(wave_.size() / 2);
    const int m = Log2(length);
    std::vector<float> work;
    for (int c = 0; c < 2; ++c) {
        int first = 0;
        int count = n;
        if (ranges) {
            first = std::max((ranges->start[c] + ranges->end[c] - length) / 2, 0);
            count = first < n ? std::min(length, n - first) : 0;
        }
        work.assign(static_cast<std::size_t>(length), 0.0f);
        if (count > 0)
            FftWindow(used, wave_.data() + 2 * first, c == 0 ? work.data() : nullptr, c == 1 ? work.data() : nullptr,
                      count, length);
        std::vector<FComplex>& out = ffts_.channel[static_cast<std::size_t>(c)];
        out.assign(static_cast<std::size_t>(length), FComplex{});
        RealFft(work.data(), reinterpret_cast<float*>(out.data()), m);
    }
    fftLength_ = length;
    fftWindow_ = used;
    fftRanges_ = Key(ranges);
    return &ffts_;
}

std::optional<ClickFfts> OldClick::CopyFfts(int window, int fftLength, int* lengthOut, const ClickRanges* ranges)
{
    const ClickFfts* kept = GetFfts(window, fftLength, lengthOut, ranges);
    return kept ? std::optional<ClickFfts>(*kept) : std::nullopt;
}

void OldClick::FreeFfts()
{
    ffts_ = {};
    fftLength_ = 0;
    fftWindow_ = -1;
    fftRanges_.reset();
}

const std::vector<float>* OldClick::GetPowerSpectrum(int window, int fftLength, int* lengthOut,
                                                     const ClickRanges* ranges)
{
    const int length = TransformLength(*this, fftLength);
    const int half = length / 2;
    const int used = ranges ? 2 : window;
    if (lengthOut)
        *lengthOut = half;
    if (!power_.empty() && powerLength_ == half && powerWindow_ == used && powerRanges_ == Key(ranges))
        return &power_;
    FreePowerSpectrum();
    const ClickFfts* ffts = GetFfts(window, length, nullptr, ranges);
    if (!ffts)
        return nullptr;
    power_.assign(static_cast<std::size_t>(half), 0.0f);
    for (const auto& channel : ffts->channel)
        for (std::size_t k = 0; k < power_.size(); ++k)
            power_[k] += channel[k].Norm();
    powerLength_ = half;
    powerWindow_ = used;
    powerRanges_ = Key(ranges);
    return &power_;
}

std::optional<std::vector<float>> OldClick::CopyPowerSpectrum(int window, int fftLength, int* lengthOut,
                                                              const ClickRanges* ranges)
{
    const std::vector<float>* kept = GetPowerSpectrum(window, fftLength, lengthOut, ranges);
    return kept ? std::optional<std::vector<float>>(*kept) : std::nullopt;
}

void OldClick::FreePowerSpectrum()
{
    power_ = {};
    powerLength_ = 0;
    powerWindow_ = -1;
    powerRanges_.reset();
}

void OldClick::FreeBuffers()
{
    FreeWave();
    FreeFfts();
    envelope_ = {};
    FreeFilteredWave();
    FreePowerSpectrum();
}
