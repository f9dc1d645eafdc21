#include "acquisition/ClickRecords.h"

#include "acquisition/DetectionMessages.h"
#include "model/OldClick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::min() / 4;
constexpr std::int64_t Ever = std::numeric_limits<std::int64_t>::max() / 4;
// A sound below this part of a louder one's power (23 dB) that follows it
// closer than the end count is what is left of the louder (its filtered
// tail, an echo).
constexpr double FaintestClick = 0.005;
// A sound below this part of the power of one that ended at most this many
// frames before it (20 dB) is a ripple of that one's tail.
constexpr double FaintBump = 0.01;
constexpr std::int64_t BumpGap = 2;
// ... and so is one below this part of its power (13 dB) no longer than
// this part of it.
constexpr double ShortBump = 0.05;
constexpr std::int64_t ShortBumpFrames = 4;
// A sound below this part of the power (10 dB) of one that begins at most
// BumpGap frames after it, and at most a ShortBumpFrames-th as long, is
// that one's rise.
constexpr double LeadingBump = 0.1;
// The noise is taken from at most this many frames at the start of those
// looked at (the stretch's pre-trigger frames and what lies before them).
constexpr std::int64_t NoiseFrames = 256;
// Frames above this many times the noise's power are loud (as loud as a
// sound's peak must be: noise alone hardly ever is); the sounds are looked
// for only this many frames either side of the loud ones.
constexpr double SoundLevel = 40.0;
constexpr std::int64_t LoudPad = 96;
// A click far from the last whose loud frames on each hydrophone make one
// run, no two apart by more than this many frames (the period of 5.5 kHz at
// 44.1 kHz: near the run's ends only every other half cycle may be loud),
// no longer than this, needs no closer look.
constexpr std::int64_t RunGap = 8;
constexpr std::int64_t ShortRun = 128;
// Frames looked at together for a loud one.
constexpr std::int64_t LoudBlock = 16;
// Frames the sounds' onsets on the two channels may lie apart beyond the
// separation: where each sound first stands above the noise depends a
// little on its loudness.
constexpr std::int64_t OnsetSlack = 4;
constexpr std::int64_t CoreSlack = 1;
// A record made for a click keeps this many frames of its own about its
// core, and a neighbour's core closer than that meets it.
constexpr std::int64_t ClearOf = 2;
// A sound whose core is this many times as long as its pair's, and this
// many frames longer, holds more than the click's own sound.
constexpr double LongerCore = 1.3;
constexpr std::int64_t LongerCoreBy = 8;

// A run of close clicks the trigger passed over is followed this many
// looks at most.
constexpr int MostPassedOverLooks = 64;

// A sound's core as found lies up to this many frames inside its
// envelope's own 10 dB points (the envelope is drawn through the peaks of
// its half cycles).
constexpr std::int64_t CoreWiden = 2;
// ... and so two cores found closer than this may meet: their sounds'
// envelopes run into each other within 10 dB of their peaks.
constexpr std::int64_t CloseCores = 5;

// The frames a record may begin or end at between a core that ends at
// `before` and one that begins at `after` (at least ClearOf apart): clear
// of both cores as far as they may reach, else half way between them.
struct Gap {
    std::int64_t first, last;
};
Gap Between(std::int64_t before, std::int64_t after)
{
    const std::int64_t low = before + CoreWiden + ClearOf, high = after - CoreWiden - ClearOf;
    if (low <= high)
        return {low, high};
    const std::int64_t middle = (before + after + 1) / 2;
    return {middle, middle};
}

// Frames looked at around a stretch beyond the separation and the pre- and
// post-trigger frames, so that the sounds that meet it are seen whole.
std::int64_t SoundMargin(std::int32_t maxLength) { return std::clamp<std::int64_t>(maxLength / 4, 64, 1024); }

} // namespace

void ClickRecords::Setup(int mode, std::int32_t separation)
{
    mode_ = mode;
    separation_ = separation;
    lastEnd_ = Never;
    close_ = false;
    noise_[0] = noise_[1] = 0.0;
    longUntil_ = Never;
    lastPair_[0] = lastPair_[1] = Never;
    shifted_ = false;
    consumed_[0] = consumed_[1] = Never;
    counted_[0].clear();
    counted_[1].clear();
    pairs_.clear();
    posted_ = 0;
    crowded_ = {};
}

