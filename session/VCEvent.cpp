/*
 * Follows click trains by comparing each candidate click with the nearest end of a train. The
 * constructor starts a train from two clicks and links it into the shared list; TryAppend and
 * TryPrepend test a click and, on a match, pass it to Append or Prepend, which update the running
 * sums and label the click. Classify then judges the mean interval and the click count. The limits
 * come from the global identification parameters and are read at each test, so a change takes
 * effect at the next click.
 */
#include "session/VCEvent.h"

#include "session/AutoIdGeometry.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "platform/core/Clock.h"
#include "session/OfflineEvent.h"

#include <cmath>

namespace {

double SampleRate() { return g_InputWaveFormat.samplesPerSec; }

std::uint32_t StartOf(const OldClick& click) { return click.Header().StartSample; }

// Whole seconds of a sample from the section start; 0 without a sample rate.
std::uint32_t WholeSeconds(std::uint32_t sample)
{
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    // The division drops the fraction: at 48000 samples a second, sample 95999 is still second 1.
    return rate > 0 ? sample / rate : 0u;
}

// A ratio of two amplitudes or intervals that can be compared: finite and
// above 0. Zero or negative values, and 0/0, give no such ratio.
bool UsableRatio(double ratio) { return ratio > 0.0 && std::isfinite(ratio); }

bool AmplitudeMatches(float amplitude, float reference)
{
    const double largest = g_OfflineIdParams.amplitudeDifference;
    if (!(largest > 0.0))
        return true;   // the amplitude test is switched off
    const double ratio = static_cast<double>(amplitude) / reference;
    // Comparing logarithms makes the test the same in both directions: a limit of 2 accepts ratios
    // from 0.5 to 2.
    return UsableRatio(ratio) && std::fabs(std::log(ratio)) <= std::log(largest);
}

} // namespace

float TrainBearing(const OldClick& click) { return static_cast<float>(click.Header().Bearing()); }

float TrainAmplitude(const OldClick& click)
{
    const ClickHeader& header = click.Header();
    return static_cast<float>(int{header.Peak0} + int{header.Peak1});
}

float TrainInterval(std::uint32_t earlier, std::uint32_t later)
{
    // The subtraction is done in 32 bits before the division, so it holds across a wrap of the
    // sample count: from 4294967196 to 100 is 200 samples.
    return static_cast<float>((later - earlier) / SampleRate());
}

// Fills the record and the running sums as if both clicks had been added. The two clicks are not
// labelled here; that is left to the caller.
VCEvent::VCEvent(OldClick& e, OldClick& l, std::int16_t code)
{
    firstSample_ = StartOf(e);
    startSeconds = WholeSeconds(firstSample_);
    start = StoredSystemTime(GetCurrentTime(static_cast<int>(g_InputDeviceParams.deviceType), startSeconds));
    lastSample_ = StartOf(l);
    duration = TrainInterval(firstSample_, lastSample_);
    clickCount = 2;
    unused = -1.0f;
    trainType = 0;
    trainCode = code;
    const float firstBearingValue = TrainBearing(e);
    const float lastBearingValue = TrainBearing(l);
    const float mean = (firstBearingValue + lastBearingValue) * 0.5f;
    meanBearing = mean;
    const float interval = duration;
    meanInterval = interval;
    state = 1;
    createdTick = plat::tickCount();
    trainNumber = NextEventNumber();
    firstAmplitude_ = TrainAmplitude(e);
    lastAmplitude_ = TrainAmplitude(l);
    amplitudeSum_ = firstAmplitude_ + lastAmplitude_;
    // The sum holds four channel peaks, two for each click, so a quarter of it is the mean peak:
    // 300 and 700 give 250. AddClick keeps the same scale.
    meanAmplitude = amplitudeSum_ * 0.25f;
    nAmplitude_ = 2;
    // Two clicks have one interval between them, so this count stays one below the click count.
    nIci_ = 1;
    iciSum_ = interval;
    firstInterval = interval;
    lastInterval = interval;
    nBearing_ = 2;
    bearingSum_ = mean * 2.0f;
    firstBearing = firstBearingValue;
    lastBearing = lastBearingValue;
    changedTick = createdTick;
    prev_ = tail_;
    if (tail_)
        tail_->next_ = this;
    else
        head_ = this;
    tail_ = this;
}

// Closes the gap in the list, moving head_ or tail_ when the train stood at an end. A walk that
// deletes trains must take GetNext() before the delete.
VCEvent::~VCEvent()
{
    (prev_ ? prev_->next_ : head_) = next_;
    (next_ ? next_->prev_ : tail_) = prev_;
}

std::int32_t VCEvent::NextEventNumber()
{
    // The counter skips the numbers that a click or an event of the click
    // file has already, and those whose low 16 bits (what a click header
    // keeps) are 0: a train must never join the clicks of another event.
    const EventNumbersInUse used(EventKindFile);
    // 65536 steps meet each value of the low 16 bits once, so the search ends even when no number
    // is free.
    for (std::uint32_t tries = 0; tries < 65536; ++tries) {
        const std::int32_t number = ++counter_;
        // After 65535 the count reaches 65536, whose low bits are 0, so the next candidate is
        // 65537 with id 1.
        const std::uint32_t id = static_cast<std::uint32_t>(number) & 0xFFFF;
        if (id != 0 && !used.Has(id))
            return number;
    }
    return ++counter_;
}

