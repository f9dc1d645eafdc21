// Click trains of known truth through the real detection loop and trigger,
// at intervals from little more than a click to beyond the trigger's wait
// for the other hydrophone and its end count, with delays shared by a
// train's clicks and delays that change click by click, at each rate the
// program is for, in both trigger modes, with the built-in settings and the
// porpoise preset: each click is stored one to a record with its own
// delay, or the run tells how many were not, at least those and at most
// the clicks there were. Trains whose sounds lie apart on each hydrophone
// are stored right, as are sparse ones.
#include "TrainRun.h"

#include <sstream>

namespace dettest {
namespace {

struct TrainCase {
    TrainCell cell;
    bool right;   // stored right, nothing told; else right or told truly
};

void PrintTo(const TrainCase& c, std::ostream* out)
{
    *out << c.cell.rate << " Hz mode " << c.cell.mode << " " << c.cell.separationMs << " ms delays " << c.cell.delays
         << " every " << c.cell.interval << (c.cell.porpoise ? " porpoise" : "");
}

class TrainTest : public ::testing::TestWithParam<TrainCase> {
protected:
    void TearDown() override { ResetDetectionSettings(); }
};

TEST_P(TrainTest, EachClickOneRecordWithItsDelayOrATrueCountTold)
{
    const TrainCase& c = GetParam();
    const TrainRun run = RunTrain(c.cell);
    ASSERT_TRUE(run.refusal.empty()) << run.refusal;
    const std::string verdict = run.Verdict();
    if (c.right)
        EXPECT_EQ(verdict, "right") << run.told << " told\n" << run.tally.faults;
    else
        EXPECT_TRUE(verdict == "right" || verdict == "told") << verdict << ": " << run.told << " told\n"
                                                              << run.tally.faults;
}

// A row of settings and clicks, swept over delays and intervals.
struct Row {
    std::uint32_t rate;
    species::Species species;
    double centreHz, envelopeMs;
    bool porpoise;
    std::uint32_t mode;
    double separationMs;
    std::vector<std::uint32_t> intervals;   // frames
    std::vector<std::uint32_t> apart;       // of those, the ones whose sounds lie apart on each hydrophone
    std::vector<const char*> delays = {"-0.45", "mixed", "random"};
    bool right = false;   // every cell stored right
};

std::vector<TrainCase> Cases()
{
    using species::Species;
    const Row rows[] = {
        // 8 cycles of 12 kHz at 48 kHz (33 frames), from 1.2 clicks to
        // beyond twice the separation, the end count and a click.
        {48000, Species::SpermWhale, 12000.0, 0.11, false, 2, 1.0, {40, 60, 98, 116, 160, 250}, {116, 160, 250}},
        {48000, Species::SpermWhale, 12000.0, 0.11, false, 1, 1.0, {40, 98, 160, 250}, {250}},
        {96000, Species::Dolphin, 30000.0, 0.05, false, 2, 2.0, {40, 94, 163, 520}, {520}},
        {250000, Species::Dolphin, 60000.0, 0.012, false, 2, 1.0, {13, 60, 300, 1000}, {1000}},
        {500000, Species::Porpoise, 0.0, 0.03, false, 2, 0.5, {110, 300, 800}, {800}},
        {500000, Species::Porpoise, 0.0, 0.03, true, 1, 0.5, {110, 400, 800}, {800}},
        // Trains the channels' own triggers cannot follow: a record cut at
        // the Max Length and the clicks after it passed over.
        {250000, Species::Dolphin, 0.0, 0.012, false, 1, 2.0, {51, 67}, {}},
        {500000, Species::Porpoise, 0.0, 0.01, false, 1, 0.5, {82}, {}},
        // ... and trains whose second sounds run into the next click's on
        // one hydrophone: the records that overlap, a click of the first
        // and a rise split off a sound.
        {500000, Species::Porpoise, 0.0, 0.03, false, 1, 1.0, {498, 589}, {}, {"0.9", "mixed"}},
        {250000, Species::Dolphin, 0.0, 0.04, false, 1, 1.0, {298}, {}, {"mixed"}},
        // On the channel difference, second sounds whose cores come within
        // a few frames of the next click's first: told.
        {250000, Species::Dolphin, 0.0, 0.04, false, 2, 1.0, {255}, {}, {"0.9", "-0.9"}},
        // Delays changing at random on trains closer than the separation:
        // sounds that went with a neighbour, pairs a click off before a
        // sound heard alone, sounds passed over, each click counted once.
        {48000, Species::SpermWhale, 12000.0, 0.11, false, 2, 2.0, {97}, {}, {"random"}},
        {96000, Species::Dolphin, 30000.0, 0.05, false, 2, 1.0, {93, 109}, {}, {"random"}},
        {250000, Species::Dolphin, 0.0, 0.012, false, 2, 0.5, {89, 160}, {}, {"random"}},
        {250000, Species::Dolphin, 0.0, 0.04, false, 1, 2.0, {131}, {}, {"random"}},
        // On the channel difference, each stored right: a click whose
        // sounds fell between two stretches of the trigger, further than
        // its wait from the last, in its own record;
        {500000, Species::Porpoise, 0.0, 0.03, false, 2, 0.5, {359}, {}, {"0.9"}, true},
        // no record for a stretch the trigger opened where a posted click's
        // sound ends;
        {48000, Species::SpermWhale, 12000.0, 0.11, false, 2, 0.5, {134}, {}, {"random"}, true},
        // second sounds that end a few frames before the next click's first
        // begin: each record holds its click's sounds whole, clear of the
        // neighbours' as far as their envelopes reach;
        {250000, Species::Dolphin, 0.0, 0.04, false, 2, 0.5, {154}, {}, {"0.9", "-0.9"}, true},
        // short clicks whose next sound is faint: the record ends before
        // that sound's envelope rises, not only before where it is found.
        {96000, Species::Dolphin, 30000.0, 0.012, false, 2, 1.0, {109}, {}, {"-0.9"}, true},
    };
    std::vector<TrainCase> cases;
    for (const Row& row : rows)
        for (const char* delays : row.delays)
            for (const std::uint32_t interval : row.intervals) {
                TrainCell cell;
                cell.rate = row.rate;
                cell.species = row.species;
                cell.centreHz = row.centreHz;
                cell.envelopeMs = row.envelopeMs;
                cell.porpoise = row.porpoise;
                cell.mode = row.mode;
                cell.separationMs = row.separationMs;
                cell.delays = delays;
                cell.interval = interval;
                // Shared delays on trains apart on each hydrophone: right.
                const bool apart = std::find(row.apart.begin(), row.apart.end(), interval) != row.apart.end();
                cases.push_back({cell, row.right || (apart && std::string(delays) == "-0.45")});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Trains, TrainTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    const TrainCell& c = info.param.cell;
    std::string delays = c.delays;
    for (char& ch : delays)
        if (ch == '-')
            ch = 'm';
        else if (ch == '.')
            ch = 'p';
    return std::to_string(c.rate) + "Hz_Mode" + std::to_string(c.mode) + (c.porpoise ? "_Porpoise" : "") + "_" +
           delays + "_" + std::to_string(c.interval);
});

} // namespace
} // namespace dettest