std::int64_t ClickRecords::Reach() const { return separation_ + OnsetSlack; }

std::int64_t ClickRecords::Wait() const
{
    return 2 * std::int64_t{separation_} + std::max<std::int32_t>(ctx_.settings.trigger.endCount, 1);
}

std::int64_t ClickRecords::Margin() const
{
    const TriggerParams& t = ctx_.settings.trigger;
    return separation_ + std::max<std::int32_t>(t.preSamples, 0) + std::max<std::int32_t>(t.postSamples, 0) +
           SoundMargin(t.maxLength);
}

std::uint32_t ClickRecords::TakePosted()
{
    const std::uint32_t n = posted_;
    posted_ = 0;
    return n;
}

CrowdedClicks ClickRecords::TakeCrowded()
{
    const CrowdedClicks c = crowded_;
    crowded_ = {};
    return c;
}

ClickRecords::Found ClickRecords::Single(int ch, std::size_t i) const
{
    const Sound& s = sounds_[ch][i];
    Found f;
    f.first[ch] = f.last[ch] = static_cast<int>(i);
    f.from = s.onset;
    f.to = s.end;
    f.coreFrom = s.coreFrom;
    f.coreTo = s.coreTo;
    f.clicks = 1;
    return f;
}

void ClickRecords::Look(std::int64_t from, std::int64_t to)
{
    // Only frames the run has: none before its first, none the acquisition
    // has not written (they would read as silence).
    from = std::max<std::int64_t>(from, 0);
    to = std::max(from, std::min(to, static_cast<std::int64_t>(ctx_.available)));
    const auto count = static_cast<std::uint32_t>(std::max<std::int64_t>(to - from, 0));
    CopyFiltered(from, count, frames_);
    const std::int64_t endCount = std::max<std::int32_t>(ctx_.settings.trigger.endCount, 1);
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<Sound>& sounds = sounds_[ch];
        sounds.clear();
        // The noise of the frames before the stretch when they are mostly
        // noise; where sounds fill them, the noise last found (or this, the
        // louder, at the first look).
        const ChannelNoise noise = NoiseOf(frames_.data(), std::min<std::int64_t>(count, NoiseFrames), ch);
        if (noise.mostlyNoise || noise_[ch] <= 0.0)
            noise_[ch] = noise.power;
        const double level = std::min(noise_[ch], noise.power);
        // Only the frames about the loud ones are looked at closely: the
        // sounds lie there.
        const int loud = static_cast<int>(std::sqrt(SoundLevel * level));
        const auto isLoud = [&](std::int64_t i) {
            return std::abs(static_cast<int>(frames_[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(ch)])) >
                   loud;
        };
        std::int64_t low = 0, high = static_cast<std::int64_t>(count) - 1;
        while (low < count && !isLoud(low))
            ++low;
        if (low == count)
            continue;
        while (!isLoud(high))
            --high;
        const std::int64_t start = std::max<std::int64_t>(low - LoudPad, 0);
        const std::int64_t stop = std::min<std::int64_t>(high + 1 + LoudPad, count);
        for (const Sound& s : FindSounds(frames_.data() + 2 * start, stop - start, from + start, ch, level)) {
            // What is left of a sound, far fainter, is that sound's, and so
            // is a faint bump just after a sound.
            if (!sounds.empty() &&
                ((s.peak < FaintestClick * sounds.back().peak && s.onset < sounds.back().end + endCount) ||
                 (s.onset <= sounds.back().end + BumpGap &&
                  (s.peak < FaintBump * sounds.back().peak ||
                   (s.peak < ShortBump * sounds.back().peak &&
                    ShortBumpFrames * (s.end - s.onset) <= sounds.back().end - sounds.back().onset))))) {
                sounds.back().end = s.end;
                continue;
            }
            // ... and a short faint bump just before one.
            if (!sounds.empty() && sounds.back().end + BumpGap >= s.onset &&
                sounds.back().peak < LeadingBump * s.peak &&
                ShortBumpFrames * (sounds.back().end - sounds.back().onset) <= s.end - s.onset) {
                const std::int64_t onset = sounds.back().onset;
                sounds.back() = s;
                sounds.back().onset = onset;
                continue;
            }
            sounds.push_back(s);
        }
    }
    // Sounds that went with a posted record stand alone, so that no record
    // takes them again; the others pair up from there on, as the posted
    // ones did.
    found_.clear();
    std::size_t free[2] = {};
    for (int ch = 0; ch < 2; ++ch) {
        const std::vector<Sound>& sounds = sounds_[ch];
        while (free[ch] < sounds.size() && sounds[free[ch]].onset < consumed_[ch])
            found_.push_back(Single(ch, free[ch]++));
        free_[ch].assign(sounds.begin() + static_cast<std::ptrdiff_t>(free[ch]), sounds.end());
    }
    // A click whose sounds begin within the end count of the first sounds
    // of a run of clicks, on each hydrophone that heard both, is taken
    // with it.
    const std::size_t taken = found_.size();
    const auto within = [&](const Found& run, const Found& f) {
        bool shared = false;
        for (int ch = 0; ch < 2; ++ch) {
            if (run.first[ch] < 0 || f.first[ch] < 0)
                continue;
            shared = true;
            if (sounds_[ch][static_cast<std::size_t>(f.first[ch])].onset >=
                sounds_[ch][static_cast<std::size_t>(run.first[ch])].onset + endCount)
                return false;
        }
        return shared || f.from < run.from + endCount;
    };
    for (const SoundPair& p : PairSounds(free_[0], free_[1], Reach())) {
        Found f;
        f.from = f.coreFrom = Ever;
        f.to = f.coreTo = Never;
        f.clicks = 1;
        f.doubtful = p.doubtful;
        for (int ch = 0; ch < 2; ++ch)
            if (p.sound[ch] >= 0) {
                f.first[ch] = f.last[ch] = p.sound[ch] + static_cast<int>(free[ch]);
                const Sound& s = sounds_[ch][static_cast<std::size_t>(f.first[ch])];
                f.from = std::min(f.from, s.onset);
                f.to = std::max(f.to, s.end);
                f.coreFrom = std::min(f.coreFrom, s.coreFrom);
                f.coreTo = std::max(f.coreTo, s.coreTo);
            }
        if (found_.size() > taken && within(found_.back(), f)) {
            Found& last = found_.back();
            for (int ch = 0; ch < 2; ++ch)
                if (f.first[ch] >= 0) {
                    last.first[ch] = last.first[ch] < 0 ? f.first[ch] : std::min(last.first[ch], f.first[ch]);
                    last.last[ch] = std::max(last.last[ch], f.last[ch]);
                }
            last.to = std::max(last.to, f.to);
            last.coreFrom = std::min(last.coreFrom, f.coreFrom);
            last.coreTo = std::max(last.coreTo, f.coreTo);
            last.doubtful |= f.doubtful;
            ++last.clicks;
            continue;
        }
        found_.push_back(f);
    }
    // The first pair could as well swap sounds with the last pair posted.
    for (std::size_t k = taken; k < found_.size(); ++k) {
        Found& f = found_[k];
        if (f.first[0] < 0 || f.first[1] < 0)
            continue;
        const std::int64_t onset0 = sounds_[0][static_cast<std::size_t>(f.first[0])].onset;
        const std::int64_t onset1 = sounds_[1][static_cast<std::size_t>(f.first[1])].onset;
        const std::int64_t reach = Reach();
        if (lastPair_[0] != Never && std::llabs(lastPair_[1] - onset0) <= reach &&
            std::llabs(onset1 - lastPair_[0]) <= reach)
            f.doubtful = true;
        break;
    }
    // A sound that holds two clicks' leaves the other hydrophone a sound
    // too many: the pairs after it, up to a sound alone, may each be a
    // click off.
    bool shifted = shifted_;
    for (std::size_t k = taken; k < found_.size(); ++k) {
        Found& f = found_[k];
        if (f.Sounds(0) == 1 && f.Sounds(1) == 1) {
            f.doubtful |= shifted;
            shifted |= HoldsTwo(f);
        } else if (f.Sounds(0) == 0 || f.Sounds(1) == 0) {
            shifted = false;
        }
        f.shiftedAfter = shifted;
    }
}

