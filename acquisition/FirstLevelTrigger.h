// The first-level trigger: frame by frame it compares a fast signal level
// with a slow background level, on each channel (mode 1) or on channel 0
// minus channel 1 taken the hydrophone separation later (mode 2), switches
// channels on above ON and off after the end count of frames below OFF,
// opens a click when a channel switches on and closes it when none is on or
// at the maximum length, and hands the click's frames to the records
// (ClickRecords.h), which post it copied out of the buffer, or on the
// channel difference the records of the clicks its frames hold, and count
// what could not be stored one to a record. A click heard by one
// hydrophone waits for the other's as long as the separation allows (mode
// 2 sees each click twice, once for each hydrophone). Around this it runs
// the overload veto, the adaptive thresholds, the histograms of trigger
// values, the background-level messages and the once-a-second report. The
// background level starts from the signal itself: the mean level of the
// run's first block.
//
// Threads: the detection thread, which owns the context it works on. It
// writes no settings block: the thresholds it works out go to the main
// window with its reports.
#pragma once
#include "acquisition/ClickRecords.h"
#include "acquisition/DetectionContext.h"
#include "acquisition/TriggerLimits.h"
#include "acquisition/TriggerRoom.h"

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
    // hydrophone's sound is handed over, an open one is dropped.
    void SectionEnded();
    // At the run's end: tells the main window how many clicks were not
    // stored one to a record, and why, when any were.
    void ReportCrowdedClicks();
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
    // No click open or waiting; the channels as they are.
    void ClearClick();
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
    bool OpenOrResumeSingle();
    bool OpenOrResume();
    // The length, before the post-trigger frames are added, at which a
    // click is full; in mode 2 channel 1's separation is added within it.
    std::int32_t Room() const { return ClickRoom(ctx_.settings); }
    // Goes on with the waiting click from the current frame.
    void Resume();
    void ClickBegin();
    // What follows lies in FirstLevelTriggerClicks.cpp.
    // Hands the click's frames to the records (ClickRecords), with `mask`
    // as its Triggers byte; `heard` says which hydrophones' sounds it is
    // known to hold (bit ch for channel ch).
    void PostClick(std::uint8_t mask, std::uint8_t heard, bool asClosed = false);
    // Posts the click, then TriggerReset (a click full as it holds the
    // other hydrophone's sound leaves the channels to go off).
    void ClickEnd(bool full);
    // Hands over a click that waits for its other sound; `asClosed`: as it
    // closed, nothing of the frames looked at (an overload begins).
    void HandOverPending(bool asClosed = false);
    // Mode 2, a frame on which the difference sounds: the hydrophone whose
    // sound it carries (the louder over the last few frames, channel 1 taken
    // the separation later) is heard; heard again after the end count of
    // frames without it, it begins the next click (SplitAt).
    void HearSound();
    // Mode 2: posts the click as it was before the current frame (a click
    // that waited, as it was when it closed), and goes on with a click
    // that opens on this frame and has heard `channel`.
    void SplitAt(int channel);
    // Mode 2: the frame after the last sound the click heard (channel 1's
    // the separation later, as it lies in the buffer).
    std::int64_t SoundsEnd() const;
    // Mode 2: the length of the click when the next click's sound begins on
    // frame `next`: up to the post-trigger frames after the sounds it heard,
    // but clear of the next click's, and at most `most`.
    std::int32_t EndBefore(std::uint64_t next, std::int32_t most) const;
    // Opens the click on the current frame with its pre-trigger frames, but
    // none before `floor` (where the last click's sounds end).
    void BeginAfter(std::int64_t floor);
    // A click heard by one hydrophone whose other channel sounds (over a few
    // frames, above its noise and louder than in the click) in the frames
    // up to the separation before its trigger frame begins the separation
    // earlier: the other sound came first, too faint to trigger.
    void TakeEarlierSound(int channel);
    // Each channel's noise power just before the click's sound (noise_).
    void MeasureNoise();
    // Frames [first, first + count) copied out of the ring (two samples a
    // frame, 0 where the acquisition has not written), valid until the next call.
    const std::int16_t* CopyFrames(std::int64_t first, std::int64_t count);
    // Channel `channel` of a frame of the ring, 0 where the acquisition has not written.
    int SampleAt(std::int64_t frame, int channel) const;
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
    // Frames over which a hydrophone's sound is weighed against the other's,
    // and the power over them, in times the noise's, that makes a sound
    // (noise alone reaches it about once in four hundred such stretches).
    static constexpr std::int64_t SoundFrames = 8;
    static constexpr double SoundPower = 3.0;
    // ... and that makes the sound of the next click (noise alone reaches
    // it about once in five million stretches), which is no more than
    // NextSoundDrop times (20 dB) below the loudest of the click's own on
    // that hydrophone.
    static constexpr double NextSoundPower = 6.0;
    static constexpr double NextSoundDrop = 100.0;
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
    // A click heard by one hydrophone when its channels went off waits
    // (pending, its length as it closed) until pendingEnd_ for the other
    // hydrophone's sound, which then goes on with the same click: in mode 1
    // the separation and the end count after its trigger frame. Mode 2 sees
    // each click twice: channel 1's sound, taken the separation earlier,
    // and then channel 0's, up to twice the separation later; a click waits
    // up to twice the separation and the end count after its trigger frame,
    // and one that holds channel 0's sound by then ends where a sound that
    // comes meanwhile begins. A click of mode 1 that went on with the other
    // hydrophone's sound is held while its post-trigger frames pass, and
    // ends where a sound that comes meanwhile begins. heard_ holds the
    // channels whose sounds the click holds (bit ch for channel ch). In mode
    // 2 no click opens on a frame held by the last click posted (before
    // heldUntil_).
    bool pending_ = false;
    std::uint64_t pendingEnd_ = 0;
    std::uint64_t heldUntil_ = 0;
    // A click was cut full as it held the other hydrophone's sound: no
    // click opens before the channels have gone off.
    bool quietUntilOff_ = false;
    std::uint8_t heard_ = 0;
    // Whether the click waited and went on with a sound, and in mode 2 its
    // length as it waited and whether no frame of that sound has been put
    // down to a hydrophone yet; the last frame put down to each hydrophone.
    bool resumed_ = false;
    bool resumedUnheard_ = false;
    std::int32_t pendingLength_ = 0;
    std::uint64_t lastHeard_[2] = {};
    // Mode 2: the largest sum of squares over those few frames of each
    // hydrophone's sound in the click.
    double loudest_[2] = {};
    // The sums of squares over the few frames HearSound weighs, as of frame soundFrame_.
    double soundEnergy_[2] = {};
    std::int64_t soundFrame_ = -2;
    // The power of each channel's samples just before the click's sound,
    // and the stretches' powers it is the median of.
    double noise_[2] = {};
    std::vector<double> powers_;
    std::vector<std::int16_t> scratch_;
    std::uint16_t vetoLevel_ = 0;
    // The user's threshold changes that ON and OFF were last taken with.
    std::uint32_t thresholdEdits_ = 0;
    bool vetoActive_ = false;
    std::uint64_t vetoEnd_ = 0;
    // The hydrophone separation in frames; mode 2 takes channel 1 this many
    // frames later.
    std::int32_t separation_ = 0;
    std::uint64_t levelPeriod_ = 1, nextLevel_ = 1;
    // What is posted of the clicks the trigger closes.
    ClickRecords records_{ctx_};
};
