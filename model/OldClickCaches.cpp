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

// Gives the smallest m with 2^m at or above length, so lengths between powers round up: 1000 gives
// 10, since 512 is too small and 1024 is enough. Lengths of 1 or less give 0.
int Log2(int length)
{
    int m = 0;
    while ((1 << m) < length)
        ++m;
    return m;
}

} // namespace

// Makes the holder on first use. The Free methods test caches_ themselves instead of calling this,
// so freeing never allocates.
OldClick::Caches& OldClick::Cached()
{
    if (!caches_)
        caches_ = std::make_unique<Caches>();
    return *caches_;
}

// Returns the samples in memory or loads them through the record's file offset. Null means no
// offset, no open file, no samples or a failed read; nothing is remembered about a failure, so the
// next call tries again.
const std::int16_t* OldClick::GetWave()
{
    if (!wave_.empty())
        return wave_.data();
    std::uint16_t n = Header().Samples;
    if (fileOffset_ == 0 || !g_ClickFile || n == 0)
        return nullptr;
    // Read into a local first: a failed read must leave wave_ empty, because the test at the top
    // takes a non-empty wave_ for a loaded one.
    std::vector<std::int16_t> wave;
    if (!ReadClickSamples(*g_ClickFile, fileOffset_, n, wave))
        return nullptr;
    wave_ = std::move(wave);
    return wave_.data();
}

// A click without a file offset cannot get its samples back after this: GetWave then returns null,
// and AppendToFile refuses it if its header counts samples.
void OldClick::FreeWave()
{
    wave_ = {};
}

// Filters on demand and keeps the result per click, while the settings compared against are shared
// by all clicks. Callers that alternate between two different filter settings therefore cause a
// new filtering on each change.
const std::int16_t* OldClick::GetFilteredWave(const AnalysisParams* settings)
{
    const AnalysisParams& wanted = settings ? *settings : CurrentAnalysisParams();
    if (!EqualFilterSettings(wanted, &filterSettings)) {
        filterSettings = wanted;
        // One increment makes the filtered waveforms of all clicks stale without visiting them;
        // each click drops its own at its next request.
        ++filterGeneration;
    }
    Caches& cached = Cached();
    if (!cached.filtered.empty() && cached.filteredGeneration != filterGeneration)
        FreeFilteredWave();
    if (cached.filtered.empty()) {
        const std::int16_t* wave = GetWave();
        if (!wave)
            return nullptr;
        // Samples of the two channels alternate in wave_, so n counts pairs: 2000 values give
        // 1000.
        int n = static_cast<int>(wave_.size() / 2);
        // The filter works in place, so it gets a copy; the raw samples are still needed for the
        // FFTs and for the click file.
        cached.filtered.assign(wave, wave + wave_.size());
        // Decided by address, not by content: an equal copy of the detection settings is filtered
        // as display settings.
        int record = &wanted == &g_DetectionAnalysisParams ? kFilterDetectionSettings : kFilterDisplaySettings;
        FilterClickFft(cached.filtered.data(), n, record);
        cached.filteredGeneration = filterGeneration;
    }
    return cached.filtered.data();
}

void OldClick::FreeFilteredWave()
{
    if (caches_)
        caches_->filtered = {};
}

// Picks a power of two that covers both the click and three times the largest delay in samples,
// within 16 to 32768.
int OldClick::FftLength(int* log2) const
{
    double rate = g_InputWaveFormat.samplesPerSec;
    double delayMs = g_OfflineAnalysisParams.maxDelayMs;
    double delaySamples = std::trunc(std::fabs(delayMs) * 0.001 * rate + 1.0);
    double target = std::max<double>(Header().Samples, 3.0 * std::min(delaySamples, 1e9));
    // At 44100 samples per second and 2.5 ms, the delay is trunc(110.25 + 1) = 111 samples, three
    // times that is 333, and a click of 300 samples gets length 512. A click of more than 32768
    // samples still gets 32768.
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
    // Rounds up to a power of two after limiting to 2..1048576: 1000 becomes 1024, and 1 becomes
    // 2.
    return 1 << Log2(std::clamp(fftLength, 2, 1 << 20));
}

// Turns the pointer into a value, so that kept results are matched by the contents of the ranges
// and not by the caller's address. No ranges is a key of its own.
std::optional<ClickRanges> Key(const ClickRanges* ranges)
{
    return ranges ? std::optional<ClickRanges>(*ranges) : std::nullopt;
}

} // namespace