bool ClickRecords::HoldsTwo(const Found& c) const
{
    // A click's two sounds are about as long; one much longer holds another
    // click's sound that ran into it.
    if (c.Sounds(0) != 1 || c.Sounds(1) != 1)
        return false;
    const Sound& a = sounds_[0][static_cast<std::size_t>(c.first[0])];
    const Sound& b = sounds_[1][static_cast<std::size_t>(c.first[1])];
    const std::int64_t narrow = std::min(a.coreTo - a.coreFrom, b.coreTo - b.coreFrom);
    const std::int64_t wide = std::max(a.coreTo - a.coreFrom, b.coreTo - b.coreFrom);
    return wide - narrow >= LongerCoreBy && static_cast<double>(wide) >= LongerCore * static_cast<double>(narrow);
}

bool ClickRecords::Heard(const Found& c) const
{
    // The difference hears channel 1's sound the separation later.
    for (int ch = 0; ch < 2; ++ch)
        if (c.first[ch] >= 0 && sounds_[ch][static_cast<std::size_t>(c.first[ch])].onset <
                                    static_cast<std::int64_t>(ctx_.processed) + (mode_ == 2 && ch == 1 ? separation_ : 0))
            return true;
    return false;
}

bool ClickRecords::Consumed(const Found& c) const
{
    for (int ch = 0; ch < 2; ++ch)
        if (c.first[ch] >= 0 && sounds_[ch][static_cast<std::size_t>(c.first[ch])].onset < consumed_[ch])
            return true;
    return false;
}

