// Synthetic recordings from a pair of towed hydrophones, one for each kind of
// animal the program listens for, for tests that should see what a survey
// brings rather than pulses tuned to one trigger:
//   sperm whale  44.1 kHz  broadband clicks around 12 kHz, 0.3 ms long,
//                          every 0.4 to 0.9 s
//   dolphin      192 kHz   short broadband clicks around 60 kHz, 70 us long,
//                          every 20 to 80 ms
//   porpoise     500 kHz   narrow-band clicks near 130 kHz, 180 us long,
//                          every 30 to 80 ms
// Each click reaches hydrophone 1 `delay` frames after hydrophone 0 (before
// it when negative); the delays are spread evenly over the array's whole
// range, from minus to plus the hydrophone separation in frames, in a
// shuffled order. Each hydrophone hears a click at its own level (peaks of
// 1500 to 12000, log-spread), over white noise (sd 60) and a low hum of
// ship noise that the filters take out. The same plan gives the same
// samples. Any thread.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace species {

enum class Species { SpermWhale, Dolphin, Porpoise };

struct Traits {
    const char* name;
    std::uint32_t rate;         // frames per second of its recordings
    double centreHz;            // centre frequency of its clicks
    double envelopeMs;          // standard deviation of the clicks' Gaussian envelope
    double minInterval, maxInterval;   // seconds between clicks
};

inline const Traits& TraitsOf(Species s)
{
    static const Traits table[] = {
        {"SpermWhale", 44100, 12000.0, 0.05, 0.4, 0.9},
        {"Dolphin", 192000, 60000.0, 0.012, 0.02, 0.08},
        {"Porpoise", 500000, 130000.0, 0.03, 0.03, 0.08},
    };
    return table[static_cast<int>(s)];
}

struct Click {
    std::uint32_t frame;   // where the click begins on hydrophone 0
    std::int32_t delay;    // hydrophone 1 begins at frame + delay
};

struct Plan {
    std::uint32_t clicks = 20;
    double separationMs = 2.0;   // the largest inter-channel delay the array gives
    unsigned seed = 1;
};

struct Recording {
    Species species;
    std::uint32_t rate = 0;
    std::int32_t range = 0;             // the array's largest delay in frames
    std::uint32_t clickFrames = 0;      // frames one click lasts
    double sigma = 0.0;                 // the standard deviation of a click's envelope, in frames
    std::vector<Click> clicks;          // in time order
    std::vector<std::int16_t> samples;  // frames of two samples, hydrophone 0 first
    std::uint32_t Frames() const { return static_cast<std::uint32_t>(samples.size() / 2); }
    // The frame of the click's peak on hydrophone ch.
    std::uint32_t PeakOf(const Click& c, int ch) const
    {
        return c.frame + static_cast<std::uint32_t>(ch == 1 ? c.delay : 0) + clickFrames / 2;
    }
};

// The frames of a delay in ms at the rate, truncated toward zero (as the
// program takes the hydrophone separation).
inline std::int32_t DelayFrames(double ms, std::uint32_t rate)
{
    return static_cast<std::int32_t>(std::trunc(ms * 0.001 * rate));
}

// A recording laid out by the caller: the clicks' onsets and delays, the
// rate (and click frequency) where the species' own do not fit, how loud
// each hydrophone hears the clicks.
struct Layout {
    std::vector<Click> clicks;       // in time order
    std::uint32_t frames = 0;        // 0: up to the last click and a quiet tail
    std::uint32_t rate = 0;          // 0: the species' own
    double centreHz = 0.0;           // 0: the species' own
    double envelopeMs = 0.0;         // the envelope's standard deviation; 0: the species' own
    double separationMs = 2.0;       // the array's largest delay
    double hydrophoneLevel[2] = {1.0, 1.0};   // a factor on each hydrophone's level
    double peak = 0.0;               // every click's peak before those factors; 0: spread from 1500 to 12000
    unsigned seed = 1;
};

// `perDelay` clicks of each delay (frames) in turn, `interval` frames
// apart, the delays' runs `gap` frames apart, the first at frame `first`.
inline std::vector<Click> Runs(const std::vector<std::int32_t>& delays, std::uint32_t perDelay, std::uint32_t interval,
                               std::uint32_t gap, std::uint32_t first)
{
    std::vector<Click> clicks;
    std::uint32_t at = first;
    for (const std::int32_t delay : delays) {
        for (std::uint32_t i = 0; i < perDelay; ++i, at += interval)
            clicks.push_back({at, delay});
        at += gap;
    }
    return clicks;
}

