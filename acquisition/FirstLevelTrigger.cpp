#include "acquisition/FirstLevelTrigger.h"

#include "acquisition/DetectionCommand.h"
#include "acquisition/TriggerHistograms.h"
#include "acquisition/TriggerLimits.h"
#include "model/DigitalFilter.h"
#include "model/Histo.h"
#include "model/HistoTally.h"
#include "model/OldClick.h"
#include "model/SettingsLock.h"
#include "model/Smoother.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

namespace {

// The ON and veto settings as factors on the background level.
float SettingFactor(float setting, bool power)
{
    return power ? static_cast<float>(std::pow(10.0, 0.1 * setting)) : setting * (1.0f / 1.57f) - 1.0f;
}

// Frames of a time in seconds at the rate, 0 for a negative or missing time.
std::uint64_t FramesOf(float seconds, std::uint32_t rate)
{
    const double frames = static_cast<double>(seconds) * rate;
    if (!(frames > 0.0))
        return 0;
    return frames >= 1e18 ? std::uint64_t{1000000000000000000} : static_cast<std::uint64_t>(frames);
}

} // namespace

// The steps of a frame, inlined into the frame functions that are their
// only callers.
#define HOT [[gnu::always_inline]] inline

FirstLevelTrigger::FirstLevelTrigger(DetectionContext& context) : ctx_(context) {}

FirstLevelTrigger::~FirstLevelTrigger() = default;

bool FirstLevelTrigger::TriggerSetup()
{
    const DetectionSettings& s = ctx_.settings;
    TriggerReset();
    on_ = s.trigger.onThreshold;
    off_ = s.trigger.offThreshold;
    offStale_ = false;
    thresholdEdits_ = s.thresholdEdits;
    power_ = (s.threshold.flags & 4) != 0;
    factor_ = SettingFactor(s.threshold.onSd, power_);
    vetoFactor_ = SettingFactor(s.threshold.vetoSd, power_);
    const int bits = s.device.BitsPerSample();
    vetoCap_ = static_cast<float>(std::ldexp(1.0, bits - 2) * std::sqrt(2.0));
    // An end count below 1 would switch a channel off in the frame it
    // switched on, and no click would ever open.
    endCount_ = std::max<std::int32_t>(s.trigger.endCount, 1);
    vetoActive_ = false;
    vetoLevel_ = s.trigger.overloadVetoLevel;
    mode_ = static_cast<int>(s.device.triggerMethod);
    if (mode_ != 1 && mode_ != 2) {
        mode_ = 0;
        return false;
    }
    const int channels = mode_ == 1 ? 2 : 1;
    // Copied out of the packed block before they are passed on.
    const float backgroundConstant = s.trigger.backgroundConstant;
    const float backgroundConstant2 = s.trigger.backgroundConstant2;
    const float signalConstant = s.trigger.signalConstant;
    background_ = std::make_unique<iirf>(backgroundConstant, channels, static_cast<float>(std::ldexp(1.0, bits - 1)),
                                         backgroundConstant2);
    signal_ = std::make_unique<iirf>(signalConstant, channels, 0.0f, signalConstant);
    seeded_ = false;
    histograms_ = channels;
    for (int ch = 0; ch < histograms_; ++ch) {
        // A tally left from an earlier set-up adds into its histogram when
        // it goes: it goes before that histogram does.
        tally_[ch].reset();
        histogram_[ch] = MakeTriggerHisto(power_, bits);
        tally_[ch] = std::make_unique<HistoTally>(*histogram_[ch]);
    }
    inputs_.assign(std::size_t{ChunkFrames} * static_cast<std::size_t>(channels), 0.0f);
    previous_[0] = previous_[1] = 0.0f;
    heldUntil_ = 0;
    quietUntilOff_ = false;
    soundFrame_ = -2;
    const double frames = std::fabs(s.hydrophones.maxDelayMs) * 0.001 * ctx_.sampleRate;
    // Never more than the buffer holds.
    separation_ = frames < ctx_.ring.Frames() / 4 ? static_cast<std::int32_t>(frames)
                                                  : static_cast<std::int32_t>(ctx_.ring.Frames() / 4);
    records_.Setup(mode_, separation_);
    // A period of 0 frames (or none) counts as one block.
    levelPeriod_ = FramesOf(s.trigger.noiseInterval, ctx_.sampleRate);
    if (levelPeriod_ == 0)
        levelPeriod_ = std::max<std::uint32_t>(ctx_.sampleRate / 10, 1);
    nextLevel_ = levelPeriod_;
    const int triggerChannels = mode_ == 2 && s.device.keepRawData != 0 ? 1 : 2;
    ctx_.filters.Build(s, triggerChannels);
    return true;
}