void ClickRecords::Consume(const Found& c)
{
    // Sounds before the click's that no click took, closer after the last
    // taken than the trigger waits, are passed over for good: their clicks
    // are counted.
    const std::int64_t wait = Wait();
    std::uint32_t skipped[2] = {};
    for (int ch = 0; ch < 2 && consumed_[0] != Never && consumed_[1] != Never; ++ch)
        for (int i = c.first[ch] - 1; i >= 0; --i) {
            const Sound& s = sounds_[ch][static_cast<std::size_t>(i)];
            if (s.onset < consumed_[ch])
                break;
            if (s.onset < consumed_[ch] + wait && !Counted(ch, s.onset)) {
                MarkCounted(ch, s.onset);
                ++skipped[ch];
                ++crowded_.sounds[ch];
            }
        }
    crowded_.missed += std::max(skipped[0], skipped[1]);
    for (int ch = 0; ch < 2; ++ch)
        if (c.last[ch] >= 0) {
            consumed_[ch] = std::max(consumed_[ch], sounds_[ch][static_cast<std::size_t>(c.last[ch])].end);
            crowded_.sounds[ch] += static_cast<std::uint32_t>(c.Sounds(ch));
        }
    if (c.last[0] >= 0 && c.last[1] >= 0) {
        for (int ch = 0; ch < 2; ++ch)
            lastPair_[ch] = sounds_[ch][static_cast<std::size_t>(c.last[ch])].onset;
        if (c.Sounds(0) == 1 && c.Sounds(1) == 1) {
            if (pairs_.size() >= MostCounted)
                pairs_.erase(pairs_.begin());
            pairs_.push_back({{lastPair_[0], lastPair_[1]}});
        }
    }
    shifted_ = c.shiftedAfter;
}

void ClickRecords::Count(const Found& c, bool meets)
{
    const std::uint32_t before = crowded_.merged + crowded_.interleaved;
    CountCrowded(c, meets);
    if (crowded_.merged + crowded_.interleaved != before)
        MarkCounted(c);
}

void ClickRecords::MarkCounted(const Found& c)
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = c.first[ch]; i >= 0 && i <= c.last[ch]; ++i)
            MarkCounted(ch, sounds_[ch][static_cast<std::size_t>(i)].onset);
}

void ClickRecords::MarkCounted(int ch, std::int64_t onset)
{
    if (Counted(ch, onset))
        return;
    ++crowded_.soundsCounted[ch];
    std::vector<std::int64_t>& counted = counted_[ch];
    if (counted.size() >= MostCounted)
        counted.erase(counted.begin());
    counted.push_back(onset);
}

bool ClickRecords::Counted(int ch, std::int64_t onset) const
{
    return std::find(counted_[ch].begin(), counted_[ch].end(), onset) != counted_[ch].end();
}