namespace detail {

// The samples of the recording's clicks over noise and hum, from `random`.
inline void Synthesize(Recording& r, double centreHz, double sigma, std::uint32_t half, std::uint32_t frames,
                       const double (&hydrophoneLevel)[2], double fixedPeak, std::mt19937& random)
{
    std::normal_distribution<double> noise(0.0, 60.0);
    std::vector<double> signal(2 * std::size_t{frames});
    // Hz and amplitude; rising from 0 at the first frame (the filters start from rest).
    const double hum[2][2] = {{50.0, 400.0}, {150.0, 150.0}};
    for (std::uint32_t n = 0; n < frames; ++n)
        for (int ch = 0; ch < 2; ++ch) {
            double v = noise(random);
            for (const auto& h : hum)
                v += h[1] * std::sin(2.0 * M_PI * h[0] * n / r.rate);
            signal[2 * std::size_t{n} + static_cast<std::size_t>(ch)] = v;
        }
    std::uniform_real_distribution<double> level(std::log(1500.0), std::log(12000.0));
    std::uniform_real_distribution<double> hydrophone(0.75, 1.0);
    const double w = 2.0 * M_PI * centreHz / r.rate;
    for (const Click& c : r.clicks) {
        const double spread = std::exp(level(random));
        const double peak = fixedPeak > 0.0 ? fixedPeak : spread;
        for (int ch = 0; ch < 2; ++ch) {
            const double amplitude = peak * hydrophone(random) * hydrophoneLevel[ch];
            const std::int64_t onset = std::int64_t{c.frame} + (ch == 1 ? c.delay : 0);
            for (std::uint32_t k = 0; k < r.clickFrames; ++k) {
                const std::int64_t n = onset + k;
                if (n < 0 || n >= frames)
                    continue;
                const double x = static_cast<double>(k) - half;
                signal[2 * static_cast<std::size_t>(n) + static_cast<std::size_t>(ch)] +=
                    amplitude * std::exp(-0.5 * x * x / (sigma * sigma)) * std::cos(w * x);
            }
        }
    }
    r.samples.resize(signal.size());
    std::transform(signal.begin(), signal.end(), r.samples.begin(), [](double v) {
        return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    });
}

// The recording's rate, range and click length for the species at `rate`.
inline Recording Frame(Species s, std::uint32_t rate, double separationMs, double& sigma, std::uint32_t& half,
                       double envelopeMs = 0.0)
{
    const Traits& t = TraitsOf(s);
    Recording r;
    r.species = s;
    r.rate = rate;
    r.range = DelayFrames(separationMs, rate);
    sigma = (envelopeMs > 0.0 ? envelopeMs : t.envelopeMs) * 0.001 * rate;   // in frames
    r.sigma = sigma;
    half = static_cast<std::uint32_t>(std::ceil(3.0 * sigma));
    r.clickFrames = 2 * half + 1;
    return r;
}

} // namespace detail

inline Recording Make(Species s, const Plan& plan)
{
    const Traits& t = TraitsOf(s);
    std::mt19937 random(plan.seed);
    double sigma = 0.0;
    std::uint32_t half = 0;
    Recording r = detail::Frame(s, t.rate, plan.separationMs, sigma, half);

    // Delays evenly over the range, each in the middle of its share of it
    // (so none lies exactly at either end, where a click comes along the
    // array's axis), shuffled.
    std::vector<std::int32_t> delays(plan.clicks, 0);
    for (std::uint32_t i = 0; i < plan.clicks; ++i)
        delays[i] = static_cast<std::int32_t>(std::lround(r.range * (2.0 * (i + 0.5) / plan.clicks - 1.0)));
    std::shuffle(delays.begin(), delays.end(), random);

    // Onsets: a quiet lead-in (the detector starts its background on its
    // first tenth of a second), then the species' intervals, and a quiet tail.
    std::uniform_real_distribution<double> interval(t.minInterval, t.maxInterval);
    double at = 0.15 + static_cast<double>(r.range) / t.rate;
    for (std::uint32_t i = 0; i < plan.clicks; ++i) {
        if (i > 0)
            at += interval(random);
        r.clicks.push_back({static_cast<std::uint32_t>(at * t.rate), delays[i]});
    }
    const double end = at + 0.1 + static_cast<double>(r.range + r.clickFrames) / t.rate;
    const double levels[2] = {1.0, 1.0};
    detail::Synthesize(r, t.centreHz, sigma, half, static_cast<std::uint32_t>(end * t.rate), levels, 0.0, random);
    return r;
}