void LabelWithTrain(OldClick& click, std::int32_t number, int code, bool written)
{
    // Read before the labelling, so that a mark the labelling sets can be taken off a new click
    // while one set earlier stays.
    const bool wasModified = click.IsModified(ModifiedSet1);
    const auto id = static_cast<std::uint16_t>(number & 0xFFFF);
    JoinClickFileEvent(click, id, code);
    // The header carries the train's number and code, whatever the event
    // list answers for the event.
    click.SetEventInfo(1, id, code);
    // A click not yet written is stored whole when it is.
    if (!written && !wasModified)
        click.SetModified(ModifiedSet1, false);
}

void VCEvent::DeleteAll()
{
    // The destructor moves head_ on to the next train, which is what ends this loop.
    while (head_)
        delete head_;
}

bool VCEvent::IciMatches(float ici, float reference)
{
    const AutoIdParams& p = g_AutoIdParams;
    if (p.logTimeScale != 0) {
        const double ratio = static_cast<double>(ici) / reference;
        const double binsPerOctave = MakeAutoIdGeometry(p).binsPerOctave;
        // On the logarithmic axis the interval may be off by one bin either way: with 4 bins to
        // the octave, ratios from about 0.84 to 1.19 pass.
        return UsableRatio(ratio) && std::fabs(std::log(ratio)) <= std::log(2.0) / binsPerOctave;
    }
    const float width = p.linearTimeBin;
    return std::fabs(static_cast<double>(ici) - reference) <= width;
}

bool VCEvent::Matches(OldClick& k, float ici, float bearing, float reference, float amplitude) const
{
    const float tolerance = g_OfflineIdParams.bearingDifference;
    return std::fabs(TrainBearing(k) - bearing) <= tolerance && IciMatches(ici, reference) &&
           AmplitudeMatches(TrainAmplitude(k), amplitude);
}

// The click must start after the train's last one; an older click would wrap to an interval of
// almost the full 32-bit range. The state is not looked at here, so an ended train has to be ruled
// out with IsEnded() first.
bool VCEvent::TryAppend(OldClick& k)
{
    const float ici = TrainInterval(lastSample_, StartOf(k));
    if (!Matches(k, ici, lastBearing, lastInterval, lastAmplitude_))
        return false;
    Append(k, ici);
    return true;
}

bool VCEvent::TryPrepend(OldClick& k)
{
    // The order is reversed against TryAppend: the click comes first, and the train's first values
    // are the reference.
    const float ici = TrainInterval(StartOf(k), firstSample_);
    if (!Matches(k, ici, firstBearing, firstInterval, firstAmplitude_))
        return false;
    Prepend(k, ici);
    return true;
}

void VCEvent::AddClick(float ici, float bearing, float amplitude)
{
    iciSum_ += ici;
    meanInterval = iciSum_ / static_cast<float>(++nIci_);
    bearingSum_ += bearing;
    meanBearing = bearingSum_ / static_cast<float>(++nBearing_);
    clickCount = clickCount + 1;
    amplitudeSum_ += amplitude;
    // Each amplitude is the sum of two channel peaks, so the mean over the clicks is halved to
    // give the mean peak.
    meanAmplitude = amplitudeSum_ / static_cast<float>(++nAmplitude_) * 0.5f;
}

void VCEvent::Append(OldClick& k, float ici)
{
    const float bearing = TrainBearing(k);
    lastBearing = bearing;
    lastAmplitude_ = TrainAmplitude(k);
    AddClick(ici, bearing, lastAmplitude_);
    // The duration runs from first to last click rather than being summed from intervals, so
    // rounding does not build up in it.
    duration = TrainInterval(firstSample_, StartOf(k));
    lastSample_ = StartOf(k);
    lastInterval = ici;
    LabelWithTrain(k, trainNumber, trainCode & 0xFF, false);
    // Only a click added at the end renews this tick; Prepend leaves it alone.
    changedTick = plat::tickCount();
}

void VCEvent::Prepend(OldClick& k, float ici)
{
    const float bearing = TrainBearing(k);
    firstBearing = bearing;
    firstAmplitude_ = TrainAmplitude(k);
    AddClick(ici, bearing, firstAmplitude_);
    // Moved before the two lines below, which both work from the new first sample.
    firstSample_ = StartOf(k);
    startSeconds = WholeSeconds(firstSample_);
    duration = TrainInterval(firstSample_, lastSample_);
    firstInterval = ici;
    // The click may be in the click file already: its header is rewritten.
    LabelWithTrain(k, trainNumber, trainCode, true);
}

bool VCEvent::Classify()
{
    // A train is classified once at most; its type stays even if later clicks move the mean
    // interval out of the range.
    if (state != 1)
        return false;
    const AutoIdParams& p = g_AutoIdParams;
    const float mean = meanInterval;
    const std::int32_t clicks = clickCount;
    const auto qualifies = [&](float minimum, float maximum, std::uint32_t fewest) {
        // The mean must lie strictly between the limits, while the fewest clicks already suffice.
        // The test for 0 comes before the cast, which would turn -1 into 4294967295.
        return minimum < mean && mean < maximum && clicks >= 0 && static_cast<std::uint32_t>(clicks) >= fewest;
    };
    // Tested first, so a train that meets both sets of limits becomes type 1.
    if (qualifies(p.spermMinIci, p.spermMaxIci, p.spermMinClicks))
        trainType = 1;
    else if (qualifies(p.otherMinIci, p.otherMaxIci, p.otherMinClicks))
        trainType = 2;
    else
        return false;
    state = 2;
    return true;
}