bool ClickRecords::Counted(const Found& c) const
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = c.first[ch]; i >= 0 && i <= c.last[ch]; ++i)
            if (Counted(ch, sounds_[ch][static_cast<std::size_t>(i)].onset))
                return true;
    return false;
}

std::uint32_t ClickRecords::CountTakenPartner(const Found& c, int ch)
{
    const std::int64_t reach = Reach();
    const std::vector<Sound>& others = sounds_[1 - ch];
    for (int i = c.first[ch]; i >= 0 && i <= c.last[ch]; ++i) {
        const std::int64_t onset = sounds_[ch][static_cast<std::size_t>(i)].onset;
        for (std::size_t k = 0; k < others.size(); ++k)
            if (!c.Holds(1 - ch, k) && std::llabs(others[k].onset - onset) <= reach &&
                !Counted(1 - ch, others[k].onset)) {
                MarkCounted(1 - ch, others[k].onset);
                return 1 + CountShiftedBefore(ch, others[k].onset);
            }
    }
    return 0;
}

std::uint32_t ClickRecords::CountShiftedBefore(int ch, std::int64_t other)
{
    // The pair that took `other`, and each pair before it whose sound on
    // `ch` could as well have gone with the sound the pair before took.
    const std::int64_t reach = Reach();
    auto it = std::find_if(pairs_.rbegin(), pairs_.rend(), [&](const PairOnsets& p) { return p.onset[1 - ch] == other; });
    std::uint32_t n = 0;
    for (; it != pairs_.rend() && std::next(it) != pairs_.rend(); ++it) {
        const PairOnsets& before = *std::next(it);
        if (std::llabs(it->onset[ch] - before.onset[1 - ch]) > reach)
            break;
        if (!Counted(0, before.onset[0]) && !Counted(1, before.onset[1])) {
            ++n;
            MarkCounted(0, before.onset[0]);
            MarkCounted(1, before.onset[1]);
        }
    }
    return n;
}

void ClickRecords::CountCrowded(const Found& c, bool meets)
{
    std::uint32_t& tally = mode_ == 1 ? crowded_.merged : crowded_.interleaved;
    // Only among clicks taken together: a single click's sound may be wide
    // for other reasons (a long tail).
    const int most = std::max(c.Sounds(0), c.Sounds(1));
    if (most > 1) {
        crowded_.merged += static_cast<std::uint32_t>(most);
        // A hydrophone with fewer sounds among them: the others' may have
        // gone with a neighbour that has a sound within reach.
        for (int ch = 0; ch < 2; ++ch)
            if (c.Sounds(ch) > c.Sounds(1 - ch))
                crowded_.merged += CountTakenPartner(c, ch);
        return;
    }
    // A sound that runs into a neighbour's with no quiet between them
    // overlaps it: which parts are whose, and so the delays, are not sure;
    // nor are they for a pair of sounds that may be two clicks'.
    meets |= c.doubtful;
    for (int ch = 0; ch < 2 && !meets; ++ch)
        for (int i = c.first[ch]; i >= 0 && i <= c.last[ch]; ++i) {
            const std::vector<Sound>& sounds = sounds_[ch];
            const auto at = static_cast<std::size_t>(i);
            meets |= (at > 0 && sounds[at - 1].end >= sounds[at].onset) ||
                     (at + 1 < sounds.size() && sounds[at + 1].onset <= sounds[at].end);
        }
    meets = meets || HoldsTwo(c);
    // Heard by one hydrophone while the other has a sound within reach:
    // that sound may be this click's as well as the click it went with,
    // which is counted too unless it was.
    for (int ch = 0; ch < 2; ++ch) {
        if (c.Sounds(ch) != 1 || c.Sounds(1 - ch) != 0)
            continue;
        const Sound& own = sounds_[ch][static_cast<std::size_t>(c.first[ch])];
        for (const Sound& other : sounds_[1 - ch])
            if (std::llabs(other.onset - own.onset) <= Reach()) {
                tally += Counted(1 - ch, other.onset) ? 1 : 2;
                MarkCounted(1 - ch, other.onset);
                tally += CountShiftedBefore(ch, other.onset);
                return;
            }
    }
    if (meets)
        ++tally;
}

