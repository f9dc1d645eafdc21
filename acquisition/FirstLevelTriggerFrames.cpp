// The first-level trigger's frame loops. A run goes a chunk of frames at a
// time: first the smoothers' inputs of the whole chunk (the buffer read,
// the trigger's own filter, the square, the magnitude), then the frames in
// order; their trigger values are tallied for the histograms as they come
// and added to them at the run's end.
// While no channel is on, no click open, no veto on, no background
// message due and no waiting click (mode 2) due to be handed over, a frame
// can do nothing but move the smoothers and the thresholds on: such frames
// run in QuietFrames with the state in locals, and a frame that would do
// more (a value above ON or the veto level) is left to the frame
// functions, which do everything, through the members.
// Both compute each value with the same operations in the same order.
#include "acquisition/FirstLevelTrigger.h"

#include "acquisition/TriggerInputs.h"
#include "model/DigitalFilter.h"
#include "model/HistoTally.h"
#include "model/Smoother.h"

#include <algorithm>
#include <optional>

void FirstLevelTrigger::Run(std::uint32_t frames)
{
    if (mode_ == 0)
        return;
    if (!seeded_)
        SeedBackground(frames);
    if (mode_ == 1)
        RunFrames<2>(frames);
    else
        RunFrames<1>(frames);
}

void FirstLevelTrigger::SeedBackground(std::uint32_t frames)
{
    // Only frames the acquisition has written.
    frames = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(frames, ctx_.available > ctx_.processed ? ctx_.available - ctx_.processed : 0));
    if (frames == 0)
        return;
    // The trigger's own filter sees every frame once, in order, in the run
    // itself: the seeding pass works through a copy of it.
    std::optional<DigitalFilter> copy;
    if (const DigitalFilter* own = ctx_.filters.RawTriggerFilter())
        copy.emplace(*own);
    DigitalFilter* filter = copy ? &*copy : nullptr;
    const std::size_t width = mode_ == 1 ? 2 : 1;
    std::vector<float> inputs(width * frames);
    if (mode_ == 1)
        Inputs<2>(ctx_.processed, ctx_.readIndex, frames, filter, inputs.data());
    else
        Inputs<1>(ctx_.processed, ctx_.readIndex, frames, filter, inputs.data());
    background_->Seed(inputs.data(), frames);
    seeded_ = true;
}

template <int Width>
void FirstLevelTrigger::Inputs(std::uint64_t first, std::uint32_t index, std::uint32_t count, DigitalFilter* filter,
                               float* out) const
{
    const std::uint32_t ringFrames = ctx_.ring.Frames();
    // Channel 1 `delay` frames later (mode 2) is read once filtered; a frame
    // the acquisition has not written yet counts as 0.
    const std::uint64_t delay = Width == 1 ? static_cast<std::uint64_t>(separation_) : 0;
    std::uint64_t delayed = 0;   // the frames that have their later frame
    if constexpr (Width == 1) {
        if (first + delay < ctx_.available) {
            ctx_.filters.FilterUpTo(ctx_.ring, first + count + delay, ctx_.available);
            delayed = std::min<std::uint64_t>(count, ctx_.available - first - delay);
        }
    }
    std::uint32_t later = index + static_cast<std::uint32_t>(delay);
    if (later >= ringFrames)
        later -= ringFrames;
    for (std::uint32_t done = 0; done < count;) {
        // A stretch in which neither ring index wraps and the later frames
        // are all there or all missing.
        std::uint64_t run = std::min<std::uint64_t>(count - done, ringFrames - index);
        if constexpr (Width == 1)
            run = std::min<std::uint64_t>(run, done < delayed ? std::min<std::uint64_t>(delayed - done, ringFrames - later)
                                                              : count - done);
        float* x = out + std::size_t{done} * Width;
        const auto n = static_cast<std::uint32_t>(run);
        if constexpr (Width == 2)
            SamplesAsFloats(ctx_.ring.FrameAt(index), 2 * std::size_t{n}, x);
        else
            DifferencesAsFloats(ctx_.ring.FrameAt(index), done < delayed ? ctx_.ring.FrameAt(later) : nullptr, n, x);
        if (filter)
            for (std::uint32_t f = 0; f < n; ++f)
                filter->FilterFloats(x + std::size_t{f} * Width);
        iirf::Magnitudes(x, std::size_t{n} * Width, power_);
        done += n;
        index += n;
        if (index == ringFrames)
            index = 0;
        later += n;
        if (later >= ringFrames)
            later -= ringFrames;
    }
}

