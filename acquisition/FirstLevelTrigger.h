// The first-level trigger: frame by frame it compares a fast signal level
// with a slow background level, on each channel (mode 1) or on channel 0
// minus channel 1 taken a fixed delay later (mode 2), switches channels on
// above ON and off after the end count of frames below OFF, opens a click
// when a channel switches on and closes it when none is on or at the
// maximum length, and posts the click copied out of the buffer. Mode 2 sees
// each click twice, once for each hydrophone: both are kept in one click. Around this
// it runs the overload veto, the adaptive thresholds, the histograms of
// trigger values, the background-level messages and the once-a-second
// report. The background level starts from the signal itself: the mean
// level of the run's first block.
//
// Threads: the detection thread, which owns the context it works on. It
// writes no settings block: the thresholds it works out go to the main
// window with its reports.
#pragma once
#include "acquisition/DetectionContext.h"
#include "acquisition/TriggerLimits.h"
#include "model/NewClick.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class DigitalFilter;
class Histo;
class HistoTally;
class iirf;

class FirstLevelTrigger {
public:
    explicit FirstLevelTrigger(DetectionContext& context);
    ~FirstLevelTrigger();
    FirstLevelTrigger(const FirstLevelTrigger&) = delete;
    FirstLevelTrigger& operator=(const FirstLevelTrigger&) = delete;

    // Builds the trigger for the run from the context's settings; false (and
    // nothing built) for a trigger mode other than 1 and 2.
    bool TriggerSetup();
    void TriggerTeardown();
    // Runs the trigger of the run's mode over `frames` frames from the
    // current frame, moving the context on by as many. The run's first call
    // first starts the background at the mean level of its frames.
    void Run(std::uint32_t frames);
    // Channels off, no click open (an open click is dropped).
    void TriggerReset();
    // At a section start: TriggerReset and a fresh end count.
    void SectionStarted();
    // At a section end: a click that has closed and waits for the other
    // hydrophone's image (mode 2) is handed over, an open one is dropped.
    void SectionEnded();
    // ON and OFF from TriggerParams +24 and +22; clears the reload request
    // in the same hold of the settings lock.
    void ReloadThresholds();
    // The once-a-second report, with the thresholds the trigger works with.
    void NoiseReport();

    // After the block's settings refresh: a veto level the user sets is
    // taken; one that follows the background stays the trigger's own.
    void TakeVetoLevel();

    float On() const { return on_; }
    // OFF follows ON: it is worked out from the latest ON only when it is
    // looked at (a division saved on every frame where no channel is on).
    float Off()
    {
        if (offStale_) {
            off_ = on_ / onOffRatio_;
            offStale_ = false;
        }
        return off_;
    }
    bool VetoActive() const { return vetoActive_; }

private:
    // The thresholds of each frame from the background level: the block's
    // settings taken once at its start, and at its end what was left to
    // be worked out from its last level.
    void BeginThresholds();
    void Thresholds(float level)
    {
        if (adaptiveOn_) {
            on_ = OnFor(level);
            offStale_ = true;
        }
        if (vetoEachFrame_)
            vetoLevel_ = VetoFor(level);
    }
    // The adaptive ON and veto level of a background level.
    float OnFor(float level) const { return std::max(level * factor_, 2.0f); }
    std::uint16_t VetoFor(float level) const { return VetoLevelField(std::min(level * vetoFactor_, vetoCap_)); }
    void EndThresholds(float level);
    void LevelMessage(float level);
    void VetoOnset(float trigger);
    void ChannelState(int ch, float trigger);
    void Bookkeeping();
    void DifferenceBookkeeping();
    bool OpenOrResume();
    // Mode 2: the length, before the delay and post-trigger frames are
    // added, at which a click is full.
    std::int32_t Room() const
    {
        return ctx_.settings.trigger.maxLength - std::max<std::int32_t>(ctx_.settings.trigger.postSamples, 0) - delay_;
    }
    void ClickBegin();
    // Posts the click copied out of the buffer.
    void PostClick();
    // PostClick, then TriggerReset.
    void ClickEnd();
    // Hands over a click that waits for its other image.
    void HandOverPending();
    float TriggerValue(float signal, float background) const
    {
        return power_ ? signal / std::max(background, BackgroundFloor) : signal - background;
    }