void FirstLevelTrigger::TriggerTeardown()
{
    background_.reset();
    signal_.reset();
    for (int ch = 0; ch < 2; ++ch) {
        tally_[ch].reset();
        histogram_[ch].reset();
    }
    histograms_ = 0;
    ctx_.filters.Clear();
    mode_ = 0;
}

void FirstLevelTrigger::TriggerReset()
{
    channelOn_[0] = channelOn_[1] = 0;
    below_[0] = below_[1] = 0;
    ClearClick();
}

void FirstLevelTrigger::ClearClick()
{
    clickOpen_ = false;
    pending_ = false;
    resumed_ = false;
    heard_ = 0;
    length_ = 0;
    mask_ = 0;
}

void FirstLevelTrigger::SectionStarted()
{
    TriggerReset();
    quietUntilOff_ = false;
    endCount_ = std::max<std::int32_t>(ctx_.settings.trigger.endCount, 1);
}

void FirstLevelTrigger::SectionEnded()
{
    if (pending_)
        HandOverPending();
    records_.SectionEnded();
    TriggerReset();
}

void FirstLevelTrigger::ReloadThresholds()
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    on_ = g_TriggerParams.onThreshold;
    off_ = g_TriggerParams.offThreshold;
    offStale_ = false;
    thresholdEdits_ = ThresholdEdits();
    ClearDetectionRequest(DetectionReload);
}

void FirstLevelTrigger::TakeVetoLevel()
{
    if ((ctx_.settings.threshold.flags & 2) == 0)
        vetoLevel_ = ctx_.settings.trigger.overloadVetoLevel;
}

void FirstLevelTrigger::BeginThresholds()
{
    const std::uint16_t flags = ctx_.settings.threshold.flags;
    if (power_)
        on_ = off_ = factor_;
    adaptiveOn_ = !power_ && (flags & 1) != 0;
    onOffRatio_ = ctx_.settings.threshold.onOffRatio;
    offStale_ = false;
    adaptiveVeto_ = (flags & 2) != 0;
    // The veto level is looked at frame by frame only while the veto is on
    // or may come on; otherwise the block's last level sets it.
    vetoEachFrame_ = adaptiveVeto_ && (ctx_.settings.trigger.overloadVetoOn != 0 || vetoActive_);
}

void FirstLevelTrigger::EndThresholds(float level)
{
    Off();
    if (adaptiveVeto_ && !vetoEachFrame_)
        vetoLevel_ = VetoFor(level);
}

HOT void FirstLevelTrigger::LevelMessage(float level)
{
    if (ctx_.processed < nextLevel_)
        return;
    nextLevel_ += levelPeriod_;
    if (ctx_.settings.trigger.measureNoise)
        PostBackgroundLevel(ctx_.mainWindow, ctx_.SinceSectionStart(), LevelParam(level));
}

HOT void FirstLevelTrigger::VetoOnset(float trigger)
{
    if (!ctx_.settings.trigger.overloadVetoOn || !(trigger > vetoLevel_))
        return;
    vetoActive_ = true;
    vetoEnd_ = ctx_.processed + FramesOf(ctx_.settings.trigger.overloadVetoTime, ctx_.sampleRate);
    // A click that has closed is kept, as it closed; an open one is dropped.
    if (pending_)
        HandOverPending(true);
    TriggerReset();
    PostDetectorStatus(ctx_.mainWindow, StatusVeto, LevelParam(trigger));
}