void ClickRecords::Take(std::int64_t first, std::int32_t length, std::uint8_t mask, bool asClosed)
{
    if (asClosed) {
        lastEnd_ = std::max(lastEnd_, first + std::max<std::int32_t>(length, 0));
        close_ = false;
        Post(first, length, mask);
        return;
    }
    const TriggerParams& t = ctx_.settings.trigger;
    const std::int64_t pre = std::max<std::int32_t>(t.preSamples, 0);
    const std::int64_t post = std::max<std::int32_t>(t.postSamples, 0);
    const std::int64_t end = first + std::max<std::int32_t>(length, 0);
    const std::int64_t lastEnd = lastEnd_;
    const std::int64_t wait = Wait();
    const bool close = first < lastEnd + wait;
    if (!close) {
        PostPassedOver(lastEnd, first);
        shifted_ = false;
    }
    // On the channels separately, a stretch cut at the Max Length leaves
    // the trigger taken up with the sound after it too.
    close_ = close || (mode_ == 1 && length >= t.maxLength);
    lastEnd_ = std::max(lastEnd_, end);
    const std::int64_t margin = Margin();
    if (!close && PostAlone(first, length, mask, margin))
        return;
    Look(first - margin, end + margin);
    // Among close clicks on the channel difference, one the trigger passed
    // over (its images fell among the last click's) is posted before this;
    // on the channels separately it is counted.
    if (mode_ == 2 && close)
        for (const Found& c : found_)
            if (!Consumed(c) && c.coreTo <= first && c.from >= lastEnd - margin && Heard(c))
                PostFound(c);
    // So is a click heard by both that came after the last stretch and
    // that the trigger did not close one for.
    if (mode_ == 2 && !close && lastEnd != Never)
        for (const Found& c : found_)
            if (!Consumed(c) && c.Sounds(0) == 1 && c.Sounds(1) == 1 && c.coreTo <= first && c.from >= lastEnd &&
                Heard(c))
                PostFound(c);
    if (mode_ == 1 && close)
        CountPassedOver(lastEnd - margin, first);
    // A core found in noise lies a frame or so from where the sound's own
    // lies: a stretch that comes that close to a core meets it.
    std::vector<const Found*> meeting;
    for (const Found& c : found_)
        if (c.coreFrom < end + CoreSlack && c.coreTo > first - CoreSlack)
            meeting.push_back(&c);
    const bool alone = meeting.size() == 1 && !Consumed(*meeting[0]) && meeting[0]->coreFrom >= first &&
                       meeting[0]->coreTo <= end;
    // On the channel difference, a stretch that holds nothing but what is
    // left of clicks already posted, or that begins where one of their
    // sounds ends, holds no click of its own.
    if (mode_ == 2 && meeting.empty())
        for (const Found& c : found_)
            if (Consumed(c) && c.from < end + CoreSlack && c.to + ClearOf > first)
                return;
    // A sound longer than a record can hold is stored as the trigger cuts
    // it, a record after the other.
    const std::int64_t room = std::max<std::int64_t>(std::int64_t{t.maxLength} - pre - post, 1);
    const auto longer = [&](const Found* c) {
        return (c->clicks == 1 && c->coreTo - c->coreFrom > room) || (Consumed(*c) && c->from < longUntil_);
    };
    if (mode_ == 1 || alone || meeting.empty() || std::all_of(meeting.begin(), meeting.end(), longer)) {
        // Posted as the trigger closed it; what it holds of more than one
        // click, or of a sound that lasted longer, is counted once, and so
        // is a click alone whose stretch comes within a frame or two of
        // another's sound.
        bool touches = !alone;
        for (const Found& c : found_)
            touches |= alone && &c != meeting[0] && c.coreFrom < end + ClearOf && c.coreTo > first - ClearOf;
        for (const Found* c : meeting) {
            if (Consumed(*c)) {
                // On the channels separately, a click an earlier record
                // held that this one meets too is no longer stored alone.
                if (mode_ == 1 && !longer(c) && !Counted(*c)) {
                    ++crowded_.merged;
                    MarkCounted(*c);
                }
                continue;
            }
            if (longer(c)) {
                ++crowded_.longer;
                longUntil_ = std::max(longUntil_, c->to);
                MarkCounted(*c);
            } else {
                Count(*c, touches);
            }
            Consume(*c);
        }
        Post(first, length, mask);
        return;
    }
    // Only what the trigger has come to: what lies beyond is the next's.
    for (const Found* c : meeting)
        if (!Consumed(*c) && Heard(*c))
            PostFound(*c);
}