    // The frames of a run, a chunk at a time (FirstLevelTriggerFrames.cpp).
    // Width is the channels the trigger watches: 2 in mode 1, 1 in mode 2.
    template <int Width>
    void RunFrames(std::uint32_t frames);
    // The smoothers' inputs of `count` frames from frame `first` at ring
    // index `index`, `Width` a frame into `out`: each channel (mode 1) or
    // channel 0 minus channel 1 `delay` frames later (mode 2), through the
    // trigger's own filter when it has one, squared on the power scale, as
    // the Magnitude the smoothers take.
    template <int Width>
    void Inputs(std::uint64_t first, std::uint32_t index, std::uint32_t count, DigitalFilter* filter,
                float* out) const;
    // The frames from `i` on, up to `count`, in which nothing can happen
    // but the smoothers, the thresholds and the trigger values: worked with
    // the state in locals. Returns the first frame that needs Frame.
    template <int Width>
    std::uint32_t QuietFrames(const float* inputs, std::uint32_t i, std::uint32_t count, bool preparing);
    // Everything of frame `i`: smoothers, thresholds, background message,
    // veto, channels and click.
    void SingleFrame(const float* inputs, std::uint32_t i, bool preparing);
    void DifferenceFrame(const float* inputs, std::uint32_t i, bool preparing);
    // Starts the background at the mean level of the frames from the
    // current one on, leaving the context and the trigger's filter as they are.
    void SeedBackground(std::uint32_t frames);

    // The smallest background a power ratio divides by: keeps the ratio of
    // full-scale power to a background that decayed to nothing finite in float.
    static constexpr float BackgroundFloor = 1e-20f;
    // Frames a chunk: its inputs and values stay in the first-level cache.
    static constexpr std::uint32_t ChunkFrames = 1024;

    DetectionContext& ctx_;
    int mode_ = 0;
    bool power_ = false;
    float on_ = 0.0f, off_ = 0.0f;
    float factor_ = 0.0f, vetoFactor_ = 0.0f, vetoCap_ = 0.0f;
    bool adaptiveOn_ = false, offStale_ = false, adaptiveVeto_ = false, vetoEachFrame_ = false;
    float onOffRatio_ = 1.0f;
    std::int32_t endCount_ = 1;
    std::unique_ptr<iirf> background_, signal_;
    // The smoothers' states and the background level through a run.
    float backgroundState_[2] = {}, signalState_[2] = {};
    float level_ = 0.0f;
    bool seeded_ = false;
    // Mode 1: the last frame's trigger values, counted in the histograms
    // with the next frame. Mode 2: the trigger value a veto holds.
    float previous_[2] = {};
    // A chunk's smoother inputs.
    std::vector<float> inputs_;
    std::unique_ptr<Histo> histogram_[2];
    // What a run counts in each histogram, added to it at the run's end.
    std::unique_ptr<HistoTally> tally_[2];
    int histograms_ = 0;
    std::uint16_t channelOn_[2] = {};
    std::int32_t below_[2] = {};
    std::uint8_t mask_ = 0;
    bool clickOpen_ = false;
    std::int32_t length_ = 0;
    std::int64_t clickStart_ = 0;       // frame of the click's first sample
    std::uint32_t clickStartSample_ = 0;
    // Mode 2 sees each click twice: channel 0's sound, and channel 1's
    // taken the delay earlier, so that the two images lie up to twice the
    // delay apart. A click whose channel went off before that waits
    // (pending, its length as it closed) for the other image until
    // pendingEnd_, twice the delay and the end count after its trigger
    // frame: the image goes on with the same click. And no click opens on
    // a frame the last stored click holds (before heldUntil_).
    bool pending_ = false;
    std::uint64_t pendingEnd_ = 0;
    std::uint64_t heldUntil_ = 0;
    NewClick click_;
    std::vector<std::int16_t> copy_;
    std::uint16_t vetoLevel_ = 0;
    // The user's threshold changes that ON and OFF were last taken with.
    std::uint32_t thresholdEdits_ = 0;
    bool vetoActive_ = false;
    std::uint64_t vetoEnd_ = 0;
    std::int32_t delay_ = 0;
    std::uint64_t levelPeriod_ = 1, nextLevel_ = 1;
    std::uint32_t clicksThisSecond_ = 0;
};
