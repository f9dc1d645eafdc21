// The first-level trigger's clicks, apart from the frame loop: which
// hydrophone a sounding frame of the difference carries, where a click ends
// when the next begins, a click that begins earlier to hold a faint sound
// that came first, the copy out of the buffer and the post.
#include "acquisition/FirstLevelTrigger.h"

#include "acquisition/DetectionMessages.h"
#include "model/OldClick.h"

#include <algorithm>

namespace {

// The samples of channel `channel` of frames [first, first + count) in
// `frames` (two a frame, from `count` frames copied out of the ring).
double SumOfSquares(const std::int16_t* frames, std::int64_t count, int channel)
{
    double sum = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = frames[2 * i + channel];
        sum += x * x;
    }
    return sum;
}

// The largest mean square of a channel over `width` frames in a row.
double LoudestOf(const std::int16_t* frames, std::int64_t count, int channel, std::int64_t width)
{
    double loudest = 0.0, sum = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = frames[2 * i + channel];
        sum += x * x;
        if (i >= width) {
            const double y = frames[2 * (i - width) + channel];
            sum -= y * y;
        }
        loudest = std::max(loudest, sum);
    }
    return loudest / static_cast<double>(width);
}

} // namespace

int FirstLevelTrigger::SampleAt(std::int64_t frame, int channel) const
{
    if (frame < 0 || static_cast<std::uint64_t>(frame) >= ctx_.available)
        return 0;
    return ctx_.ring.FrameAt(ctx_.ring.IndexOf(static_cast<std::uint64_t>(frame)))[channel];
}

const std::int16_t* FirstLevelTrigger::CopyFrames(std::int64_t first, std::int64_t count)
{
    scratch_.resize(2 * static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    ctx_.ring.Copy(first, static_cast<std::uint32_t>(std::max<std::int64_t>(count, 0)), ctx_.available,
                   scratch_.data());
    return scratch_.data();
}

void FirstLevelTrigger::HearSound()
{
    // The last few frames, channel 1's the separation later: moved on by a
    // frame from the last call's when that was the frame before (the sums
    // of integer squares stay exact).
    const auto now = static_cast<std::int64_t>(ctx_.processed);
    double (&energy)[2] = soundEnergy_;
    if (now == soundFrame_ + 1) {
        for (int ch = 0; ch < 2; ++ch) {
            const std::int64_t at = now + (ch == 1 ? separation_ : 0);
            const double in = SampleAt(at, ch), out = SampleAt(at - SoundFrames, ch);
            energy[ch] += in * in - out * out;
        }
    } else {
        const std::int64_t first = now - SoundFrames + 1;
        energy[0] = SumOfSquares(CopyFrames(first, SoundFrames), SoundFrames, 0);
        energy[1] = SumOfSquares(CopyFrames(first + separation_, SoundFrames), SoundFrames, 1);
    }
    soundFrame_ = now;
    const int channel = energy[0] >= energy[1] ? 0 : 1;
    // Only a sound: the difference may stay above ON for a while after it
    // (a slow signal level), with nothing but noise on either channel.
    if (!(energy[channel] > SoundFrames * SoundPower * noise_[channel]))
        return;
    const auto bit = static_cast<std::uint8_t>(1u << channel);
    const bool again =
        (heard_ & bit) != 0 && ctx_.processed - lastHeard_[channel] >= static_cast<std::uint64_t>(endCount_);
    // A sound that begins the next click must stand out further: noise
    // alone never splits a click, nor does what is left of the click's own
    // sound (its filtered tail, an echo) far below it.
    if (again && !(energy[channel] > SoundFrames * NextSoundPower * noise_[channel] &&
                   energy[channel] > loudest_[channel] / NextSoundDrop))
        return;
    if (again) {
        SplitAt(channel);
    } else {
        heard_ |= bit;
        resumedUnheard_ = false;
    }
    loudest_[channel] = std::max(loudest_[channel], energy[channel]);
    lastHeard_[channel] = ctx_.processed;
}

std::int64_t FirstLevelTrigger::SoundsEnd() const
{
    // Channel 1's sound lies the separation later than the difference shows it.
    std::int64_t end = 0;
    if ((heard_ & 1) != 0)
        end = static_cast<std::int64_t>(lastHeard_[0]) + 1;
    if ((heard_ & 2) != 0)
        end = std::max<std::int64_t>(end, static_cast<std::int64_t>(lastHeard_[1]) + 1 + separation_);
    return end;
}

std::int32_t FirstLevelTrigger::EndBefore(std::uint64_t next, std::int32_t most) const
{
    // The post-trigger frames after the last sound heard.
    std::int64_t end = SoundsEnd() + std::max<std::int32_t>(ctx_.settings.trigger.postSamples, 0);
    // The next click's sound begins on channel 0 at `next` at the earliest,
    // on channel 1 the separation later.
    const auto from = static_cast<std::int64_t>(next);
    end = std::clamp<std::int64_t>(end, from, from + separation_);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(end - clickStart_, 1, most));
}