bool ClickRecords::PostAlone(std::int64_t first, std::int32_t length, std::uint8_t mask, std::int64_t margin)
{
    if (noise_[0] <= 0.0 || noise_[1] <= 0.0)
        return false;
    const std::int64_t end = first + std::max<std::int32_t>(length, 0);
    const std::int64_t from = first - margin, to = end + margin;
    if (from < 0 || to > static_cast<std::int64_t>(ctx_.available))
        return false;
    const auto count = static_cast<std::uint32_t>(to - from);
    CopyFiltered(from, count, frames_);
    // On each hydrophone, one short run of loud frames inside the stretch,
    // not yet posted, and none about it. The frames are mostly quiet: a
    // block of them is looked at frame by frame only when one is loud.
    int loud[2];
    for (int ch = 0; ch < 2; ++ch)
        loud[ch] = static_cast<int>(std::sqrt(SoundLevel * noise_[ch]));
    const int quiet = std::min(loud[0], loud[1]);
    std::int64_t onset[2] = {}, last[2] = {-1, -1};
    for (std::int64_t block = 0; block < count; block += LoudBlock) {
        const std::int64_t stop = std::min<std::int64_t>(block + LoudBlock, count);
        const std::int16_t* samples = frames_.data() + 2 * block;
        int peak = 0;
        for (std::int64_t k = 0; k < 2 * (stop - block); ++k)
            peak = std::max(peak, std::abs(static_cast<int>(samples[k])));
        if (peak <= quiet)
            continue;
        for (int ch = 0; ch < 2; ++ch)
            for (std::int64_t i = block; i < stop; ++i) {
                if (std::abs(static_cast<int>(frames_[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(ch)])) <=
                    loud[ch])
                    continue;
                if (last[ch] >= 0 && i - last[ch] > RunGap)
                    return false;
                if (last[ch] < 0)
                    onset[ch] = from + i;
                last[ch] = i;
            }
    }
    std::int64_t finish[2] = {};
    bool heard[2] = {};
    for (int ch = 0; ch < 2; ++ch) {
        if (last[ch] < 0)
            continue;
        heard[ch] = true;
        finish[ch] = from + last[ch] + 1;
        if (onset[ch] < first || finish[ch] > end || finish[ch] - onset[ch] > ShortRun || onset[ch] < consumed_[ch])
            return false;
    }
    const std::int64_t reach = Reach();
    if (heard[0] && heard[1]) {
        if (std::llabs(onset[1] - onset[0]) > reach)
            return false;
        // One that could swap sounds with the last pair gets the closer look.
        if (lastPair_[0] != Never && std::llabs(lastPair_[1] - onset[0]) <= reach &&
            std::llabs(onset[1] - lastPair_[0]) <= reach)
            return false;
        lastPair_[0] = onset[0];
        lastPair_[1] = onset[1];
    }
    for (int ch = 0; ch < 2; ++ch)
        if (heard[ch]) {
            consumed_[ch] = std::max(consumed_[ch], finish[ch]);
            ++crowded_.sounds[ch];
        }
    Post(first, length, mask);
    return true;
}

void ClickRecords::SectionEnded()
{
    PostPassedOver(lastEnd_, Ever);
    close_ = false;
}

void ClickRecords::PostPassedOver(std::int64_t end, std::int64_t next)
{
    if (!close_)
        return;
    close_ = false;
    const std::int64_t margin = Margin();
    const std::int64_t wait = Wait();
    if (mode_ == 1) {
        // The trigger stays taken up while sounds follow each other closer
        // than its wait: they are counted as far as they go.
        for (int look = 0; look < MostPassedOverLooks; ++look) {
            Look(end - margin, end + wait + margin);
            const std::int64_t counted = CountPassedOver(end - margin, std::min(end + wait, next));
            if (counted <= end)
                break;
            end = counted;
        }
        return;
    }
    Look(end - margin, end + wait + margin);
    for (const Found& c : found_)
        if (!Consumed(c) && c.from >= end - margin && c.from < end + wait && Heard(c))
            PostFound(c);
}