HOT void FirstLevelTrigger::ChannelState(int ch, float trigger)
{
    if (!channelOn_[ch] && trigger > on_) {
        channelOn_[ch] = 1;
        if (mode_ == 1)
            mask_ |= static_cast<std::uint8_t>(1u << ch);
        below_[ch] = 0;
    }
    if (channelOn_[ch]) {
        if (trigger > on_)
            below_[ch] = 0;
        else if (trigger < Off())
            ++below_[ch];
        if (below_[ch] >= endCount_)
            channelOn_[ch] = 0;
    }
}

// Once a frame in mode 1, after the channels: opens, lengthens and closes
// the click. A click heard by one hydrophone when its channels go off
// waits for the other's sound (see pending_) and goes on with it.
HOT void FirstLevelTrigger::Bookkeeping()
{
    if (!clickOpen_ && !OpenOrResumeSingle())
        return;
    const std::int32_t post = std::max<std::int32_t>(ctx_.settings.trigger.postSamples, 0);
    const bool full = Room() <= length_;
    if (full) {
        // A click that waited for the other hydrophone holds its sound: the
        // rest of that opens no click, its channels going off as it ends.
        quietUntilOff_ = resumed_;
        if (!quietUntilOff_)
            channelOn_[0] = channelOn_[1] = 0;
        mask_ = 0;
    }
    if (full || (!channelOn_[0] && !channelOn_[1])) {
        clickOpen_ = false;
        length_ += post;
        const std::int64_t end = clickStart_ + length_;
        const bool waits = mask_ != 3 && ctx_.processed < pendingEnd_;
        // A click that went on with the other hydrophone's sound is held
        // while its post-trigger frames pass.
        const bool holds = resumed_ && end > static_cast<std::int64_t>(ctx_.processed) + 1;
        if (full || !(waits || holds)) {
            ClickEnd(full);
        } else {
            pending_ = true;
            heard_ = mask_;
            mask_ = 0;
            if (!waits)
                pendingEnd_ = static_cast<std::uint64_t>(std::max<std::int64_t>(end, 0));
        }
    } else {
        ++length_;
    }
}

// No click open: a click that waits for the other hydrophone goes on when
// that hydrophone switches on before the wait is over, and is handed over
// when the wait is over or the hydrophone it heard switches on again; a
// click held while its post-trigger frames pass is handed over then, or
// ends where a sound that begins before then begins; else a click opens
// when a channel is on. True when a click is open.
bool FirstLevelTrigger::OpenOrResumeSingle()
{
    const bool on = channelOn_[0] || channelOn_[1];
    if (pending_) {
        if (ctx_.processed < pendingEnd_) {
            // The mask holds the channels that switched on since the click closed.
            if (heard_ != 3 && (mask_ & ~heard_) != 0) {
                mask_ |= heard_;
                resumed_ = true;
                Resume();
                return true;
            }
            if (!on)
                return false;
            // A held click ends where the next sound begins.
            if (heard_ == 3)
                length_ = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(static_cast<std::int64_t>(ctx_.processed) - clickStart_, 1, length_));
        }
        HandOverPending();
    }
    if (quietUntilOff_ && !on)
        quietUntilOff_ = false;
    if (quietUntilOff_)
        mask_ = 0;
    if (!on || quietUntilOff_)
        return false;
    clickOpen_ = true;
    ClickBegin();
    length_ = std::max<std::int32_t>(ctx_.settings.trigger.preSamples, 0) + 1;
    pendingEnd_ = ctx_.processed + static_cast<std::uint64_t>(separation_) + static_cast<std::uint64_t>(endCount_);
    resumed_ = false;
    return true;
}