void FirstLevelTrigger::SplitAt(int channel)
{
    // A click that waited ends where it closed. One whose channel 0 sound
    // has not come is tangled with the next: their sounds interleave.
    length_ = resumedUnheard_ ? pendingLength_ : EndBefore(ctx_.processed, ctx_.settings.trigger.maxLength);
    const std::int64_t floor = SoundsEnd();
    PostClick(0, heard_);
    heldUntil_ = ctx_.processed;
    BeginAfter(floor);
    heard_ = static_cast<std::uint8_t>(1u << channel);
    loudest_[0] = loudest_[1] = 0.0;
    resumed_ = resumedUnheard_ = false;
    pendingEnd_ = ctx_.processed + 2 * static_cast<std::uint64_t>(separation_) + static_cast<std::uint64_t>(endCount_);
}

void FirstLevelTrigger::BeginAfter(std::int64_t floor)
{
    ClickBegin();
    clickStart_ = std::max(clickStart_, floor);
    length_ = static_cast<std::int32_t>(static_cast<std::int64_t>(ctx_.processed) - clickStart_ + 1);
}

void FirstLevelTrigger::TakeEarlierSound(int channel)
{
    // The other sound begins at most the separation before the trigger
    // frame; the click then keeps the pre-trigger frames before that too.
    const std::int32_t pre = std::max<std::int32_t>(ctx_.settings.trigger.preSamples, 0);
    const std::int64_t earlier = clickStart_ - separation_;
    const std::int64_t stretch = separation_ - pre;
    const double before = LoudestOf(CopyFrames(clickStart_ + pre - separation_, stretch), stretch, channel, SoundFrames);
    const double within = LoudestOf(CopyFrames(clickStart_, length_), length_, channel, SoundFrames);
    // Louder than the click's own frames on that channel, and a sound.
    if (!(before > within && before > SoundPower * noise_[channel]))
        return;
    clickStart_ = earlier;
    const std::int32_t maxLength = ctx_.settings.trigger.maxLength;
    length_ = std::max(length_, std::min(length_ + separation_, maxLength));
}

void FirstLevelTrigger::MeasureNoise()
{
    // The pre-trigger frames (two stretches of a few at least) before each
    // channel's sound, channel 1's the separation later in mode 2, as the
    // difference takes it: the median power of their stretches, so that the
    // end of an earlier click among them does not count.
    const std::int64_t stretches = std::max<std::int64_t>(ctx_.settings.trigger.preSamples / SoundFrames, 2);
    const std::int64_t frames = stretches * SoundFrames;
    const auto now = static_cast<std::int64_t>(ctx_.processed);
    std::vector<double>& powers = powers_;
    powers.resize(static_cast<std::size_t>(stretches));
    for (int ch = 0; ch < 2; ++ch) {
        const std::int64_t end = now + (mode_ == 2 && ch == 1 ? separation_ : 0);
        const std::int16_t* samples = CopyFrames(end - frames, frames);
        for (std::int64_t i = 0; i < stretches; ++i)
            powers[static_cast<std::size_t>(i)] =
                SumOfSquares(samples + 2 * i * SoundFrames, SoundFrames, ch) / static_cast<double>(SoundFrames);
        const auto middle = powers.begin() + stretches / 2;
        std::nth_element(powers.begin(), middle, powers.end());
        noise_[ch] = *middle;
    }
}

void FirstLevelTrigger::ClickEnd(bool full)
{
    PostClick(mask_, full ? 3 : mode_ == 1 ? mask_ : heard_);
    // A click full as it holds the other hydrophone's sound: the rest of
    // that opens no click before it has ended (the channels are left to go off).
    if (quietUntilOff_)
        ClearClick();
    else
        TriggerReset();
}

void FirstLevelTrigger::HandOverPending(bool asClosed)
{
    PostClick(mode_ == 1 ? heard_ : 0, heard_, asClosed);
    pending_ = false;
    heard_ = 0;
    length_ = 0;
}

void FirstLevelTrigger::PostClick(std::uint8_t mask, std::uint8_t heard, bool asClosed)
{
    // Heard by one hydrophone: the other's sound may lie before the
    // pre-trigger frames (in mode 2 only channel 1's can).
    if (separation_ > std::max<std::int32_t>(ctx_.settings.trigger.preSamples, 0)) {
        if (mode_ == 1 && (heard == 1 || heard == 2))
            TakeEarlierSound(heard == 1 ? 1 : 0);
        else if (mode_ == 2 && heard == 1)
            TakeEarlierSound(1);
    }
    const std::int32_t length = std::clamp<std::int32_t>(length_, 0, 65535);
    heldUntil_ = static_cast<std::uint64_t>(std::max<std::int64_t>(clickStart_ + length, 0));
    records_.Take(clickStart_, length, mask, asClosed);
}

void FirstLevelTrigger::ReportCrowdedClicks()
{
    const CrowdedClicks crowded = records_.TakeCrowded();
    if (crowded.Total() == 0)
        return;
    PostDetectorStatus(ctx_.mainWindow, StatusCrowdedClicks, CrowdedClicksParam(crowded.Total(), crowded.Reasons()));
}
