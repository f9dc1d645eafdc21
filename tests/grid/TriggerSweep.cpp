// Not a test: a sweep of click trains through the real detection loop and
// trigger, run by hand (build-release/tests/trigger_sweep), to compare one
// version of the trigger with another. Each cell is one recording of a
// train of clicks whose times and delays are known, detected with the
// built-in settings or the porpoise preset (input from a WAV file, the
// row's trigger mode and hydrophone separation), each click's delay
// measured as the main window measures it. A line a cell:
//   SWEEP,rate,settings,mode,separation ms,click frames,delays,interval,
//         clicks,records,right,wrong delay,twice,missed,crowded,several,
//         parts,strays,told,verdict,hash,hash of all but the starts
// verdict: right (every click right, nothing told), told (the count told
// is at least the clicks not right and at most the clicks), WRONG (fewer
// told than not right), OVER (more told than clicks); refused cells give
// the refusal. The hash covers every record's start, length, mask and
// samples. SWEEP_FAULTS=1 prints each cell's faults; SWEEP_RATES,
// SWEEP_MODES, SWEEP_SEPARATIONS, SWEEP_CLICKS (frames), SWEEP_PATTERNS,
// SWEEP_STEPS (0-15) (comma lists) narrow the sweep; SWEEP_INTERVALS
// (frames) replaces the steps.
#include "tests/acquisition/TrainRun.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace dettest {
namespace {

struct RateChoice {
    std::uint32_t rate;
    species::Species species;
    double centreHz;   // 0: the species' own
};

const RateChoice kRates[] = {
    {48000, species::Species::SpermWhale, 12000.0},
    {96000, species::Species::Dolphin, 30000.0},
    {250000, species::Species::Dolphin, 0.0},
    {500000, species::Species::Porpoise, 0.0},
};

// Click envelopes: short and long at each rate (standard deviation, ms).
const double kEnvelopesMs[][2] = {{0.03, 0.11}, {0.012, 0.05}, {0.012, 0.04}, {0.01, 0.03}};

std::vector<std::string> Split(const char* text)
{
    std::vector<std::string> out;
    if (!text)
        return out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(item);
    return out;
}

template <typename T>
bool Chosen(const char* env, T value)
{
    const std::vector<std::string> list = Split(std::getenv(env));
    if (list.empty())
        return true;
    for (const std::string& item : list)
        if (std::stod(item) == static_cast<double>(value))
            return true;
    return false;
}

bool ChosenText(const char* env, const std::string& value)
{
    const std::vector<std::string> list = Split(std::getenv(env));
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

struct Settings {
    const char* name;
    bool porpoise;
};

void RunCell(const RateChoice& rate, const Settings& settings, std::uint32_t mode, double separationMs,
             double envelopeMs, const std::string& pattern, std::uint32_t interval, std::uint32_t clickFrames)
{
    TrainCell cell;
    cell.rate = rate.rate;
    cell.species = rate.species;
    cell.centreHz = rate.centreHz;
    cell.envelopeMs = envelopeMs;
    cell.porpoise = settings.porpoise;
    cell.mode = mode;
    cell.separationMs = separationMs;
    cell.delays = pattern;
    cell.interval = interval;
    std::ostringstream head;
    head << "SWEEP," << rate.rate << "," << settings.name << "," << mode << "," << separationMs << "," << clickFrames
         << "," << pattern << "," << interval << ",";
    const TrainRun run = RunTrain(cell);
    if (!run.refusal.empty()) {
        std::cout << head.str() << "refused," << run.refusal.substr(0, 60) << "\n";
        return;
    }
    const trains::Tally& t = run.tally;
    std::cout << head.str() << t.clicks << "," << t.records << "," << t.right << "," << t.wrongDelay << ","
              << t.twice << "," << t.missed << "," << t.crowded << "," << t.several << "," << t.parts << ","
              << t.strays << "," << run.told << "," << run.Verdict() << "," << std::hex << run.hash << ","
              << run.waves << std::dec << "\n";
    if (std::getenv("SWEEP_FAULTS"))
        std::cout << t.faults;
    if (std::getenv("SWEEP_RECORDS"))
        for (const trains::Record& record : run.records)
            std::cout << "  record " << record.first << "+" << record.frames << " delay " << record.delay << "\n";
}

TEST(TriggerSweep, Cells)
{
    const Settings kSettings[] = {{"BuiltIn", false}, {"Porpoise", true}};
    const char* kPatterns[] = {"0", "0.45", "-0.45", "0.9", "-0.9", "mixed", "random"};
    for (std::size_t r = 0; r < std::size(kRates); ++r) {
        const RateChoice& rate = kRates[r];
        if (!Chosen("SWEEP_RATES", rate.rate))
            continue;
        for (const Settings& settings : kSettings)
            for (std::uint32_t mode = 1; mode <= 2; ++mode) {
                if (!Chosen("SWEEP_MODES", mode))
                    continue;
                for (const double separationMs : {0.5, 1.0, 2.0}) {
                    if (!Chosen("SWEEP_SEPARATIONS", separationMs))
                        continue;
                    for (const double envelopeMs : kEnvelopesMs[r]) {
                        // The click's frames as the recording makes them.
                        species::Layout probe;
                        probe.rate = rate.rate;
                        probe.envelopeMs = envelopeMs;
                        const std::uint32_t click = species::Make(rate.species, probe).clickFrames;
                        const std::int32_t separation = species::DelayFrames(separationMs, rate.rate);
                        const int endCount = 100;
                        // From 1.2 clicks to beyond twice the separation, the
                        // end count and a click, in 16 geometric steps.
                        const double low = 1.2 * click;
                        const double high = 1.15 * (2.0 * separation + endCount + click);
                        // SWEEP_INTERVALS, when set, gives the intervals instead.
                        std::vector<std::uint32_t> intervals;
                        for (const std::string& item : Split(std::getenv("SWEEP_INTERVALS")))
                            intervals.push_back(static_cast<std::uint32_t>(std::stoul(item)));
                        if (intervals.empty())
                            for (int step = 0; step < 16; ++step)
                                if (Chosen("SWEEP_STEPS", step))
                                    intervals.push_back(static_cast<std::uint32_t>(
                                        std::lround(low * std::pow(high / low, step / 15.0))));
                        for (const char* pattern : kPatterns)
                            for (const std::uint32_t interval : intervals) {
                                if (!ChosenText("SWEEP_PATTERNS", pattern) || !Chosen("SWEEP_CLICKS", click))
                                    continue;
                                RunCell(rate, settings, mode, separationMs, envelopeMs, pattern, interval, click);
                            }
                    }
                }
            }
    }
}

} // namespace
} // namespace dettest