std::int64_t ClickRecords::CountPassedOver(std::int64_t since, std::int64_t before)
{
    std::int64_t last = Never;
    for (const Found& c : found_)
        if (!Consumed(c) && c.from >= since && c.coreTo <= before && Heard(c)) {
            crowded_.missed += static_cast<std::uint32_t>(std::max(c.Sounds(0), c.Sounds(1)));
            MarkCounted(c);
            Consume(c);
            last = std::max(last, c.to);
        }
    return last;
}

void ClickRecords::PostFound(const Found& c)
{
    const TriggerParams& t = ctx_.settings.trigger;
    const std::int64_t pre = std::max<std::int32_t>(t.preSamples, 0);
    const std::int64_t post = std::max<std::int32_t>(t.postSamples, 0);
    const std::int64_t maxLength = std::max<std::int32_t>(t.maxLength, 1);
    // Clear of the other clicks' sounds: after those whose cores end
    // before its core, before those whose cores begin after it (where
    // they are found or their cores may reach, the earlier), keeping its
    // own core and theirs whole as far as they may reach where there is
    // room; any other meets it.
    std::int64_t floor = Never, cap = Ever;
    bool meets = false;
    for (int ch = 0; ch < 2; ++ch)
        for (std::size_t i = 0; i < sounds_[ch].size(); ++i) {
            const Sound& s = sounds_[ch][i];
            if (c.Holds(ch, i))
                continue;
            if (s.coreTo + ClearOf <= c.coreFrom)
            {
                const Gap gap = Between(s.coreTo, c.coreFrom);
                floor = std::max(floor, std::min(std::max(s.end, gap.first), gap.last));
                meets |= s.coreTo + CloseCores > c.coreFrom;
            }
            else if (s.coreFrom >= c.coreTo + ClearOf)
            {
                const Gap gap = Between(c.coreTo, s.coreFrom);
                cap = std::min(cap, std::max(std::min(s.onset, gap.last), gap.first));
                meets |= c.coreTo + CloseCores > s.coreFrom;
            }
            else
                meets = true;
        }
    const std::int64_t start = std::max(c.from - pre, floor);
    std::int64_t stop = std::max(std::min(c.to + post, cap), c.coreTo);
    if (c.coreTo - start > maxLength && c.clicks == 1 && !meets)
        ++crowded_.longer;
    else
        Count(c, meets);
    stop = std::min(stop, start + maxLength);
    Consume(c);
    Post(start, static_cast<std::int32_t>(stop - start), 0);
}

void ClickRecords::CopyFiltered(std::int64_t first, std::uint32_t count, std::vector<std::int16_t>& into)
{
    const std::uint64_t end = static_cast<std::uint64_t>(std::max<std::int64_t>(first + count, 0));
    ctx_.filters.FilterUpTo(ctx_.ring, end, ctx_.available);
    into.resize(2 * std::size_t{count});
    ctx_.ring.Copy(first, count, ctx_.available, into.data());
}

void ClickRecords::Post(std::int64_t first, std::int32_t length, std::uint8_t mask)
{
    ++posted_;
    ++ctx_.clickNumber;
    const auto frames = static_cast<std::uint16_t>(std::clamp<std::int32_t>(length, 0, 65535));
    // The post-trigger frames may lie beyond the current frame.
    CopyFiltered(first, frames, copy_);
    // The header's start frame lies the pre-trigger frames after the
    // record's first frame, counted from the section's start.
    const std::int64_t start = first + std::max<std::int32_t>(ctx_.settings.trigger.preSamples, 0) -
                               static_cast<std::int64_t>(ctx_.sectionStart);
    click_.Set(copy_.data(), static_cast<std::uint32_t>(std::max<std::int64_t>(start, 0)));
    PostNewClick(ctx_.mainWindow, click_.MakeOldClick(copy_.data(), static_cast<std::uint32_t>(copy_.size()), frames,
                                                      mask, static_cast<std::int32_t>(ctx_.clickNumber)));
}