// Keeps one set of transforms per click: a call with another length, window or ranges replaces
// what an earlier pointer refers to. CopyFfts is for callers that need a set to outlast that. The
// length is reported even when null is returned.
const ClickFfts* OldClick::GetFfts(int window, int fftLength, int* lengthOut, const ClickRanges* ranges)
{
    const int length = TransformLength(*this, fftLength);
    // Spectra of chosen ranges are always taken with the Hanning window.
    const int used = ranges ? 2 : window;
    if (lengthOut)
        *lengthOut = length;
    Caches& cached = Cached();
    if (!cached.ffts.channel[0].empty() && cached.fftLength == length && cached.fftWindow == used &&
        cached.fftRanges == Key(ranges))
        return &cached.ffts;
    // Dropped before the samples are fetched, so a failed load cannot leave old transforms under
    // the new request.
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
            // Centres the transform on the middle of the range, but not before the first sample:
            // range 1000 to 1400 with length 1024 starts at (2400 - 1024) / 2 = 688, which puts
            // sample 1200 in the middle.
            first = std::max((ranges->start[c] + ranges->end[c] - length) / 2, 0);
            // Near the end of the click fewer samples remain than the length; a start past the end
            // leaves none, and the channel is transformed as zeros.
            count = first < n ? std::min(length, n - first) : 0;
        }
        // Cleared for each channel, because the buffer is reused and whatever the samples do not
        // fill must be zero.
        work.assign(static_cast<std::size_t>(length), 0.0f);
        if (count > 0)
            FftWindow(used, wave_.data() + 2 * first, c == 0 ? work.data() : nullptr, c == 1 ? work.data() : nullptr,
                      count, length);
        std::vector<FComplex>& out = cached.ffts.channel[static_cast<std::size_t>(c)];
        out.assign(static_cast<std::size_t>(length), FComplex{});
        // The complex output is handed over as plain floats, so this depends on the memory layout
        // of FComplex.
        RealFft(work.data(), reinterpret_cast<float*>(out.data()), m);
    }
    cached.fftLength = length;
    cached.fftWindow = used;
    cached.fftRanges = Key(ranges);
    return &cached.ffts;
}

std::optional<ClickFfts> OldClick::CopyFfts(int window, int fftLength, int* lengthOut, const ClickRanges* ranges)
{
    const ClickFfts* kept = GetFfts(window, fftLength, lengthOut, ranges);
    return kept ? std::optional<ClickFfts>(*kept) : std::nullopt;
}

void OldClick::FreeFfts()
{
    if (!caches_)
        return;
    caches_->ffts = {};
    caches_->fftLength = 0;
    caches_->fftWindow = -1;
    caches_->fftRanges.reset();
}

// Adds the Norm() values of both channels bin by bin. The reported length is the number of bins,
// half the transform length, unlike in GetFfts.
const std::vector<float>* OldClick::GetPowerSpectrum(int window, int fftLength, int* lengthOut,
                                                     const ClickRanges* ranges)
{
    const int length = TransformLength(*this, fftLength);
    // The transform of real samples mirrors itself in the upper half, so the lower half is enough:
    // 1024 points give 512 bins.
    const int half = length / 2;
    const int used = ranges ? 2 : window;
    if (lengthOut)
        *lengthOut = half;
    Caches& cached = Cached();
    if (!cached.power.empty() && cached.powerLength == half && cached.powerWindow == used &&
        cached.powerRanges == Key(ranges))
        return &cached.power;
    FreePowerSpectrum();
    // The length is already a power of two, so GetFfts uses it unchanged. The call may replace the
    // click's kept FFTs if they were made with other parameters.
    const ClickFfts* ffts = GetFfts(window, length, nullptr, ranges);
    if (!ffts)
        return nullptr;
    cached.power.assign(static_cast<std::size_t>(half), 0.0f);
    for (const auto& channel : ffts->channel)
        for (std::size_t k = 0; k < cached.power.size(); ++k)
            cached.power[k] += channel[k].Norm();
    cached.powerLength = half;
    cached.powerWindow = used;
    cached.powerRanges = Key(ranges);
    return &cached.power;
}

std::optional<std::vector<float>> OldClick::CopyPowerSpectrum(int window, int fftLength, int* lengthOut,
                                                              const ClickRanges* ranges)
{
    const std::vector<float>* kept = GetPowerSpectrum(window, fftLength, lengthOut, ranges);
    return kept ? std::optional<std::vector<float>>(*kept) : std::nullopt;
}

void OldClick::FreePowerSpectrum()
{
    if (!caches_)
        return;
    caches_->power = {};
    caches_->powerLength = 0;
    caches_->powerWindow = -1;
    caches_->powerRanges.reset();
}

void OldClick::FreeBuffers()
{
    FreeWave();
    // The kept object stays: pointers handed out to its parts stay good.
    if (caches_)
        *caches_ = Caches{};
}
