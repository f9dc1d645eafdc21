#include "acquisition/ClickSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A sound's envelope rises above this many times the noise power (16 dB:
// a sample of Gaussian noise reaches it about once in three thousand
// million) ...
constexpr double Outstanding = 40.0;
// ... and its frames are those above this many times (10 dB).
constexpr double Above = 10.0;
// An envelope that dips below this part of both peaks around it (6 dB)
// holds two sounds.
constexpr double SoundDip = 0.25;
// A sound's core is where it stands within this part of its peak (10 dB).
constexpr double CoreLevel = 0.1;
// The least noise power a sample: a silent channel still has its last bit.
constexpr double LeastNoise = 1.0;
// The noise is taken from the quietest tenth of the stretches of this many
// frames: so that sounds in most of them do not raise it. The mean power
// of a tenth of the stretches of Gaussian noise lies below this part of
// the noise's.
constexpr std::int64_t NoiseStretch = 8;
constexpr double QuietStretch = 0.436;
// ... and the middle stretch of Gaussian noise lies within this many times
// the quietest tenth's.
constexpr double MostlyNoise = 4.0;
// Pairings beyond this many candidate pairs are made in order without
// weighing (a burst of sounds that dense is no train to follow).
constexpr std::size_t MostWeighedPairs = 1 << 20;

// Frames a sign change of the channel where it is louder than `level`:
// half the period of what sounds there (at least 1).
int HalfCycle(const std::int16_t* frames, std::int64_t count, int channel, double level)
{
    std::int64_t loud = 0, changes = 0;
    for (std::int64_t i = 1; i < count; ++i) {
        const int x = frames[2 * i + channel], before = frames[2 * (i - 1) + channel];
        if (std::abs(x) <= level && std::abs(before) <= level)
            continue;
        ++loud;
        changes += (x >= 0) != (before >= 0);
    }
    return changes == 0 ? 1 : static_cast<int>(std::max<std::int64_t>((loud + changes / 2) / changes, 1));
}

// The envelope of a channel: the square of the largest sample of each half
// cycle (between sign changes, but no longer than twice the half cycle of
// its loud sounds), drawn straight from one half cycle's largest to the
// next. It follows a sound of any pitch without rippling, and falls to the
// noise between sounds, even where no sign changes between them.
void Envelope(const std::int16_t* frames, std::int64_t count, int channel, double level, std::vector<double>& env)
{
    const std::int64_t longest = 2 * HalfCycle(frames, count, channel, level);
    env.assign(static_cast<std::size_t>(count), 0.0);
    std::int64_t lastAt = -1;
    double last = 0.0;
    const auto reach = [&](std::int64_t at, double value) {
        if (lastAt < 0) {
            std::fill(env.begin(), env.begin() + at + 1, value);
        } else {
            const double step = (value - last) / static_cast<double>(at - lastAt);
            double v = last;
            for (std::int64_t t = lastAt + 1; t < at; ++t)
                env[static_cast<std::size_t>(t)] = v += step;
            env[static_cast<std::size_t>(at)] = value;
        }
        lastAt = at;
        last = value;
    };
    std::int64_t peakAt = 0, begun = 0;
    double peak = -1.0;
    bool positive = frames[channel] >= 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const int x = frames[2 * i + channel];
        if (((x >= 0) != positive && x != 0) || i - begun >= longest) {
            reach(peakAt, peak);
            positive = x >= 0;
            peak = -1.0;
            begun = i;
        }
        const double square = static_cast<double>(x) * x;
        if (square > peak) {
            peak = square;
            peakAt = i;
        }
    }
    reach(peakAt, peak);
    for (std::int64_t t = lastAt + 1; t < count; ++t)
        env[static_cast<std::size_t>(t)] = last;
}

// Calls split(frame) at each dip of env[from, to) below `dip` of the peaks
// on both sides of it, in one pass.
template <typename Split>
void SplitAtDips(const std::vector<double>& env, std::int64_t from, std::int64_t to, double dip, Split split)
{
    double peak = env[static_cast<std::size_t>(from)], low = 0.0;
    std::int64_t lowAt = -1;
    for (std::int64_t t = from + 1; t < to; ++t) {
        const double v = env[static_cast<std::size_t>(t)];
        if (lowAt < 0) {
            if (v >= peak) {
                peak = v;
            } else {
                low = v;
                lowAt = t;
            }
        } else if (v < low) {
            low = v;
            lowAt = t;
        } else if (v * dip > low && peak * dip > low) {
            split(lowAt);
            peak = v;
            lowAt = -1;
        } else if (v >= peak) {
            peak = v;
            lowAt = -1;
        }
    }
}

} // namespace

ChannelNoise NoiseOf(const std::int16_t* frames, std::int64_t count, int channel)
{
    std::vector<double> powers;
    for (std::int64_t at = 0; at + NoiseStretch <= count; at += NoiseStretch) {
        double sum = 0.0;
        for (std::int64_t i = at; i < at + NoiseStretch; ++i) {
            const double x = frames[2 * i + channel];
            sum += x * x;
        }
        powers.push_back(sum / NoiseStretch);
    }
    if (powers.empty())
        return {LeastNoise, false};
    const auto low = powers.begin() + static_cast<std::ptrdiff_t>(powers.size() / 10);
    std::nth_element(powers.begin(), low, powers.end());
    const double quiet = *low;
    const auto middle = powers.begin() + static_cast<std::ptrdiff_t>(powers.size() / 2);
    std::nth_element(low, middle, powers.end());
    // Mostly noise: its middle stretch is no louder than noise's.
    return {std::max(quiet / QuietStretch, LeastNoise), *middle < MostlyNoise * std::max(quiet, LeastNoise)};
}