void FirstLevelTrigger::Resume()
{
    pending_ = false;
    clickOpen_ = true;
    const std::int64_t frames = static_cast<std::int64_t>(ctx_.processed) - clickStart_ + 1;
    length_ = static_cast<std::int32_t>(std::min<std::int64_t>(frames, Room()));
}

// Once a frame in mode 2: as mode 1 with the separation added on both
// sides. While the difference sounds above ON, each frame is put down to
// the hydrophone whose sound it carries. A click that holds only channel
// 1's sound when its channel goes off waits for channel 0's (see
// pending_), and the burst that comes meanwhile goes on with it. A
// hydrophone heard again after the end count of frames without it is the
// next click's: the click so far is posted and the next goes on from there.
HOT void FirstLevelTrigger::DifferenceBookkeeping()
{
    if (!clickOpen_ && !OpenOrResume())
        return;
    if (channelOn_[0] && previous_[0] > on_)
        HearSound();
    const std::int32_t post = std::max<std::int32_t>(ctx_.settings.trigger.postSamples, 0);
    const bool full = Room() <= length_;
    if (full) {
        // A click full as the sound it went on with sounds holds that sound
        // (the wait took its room): the rest of it opens no click, its
        // channel going off as it ends. Otherwise it was cut while it
        // sounded: clicks came closer than the difference can tell apart
        // (or a sound outlasted the maximum length).
        if (resumed_)
            quietUntilOff_ = true;
        else
            channelOn_[0] = 0;
    }
    if (full || !channelOn_[0]) {
        clickOpen_ = false;
        // Channel 1's frames lie the separation later, as far as the Max
        // Length leaves room.
        length_ = std::min(length_ + separation_, Room()) + post;
        if (full) {
            ClickEnd(true);
        } else if (ctx_.processed >= pendingEnd_) {
            ClickEnd(false);
        } else {
            // Waits for channel 0's sound; one that has it is held as long
            // and ends where a sound that begins meanwhile begins.
            pending_ = true;
        }
    } else {
        ++length_;
    }
}

// No click open: a waiting click is handed over at its end, or goes on
// when the channel is on again before (a click with both sounds ends
// there instead); else a click opens when the channel is on after the
// frames the last click holds. True when a click is open.
bool FirstLevelTrigger::OpenOrResume()
{
    const std::uint64_t now = ctx_.processed;
    std::int64_t floor = std::numeric_limits<std::int64_t>::min();
    if (pending_) {
        const bool early = now < pendingEnd_;
        if (early && !channelOn_[0])
            return false;
        if (early && (heard_ & 1) == 0) {
            pendingLength_ = length_;
            resumed_ = true;
            resumedUnheard_ = true;
            Resume();
            return true;
        }
        // A click with both sounds ends where one that begins early begins,
        // and that opens the next click, which keeps none of the last's sounds.
        if (early) {
            length_ = EndBefore(now, length_);
            floor = SoundsEnd();
        }
        HandOverPending();
        if (early)
            heldUntil_ = now;
    }
    if (quietUntilOff_ && !channelOn_[0])
        quietUntilOff_ = false;
    if (!channelOn_[0] || now < heldUntil_ || quietUntilOff_)
        return false;
    clickOpen_ = true;
    BeginAfter(floor);
    pendingEnd_ = now + 2 * static_cast<std::uint64_t>(separation_) + static_cast<std::uint64_t>(endCount_);
    resumed_ = false;
    heard_ = 0;
    loudest_[0] = loudest_[1] = 0.0;
    return true;
}