// The clicks where the layout puts them. Leave the first tenth of a second
// quiet: the detector starts its background on it.
inline Recording Make(Species s, const Layout& layout)
{
    const Traits& t = TraitsOf(s);
    std::mt19937 random(layout.seed);
    double sigma = 0.0;
    std::uint32_t half = 0;
    Recording r =
        detail::Frame(s, layout.rate ? layout.rate : t.rate, layout.separationMs, sigma, half, layout.envelopeMs);
    r.clicks = layout.clicks;
    std::uint32_t frames = layout.frames;
    if (frames == 0 && !r.clicks.empty()) {
        std::int64_t last = 0;
        for (const Click& c : r.clicks)
            last = std::max(last, std::int64_t{c.frame} + std::max(c.delay, 0));
        frames = static_cast<std::uint32_t>(last + r.clickFrames + r.rate / 10);
    }
    detail::Synthesize(r, layout.centreHz > 0.0 ? layout.centreHz : t.centreHz, sigma, half, frames,
                       layout.hydrophoneLevel, layout.peak, random);
    return r;
}

// A click as the program stored it: its waveform's frames and its delay.
struct StoredClick {
    std::int64_t first = 0;      // frame of its first sample
    std::uint32_t frames = 0;
    int delay = 0;               // hydrophone 1 after hydrophone 0, in frames
};

// How a recording's clicks were stored. Each stored click is taken to be
// the record of one click: the first whose peaks on both hydrophones its
// frames hold, else the first of which it holds one; each click should have
// exactly one record, with its delay within a frame, and every stored click
// should hold a click.
struct Tally {
    std::size_t stored = 0;      // stored clicks looked at
    std::size_t once = 0;        // clicks with exactly one record
    std::size_t more = 0;        // with more than one
    std::size_t missed = 0;      // with none
    std::size_t wrongDelay = 0;  // with a record, but none with its delay
    std::size_t wrongSign = 0;   // records that give their click's delay the wrong sign
    int delayError = 0;          // the largest error of a record's delay, in frames
    std::size_t strays = 0;      // stored clicks that hold no click
    std::string faults;          // a line for each click not stored once with its delay
};

// The clicks that begin in frames [from, to) and the stored clicks whose
// frames meet that stretch.
inline Tally CountBetween(const Recording& r, const std::vector<StoredClick>& all, std::int64_t from, std::int64_t to)
{
    Tally tally;
    std::vector<const Click*> clicks;
    for (const Click& c : r.clicks)
        if (c.frame >= from && c.frame < to)
            clicks.push_back(&c);
    std::vector<std::vector<const StoredClick*>> records(clicks.size());
    for (const StoredClick& s : all) {
        if (s.first >= to || s.first + s.frames <= from)
            continue;
        ++tally.stored;
        const auto holds = [&](const Click& c, int ch) {
            return r.PeakOf(c, ch) >= s.first && r.PeakOf(c, ch) < s.first + s.frames;
        };
        std::size_t owner = clicks.size();
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            if (holds(*clicks[i], 0) && holds(*clicks[i], 1)) {
                owner = i;
                break;
            }
            if (owner == clicks.size() && (holds(*clicks[i], 0) || holds(*clicks[i], 1)))
                owner = i;
        }
        if (owner == clicks.size()) {
            ++tally.strays;
            tally.faults += "stored click of " + std::to_string(s.frames) + " frames from frame " +
                            std::to_string(s.first) + " holds no click\n";
        } else {
            records[owner].push_back(&s);
        }
    }
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const Click& c = *clicks[i];
        bool right = false;
        for (const StoredClick* s : records[i]) {
            right |= std::abs(s->delay - c.delay) <= 1;
            tally.delayError = std::max(tally.delayError, std::abs(s->delay - c.delay));
            tally.wrongSign += std::abs(c.delay) > 1 && (s->delay > 0) != (c.delay > 0);
        }
        const std::size_t holding = records[i].size();
        tally.once += holding == 1;
        tally.more += holding > 1;
        tally.missed += holding == 0;
        tally.wrongDelay += holding > 0 && !right;
        if (holding != 1 || !right)
            tally.faults += "click at frame " + std::to_string(c.frame) + ", delay " + std::to_string(c.delay) +
                            ": held by " + std::to_string(holding) + (right || holding == 0 ? "\n" : ", delay wrong\n");
    }
    return tally;
}

inline Tally Count(const Recording& r, const std::vector<StoredClick>& stored)
{
    return CountBetween(r, stored, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

} // namespace species