std::vector<Sound> FindSounds(const std::int16_t* frames, std::int64_t count, std::int64_t first, int channel,
                              double noise)
{
    std::vector<Sound> sounds;
    if (count <= 0)
        return sounds;
    noise = std::max(noise, LeastNoise);
    std::vector<double> env;
    Envelope(frames, count, channel, std::sqrt(Outstanding * noise), env);
    const double above = Above * noise, outstanding = Outstanding * noise;
    const auto addSound = [&](std::int64_t from, std::int64_t to) {
        Sound s;
        s.onset = first + from;
        s.end = first + to;
        for (std::int64_t t = from; t < to; ++t)
            if (env[static_cast<std::size_t>(t)] > s.peak) {
                s.peak = env[static_cast<std::size_t>(t)];
                s.peakFrame = first + t;
            }
        if (!(s.peak > outstanding))
            return;
        s.coreFrom = s.end;
        for (std::int64_t t = from; t < to; ++t)
            if (env[static_cast<std::size_t>(t)] >= CoreLevel * s.peak) {
                s.coreFrom = std::min(s.coreFrom, first + t);
                s.coreTo = first + t + 1;
            }
        sounds.push_back(s);
    };
    for (std::int64_t t = 0; t < count;) {
        if (!(env[static_cast<std::size_t>(t)] > above)) {
            ++t;
            continue;
        }
        std::int64_t end = t;
        while (end < count && env[static_cast<std::size_t>(end)] > above)
            ++end;
        std::int64_t from = t;
        SplitAtDips(env, t, end, SoundDip, [&](std::int64_t at) {
            addSound(from, at);
            from = at;
        });
        addSound(from, end);
        t = end;
    }
    return sounds;
}

std::vector<SoundPair> PairSounds(const std::vector<Sound>& channel0, const std::vector<Sound>& channel1,
                                  std::int64_t reach)
{
    const std::size_t n = channel0.size(), m = channel1.size();
    const std::vector<Sound>* channels[2] = {&channel0, &channel1};
    const auto within = [&](std::size_t i, std::size_t j) {
        return std::llabs(channel1[j].onset - channel0[i].onset) <= reach;
    };
    std::vector<SoundPair> clicks;
    const auto alone = [&](int ch, std::size_t i) {
        SoundPair p;
        p.sound[ch] = static_cast<int>(i);
        clicks.push_back(p);
    };
    if ((n + 1) * (m + 1) > MostWeighedPairs) {
        // In order: the earlier sound pairs with the other channel's next
        // when that lies within reach, else stands alone.
        std::size_t i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && within(i, j)) {
                SoundPair p;
                p.sound[0] = static_cast<int>(i++);
                p.sound[1] = static_cast<int>(j++);
                clicks.push_back(p);
            } else if (j >= m || (i < n && channel0[i].onset <= channel1[j].onset)) {
                alone(0, i++);
            } else {
                alone(1, j++);
            }
        }
        return clicks;
    }
    // best[i][j]: the most pairs of the sounds from i on channel 0 and from
    // j on channel 1.
    const std::size_t width = m + 1;
    std::vector<int> best((n + 1) * width, 0);
    const auto at = [&](std::size_t i, std::size_t j) -> int& { return best[i * width + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;) {
            int v = std::max(at(i + 1, j), at(i, j + 1));
            if (within(i, j))
                v = std::max(v, 1 + at(i + 1, j + 1));
            at(i, j) = v;
        }
    // Of the pairings with the most pairs, the one that pairs the earliest
    // sounds: a train's first sounds on the two channels are its first
    // click's, and each pairing goes on from where the last left off.
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i == n) {
            alone(1, j++);
        } else if (j == m) {
            alone(0, i++);
        } else if (within(i, j) && at(i, j) == 1 + at(i + 1, j + 1)) {
            SoundPair p;
            p.sound[0] = static_cast<int>(i);
            p.sound[1] = static_cast<int>(j);
            clicks.push_back(p);
            ++i;
            ++j;
        } else if (at(i, j) == at(i + 1, j) && (at(i, j) != at(i, j + 1) || channel0[i].onset <= channel1[j].onset)) {
            alone(0, i++);
        } else {
            alone(1, j++);
        }
    }
    // Two pairs whose sounds could as well pair the other way round (the
    // second click's sound on one hydrophone before the first's: the
    // clicks' delays differ by more than they lie apart) are in doubt.
    SoundPair* last = nullptr;
    for (SoundPair& p : clicks) {
        if (p.sound[0] < 0 || p.sound[1] < 0)
            continue;
        if (last && within(static_cast<std::size_t>(last->sound[0]), static_cast<std::size_t>(p.sound[1])) &&
            within(static_cast<std::size_t>(p.sound[0]), static_cast<std::size_t>(last->sound[1])))
            p.doubtful = last->doubtful = true;
        last = &p;
    }
    // In time order: a sound left alone may come before a pair found first.
    const auto earliest = [&](const SoundPair& p) {
        std::int64_t t = std::numeric_limits<std::int64_t>::max();
        for (int ch = 0; ch < 2; ++ch)
            if (p.sound[ch] >= 0)
                t = std::min(t, (*channels[ch])[static_cast<std::size_t>(p.sound[ch])].onset);
        return t;
    };
    std::stable_sort(clicks.begin(), clicks.end(),
                     [&](const SoundPair& a, const SoundPair& b) { return earliest(a) < earliest(b); });
    return clicks;
}