void FirstLevelTrigger::SingleFrame(const float* inputs, std::uint32_t i, bool preparing)
{
    const iirf::Stepper backgroundStep = background_->StepFor(power_ && mask_ != 0 ? 1 : 0);
    const iirf::Stepper signalStep = signal_->StepFor(0);
    for (int ch = 0; ch < 2; ++ch) {
        backgroundState_[ch] = backgroundStep(backgroundState_[ch], inputs[2 * std::size_t{i} + ch]);
        signalState_[ch] = signalStep(signalState_[ch], inputs[2 * std::size_t{i} + ch]);
    }
    level_ = std::max(backgroundState_[0], backgroundState_[1]);
    Thresholds(level_);
    LevelMessage(level_);
    for (int ch = 0; ch < 2; ++ch) {
        const float trigger = TriggerValue(signalState_[ch], backgroundState_[ch]);
        // Each value reaches its histogram one frame late.
        tally_[ch]->Count(previous_[ch]);
        previous_[ch] = trigger;
        if (preparing)
            continue;
        if (vetoActive_) {
            // Held while the value stays above the veto level.
            if (trigger > vetoLevel_) {
                vetoEnd_ = ctx_.processed + FramesOf(ctx_.settings.trigger.overloadVetoTime, ctx_.sampleRate);
            } else if (ctx_.processed > vetoEnd_) {
                vetoActive_ = false;
                PostDetectorStatus(ctx_.mainWindow, StatusVeto, 0);
            }
        } else {
            VetoOnset(trigger);
        }
        if (!vetoActive_)
            ChannelState(ch, trigger);
    }
    Bookkeeping();
    ++ctx_.processed;
}

void FirstLevelTrigger::DifferenceFrame(const float* inputs, std::uint32_t i, bool preparing)
{
    backgroundState_[0] = background_->StepFor(0)(backgroundState_[0], inputs[i]);
    signalState_[0] = signal_->StepFor(0)(signalState_[0], inputs[i]);
    level_ = backgroundState_[0];
    Thresholds(level_);
    LevelMessage(level_);
    // The trigger value, kept while a veto holds it; counted only when new.
    float& trigger = previous_[0];
    if (!vetoActive_) {
        trigger = TriggerValue(signalState_[0], backgroundState_[0]);
        tally_[0]->Count(trigger);
    }
    if (!preparing) {
        if (vetoActive_) {
            if (ctx_.processed > vetoEnd_) {
                vetoActive_ = false;
                PostDetectorStatus(ctx_.mainWindow, StatusVeto, 0);
            }
        } else {
            VetoOnset(trigger);
        }
        if (!vetoActive_)
            ChannelState(0, trigger);
    }
    DifferenceBookkeeping();
    ++ctx_.processed;
}

void FirstLevelTrigger::ClickBegin()
{
    // The waveform begins the pre-trigger frames before the trigger frame.
    clickStart_ = static_cast<std::int64_t>(ctx_.processed) - std::max<std::int32_t>(ctx_.settings.trigger.preSamples, 0);
    MeasureNoise();
}

void FirstLevelTrigger::NoiseReport()
{
    PostDetectorStatus(ctx_.mainWindow, StatusSectionLength, ctx_.SinceSectionStart());
    auto report = std::make_unique<HistogramReport>();
    report->count = histograms_;
    for (int ch = 0; ch < histograms_; ++ch)
        report->histo[ch] = histogram_[ch]->Copy();
    // On the power scale the thresholds are shown as the dB setting; with
    // fixed ones there the stored values are the user's (set or dragged in
    // dB) and the trigger has nothing newer to show.
    const std::uint16_t flags = ctx_.settings.threshold.flags;
    if (!power_) {
        report->thresholds = HistogramReport::OnOff{ThresholdField(on_), ThresholdField(Off())};
    } else if ((flags & 1) != 0) {
        const std::int16_t db = ThresholdField(ctx_.settings.threshold.onSd);
        report->thresholds = HistogramReport::OnOff{db, db};
    }
    if ((flags & 2) != 0)
        report->vetoLevel = vetoLevel_;
    report->thresholdEdits = thresholdEdits_;
    PostHistogramReport(ctx_.mainWindow, std::move(report));
    for (int ch = 0; ch < histograms_; ++ch)
        histogram_[ch]->Scale(0.5f);
    const DetectorStatusRecord copy = ctx_.status;
    ctx_.status.clicks = static_cast<std::int32_t>(records_.TakePosted());
    PostStatusRecord(ctx_.mainWindow, copy);
}
