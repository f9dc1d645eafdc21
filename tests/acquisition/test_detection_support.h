// What the detection tests share: a main window that takes every record the
// detector posts and writes the posted sequence down, a fake acquisition
// window serving a circular buffer from a recording on a script, synthetic
// recordings of clicks in noise, detection of a recording written as a WAV
// file, and a trigger bench without a thread.
#pragma once
#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcQueryBlock.h"
#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionContext.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionThread.h"
#include "acquisition/FirstLevelTrigger.h"
#include "model/Histo.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/MessageCore.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace dettest {

// Every block back to its defaults, the request word clear.
inline void ResetDetectionSettings()
{
    ResetAllSettings();
    ClearDetectionCommand();
    g_FastStore = 0;
}

struct SeenClick {
    std::uint32_t start = 0;      // header +2
    std::uint16_t samples = 0;    // header +6
    std::uint8_t triggers = 0;    // header +9
    std::uint16_t number = 0;     // header +0
    std::vector<std::int16_t> wave;
    std::array<std::uint8_t, sizeof(ClickHeader)> header{};   // the whole header as posted
};

// The main window: takes every posted record and notes the sequence as
// tokens: "State2", "St1", "St2{5,44100}", "St16{v}", "Click", "Level".
class DetectionMainWindow : public plat::MessageWindow {
public:
    DetectionMainWindow() { create("detection main window"); }
    ~DetectionMainWindow() override { destroy(); }

    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id == AnalMsgNewClick) {
            std::unique_ptr<OldClick> click = TakeNewClick(lParam);
            tokens.push_back("Click");
            if (!keepClicks)
                return 0;
            const ClickHeader& h = click->HeaderSet(1);
            SeenClick seen{h.StartSample, h.Samples, h.Triggers, h.ClickNumber, {}, {}};
            std::memcpy(seen.header.data(), &h, sizeof h);
            if (click->HasWave())
                seen.wave.assign(click->GetWave(), click->GetWave() + 2 * std::size_t{h.Samples});
            clicks.push_back(std::move(seen));
        } else if (id == AnalMsgState) {
            tokens.push_back("State" + std::to_string(wParam));
        } else if (id == AnalMsgLevel) {
            levels.push_back({static_cast<std::uint32_t>(wParam), lParam});
            tokens.push_back("Level");
        } else if (id == AnalMsgStatus) {
            status(static_cast<std::uint32_t>(wParam), lParam);
        } else if (id == AdcMsgWindow) {
            adcWindow = static_cast<plat::WindowHandle>(lParam);
        }
        return 0;
    }

    // The tokens with runs of the same token as "TOKENxN", space-separated.
    std::string Sequence(const std::function<bool(const std::string&)>& keep = {}) const
    {
        std::vector<std::string> kept;
        for (const std::string& t : tokens)
            if (!keep || keep(t))
                kept.push_back(t);
        std::string out;
        for (std::size_t i = 0; i < kept.size();) {
            std::size_t j = i + 1;
            while (j < kept.size() && kept[j] == kept[i])
                ++j;
            out.append(out.empty() ? "" : " ").append(kept[i]);
            if (j - i > 1)
                out.append("x").append(std::to_string(j - i));
            i = j;
        }
        return out;
    }
    std::size_t Count(const std::string& token) const
    {
        std::size_t n = 0;
        for (const std::string& t : tokens)
            n += t == token;
        return n;
    }

    // False: clicks are only counted as tokens, not kept (a long run of a
    // click-rich signal would otherwise keep gigabytes of waves).
    bool keepClicks = true;
    plat::WindowHandle adcWindow = 0;   // announced by a real acquisition thread
    std::vector<std::string> tokens;
    std::vector<SeenClick> clicks;
    std::vector<std::pair<std::uint32_t, plat::LParam>> levels;
    std::vector<std::unique_ptr<HistogramReport>> histograms;
    std::vector<DetectorStatusRecord> records;
    std::vector<plat::LParam> vetoes;
    std::vector<plat::LParam> maxima;

private:
    void status(std::uint32_t code, plat::LParam lParam)
    {
        std::string token = "St" + std::to_string(code);
        if (code == StatusSectionEnd) {
            const auto end = TakeSectionEnd(lParam);
            token.append("{").append(std::to_string(end->reason)).append(",").append(std::to_string(end->length)).append("}");
        } else if (code == StatusHistograms) {
            // As the program's main window: the thresholds into the settings.
            histograms.push_back(TakeHistogramReport(lParam));
            StoreReportedThresholds(*histograms.back());
        } else if (code == StatusRecord) {
            records.push_back(*TakeStatusRecord(lParam));
        } else if (code == StatusVeto) {
            vetoes.push_back(lParam);
        } else if (code == StatusBlockMaxima) {
            maxima.push_back(lParam);
        }
        tokens.push_back(token);
    }
};

// A two-channel recording: frames of two i16 samples.
using Recording = std::vector<std::int16_t>;

struct SynthClick {
    std::uint32_t frame;   // onset on channel 0
    std::int32_t delay;    // channel 1 onset = frame + delay
};

// Gaussian noise of the given deviation with decaying 10 kHz tone bursts
// (starting at their peak) at the click onsets.
Recording Synthesize(std::uint32_t rate, std::uint32_t frames, const std::vector<SynthClick>& clicks,
                     double noiseSd, double amplitude, unsigned seed = 7);

// The acquisition's hidden window, on the test thread: serves a circular
// buffer of `bufferFrames` filled from a recording. Each query first runs
// the hook (with its number, from 1), then, unless frozen, writes frames
// until half the buffer lies ahead of what the caller consumed (as the
// direct WAV reader does); the status is `status`, or 4 once the recording
// is used up and endOfData is set.
class FakeAcquisition : public plat::MessageWindow {
public:
    FakeAcquisition(Recording recording, std::uint32_t bufferFrames, std::int16_t fill = 0);
    ~FakeAcquisition() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override;

    // Writes frames up to `count` (at most the recording).
    void WriteUpTo(std::uint64_t count);

    Recording recording;
    AdcBufferInfo buffer;
    std::uint64_t written = 0;
    std::uint32_t status = 1;
    std::uint32_t firstStatus = 1;   // answer to the very first query (no block)
    bool endOfData = true;
    bool frozen = false;
    int queries = 0;
    int releases = 0;
    std::uint32_t lastConsumed = 0;
    std::function<void(FakeAcquisition&, int)> hook;
};

// Runs the detection thread against the two windows until it ends,
// handling the sends and posts on the test thread.
void RunDetection(FakeAcquisition& acquisition, DetectionMainWindow& main);
void RunDetection(plat::WindowHandle acquisition, DetectionMainWindow& main);

// Writes the recording as a WAV file, has the acquisition thread read it
// directly (device 4) and runs detection over it to the file's end.
void DetectInWavFile(const Recording& recording, std::uint32_t rate, DetectionMainWindow& main);

// The trigger without a thread: a context over a buffer that holds a whole
// recording (frames all available), the main window on the test thread.
class TriggerBench {
public:
    explicit TriggerBench(Recording recording, std::uint32_t state = AnalysisRunning);
    ~TriggerBench();
    bool Setup();
    // Runs the trigger over the next n frames and delivers the posts.
    void Run(std::uint32_t frames);
    // The once-a-second report, its posts delivered.
    void Report();

    AdcBufferInfo buffer;
    DetectionContext ctx;
    FirstLevelTrigger trigger{ctx};
    DetectionMainWindow main;
};

} // namespace dettest