template <int Width>
std::uint32_t FirstLevelTrigger::QuietFrames(const float* inputs, std::uint32_t i, std::uint32_t count, bool preparing)
{
    if (vetoActive_ || clickOpen_ || channelOn_[0] || channelOn_[1] || mask_ != 0)
        return i;
    // No channel on: a sound whose rest was to open no click has ended.
    quietUntilOff_ = false;
    // Up to the frame whose background message is due, or at which a
    // waiting click is handed over.
    const std::uint64_t due = pending_ ? std::min(nextLevel_, pendingEnd_) : nextLevel_;
    if (ctx_.processed >= due)
        return i;
    const auto end = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, i + (due - ctx_.processed)));
    const std::uint32_t start = i;
    const iirf::Stepper backgroundStep = background_->StepFor(0);
    const iirf::Stepper signalStep = signal_->StepFor(0);
    const bool adaptiveOn = adaptiveOn_, vetoEachFrame = vetoEachFrame_;
    const bool watchOn = !preparing;
    const bool watchVeto = !preparing && ctx_.settings.trigger.overloadVetoOn != 0;
    float background[Width], signal[Width];
    std::copy_n(backgroundState_, Width, background);
    std::copy_n(signalState_, Width, signal);
    float on = on_, level = level_;
    std::uint16_t vetoLevel = vetoLevel_;
    float previous[Width];
    std::copy_n(previous_, Width, previous);
    HistoTally* tally[Width];
    for (int ch = 0; ch < Width; ++ch)
        tally[ch] = tally_[ch].get();
    for (; i < end; ++i) {
        float nextBackground[Width], nextSignal[Width], trigger[Width];
        for (int ch = 0; ch < Width; ++ch) {
            const float x = inputs[std::size_t{i} * Width + static_cast<std::size_t>(ch)];
            nextBackground[ch] = backgroundStep(background[ch], x);
            nextSignal[ch] = signalStep(signal[ch], x);
        }
        const float nextLevel = Width == 2 ? std::max(nextBackground[0], nextBackground[Width - 1]) : nextBackground[0];
        const float nextOn = adaptiveOn ? OnFor(nextLevel) : on;
        const std::uint16_t nextVeto = vetoEachFrame ? VetoFor(nextLevel) : vetoLevel;
        bool eventful = false;
        for (int ch = 0; ch < Width; ++ch) {
            trigger[ch] = TriggerValue(nextSignal[ch], nextBackground[ch]);
            eventful |= (watchOn & (trigger[ch] > nextOn)) | (watchVeto & (trigger[ch] > nextVeto));
        }
        if (eventful)
            break;
        for (int ch = 0; ch < Width; ++ch) {
            background[ch] = nextBackground[ch];
            signal[ch] = nextSignal[ch];
            // Mode 1 counts each value one frame late.
            tally[ch]->Count(Width == 2 ? previous[ch] : trigger[ch]);
            previous[ch] = trigger[ch];
        }
        level = nextLevel;
        on = nextOn;
        vetoLevel = nextVeto;
    }
    if (i == start)
        return i;
    std::copy_n(background, Width, backgroundState_);
    std::copy_n(signal, Width, signalState_);
    level_ = level;
    vetoLevel_ = vetoLevel;
    if (adaptiveOn) {
        on_ = on;
        offStale_ = true;
    }
    std::copy_n(previous, Width, previous_);
    ctx_.processed += i - start;
    return i;
}

template <int Width>
void FirstLevelTrigger::RunFrames(std::uint32_t frames)
{
    if (frames == 0)
        return;
    DigitalFilter* rawFilter = ctx_.filters.RawTriggerFilter();
    const bool preparing = ctx_.analysisState == AnalysisPreparing;
    BeginThresholds();
    for (int ch = 0; ch < Width; ++ch) {
        backgroundState_[ch] = background_->State(ch);
        signalState_[ch] = signal_->State(ch);
    }
    for (std::uint32_t done = 0; done < frames;) {
        const std::uint32_t count = std::min(ChunkFrames, frames - done);
        Inputs<Width>(ctx_.processed, ctx_.readIndex, count, rawFilter, inputs_.data());
        for (std::uint32_t i = 0; i < count;) {
            i = QuietFrames<Width>(inputs_.data(), i, count, preparing);
            if (i == count)
                break;
            if constexpr (Width == 2)
                SingleFrame(inputs_.data(), i, preparing);
            else
                DifferenceFrame(inputs_.data(), i, preparing);
            ++i;
        }
        ctx_.readIndex = static_cast<std::uint32_t>((ctx_.readIndex + std::uint64_t{count}) % ctx_.ring.Frames());
        done += count;
    }
    for (int ch = 0; ch < Width; ++ch) {
        background_->SetState(ch, backgroundState_[ch]);
        signal_->SetState(ch, signalState_[ch]);
        tally_[ch]->Finish();
    }
    EndThresholds(level_);
}
