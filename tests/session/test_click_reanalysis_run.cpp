// The pace of a re-analysis run over the clicks in memory: the click
// progress runs to the section's click count and moves about 500 times,
// waiting messages are let through every 1000th click, and a stop asked
// for while messages are let through ends the walk after the click in hand.
#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "session/ClickReAnalysisRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the run shows; stops being "running" at a given pump.
class RecordingHost : public ReAnalysisHost {
public:
    bool Running() const override { return running; }
    void SetClickRange(int maximum) override { this->maximum = maximum; }
    int ClickMaximum() const override { return maximum; }
    void SetClickPosition(int position) override { positions.push_back(position); }
    void SetSpanRange(int) override {}
    void SetSpanPosition(int) override {}
    void Pump() override
    {
        pumps.push_back(run ? run->ClicksCounted() : 0);
        if (static_cast<int>(pumps.size()) == stopAtPump)
            running = false;
    }
    void Refuse(const std::string& message) override { refusals.push_back(message); }

    const ClickReAnalysisRun* run = nullptr;
    bool running = true;
    int stopAtPump = 0;
    int maximum = 100;
    std::vector<int> positions;
    std::vector<int> pumps;
    std::vector<std::string> refusals;
};

// An open click file (no file on disk behind it) with one current
// section, whose clicks are made in memory.
class ReAnalysisPace : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_ClickFilePath = "/tmp/velmora-reanalysis-pace.clk";
        g_ClickFile = &stream_;
        g_CurrentSection = new SectionPoint(0, plat::SystemTime{2011, 3, 3, 2, 12, 0, 0, 0}, 600 * 44100, 0);
    }
    void TearDown() override
    {
        OldClick::DeleteAll();
        DeleteAllSections();
        g_ClickFile = nullptr;
        g_ClickFilePath.clear();
    }
    void Clicks(int count)
    {
        for (int i = 1; i <= count; ++i) {
            OldClick* click = OldClick::OldClickFromFile(0);
            ClickHeader header;
            header.StartSample = static_cast<std::uint32_t>(i * 44.1);
            header.Samples = 200;
            header.Peak0 = 3000;
            header.Peak1 = 2000;
            header.Channels = 3;
            header.Triggers = 1;
            click->CopyHeader(header, 4);
            click->SetNumber(i);
            click->LinkAsNewest();
        }
        g_CurrentSection->clicks = static_cast<std::uint32_t>(count);
    }
    static std::vector<int> Multiples(int step, int last)
    {
        std::vector<int> values;
        for (int v = step; v <= last; v += step)
            values.push_back(v);
        return values;
    }

    ClickFileStream stream_;
};

TEST_F(ReAnalysisPace, ProgressStepAndPumpsFollowTheClickCount)
{
    struct Case {
        int clicks, step;
    };
    for (const Case c : {Case{20000, 40}, Case{300, 1}}) {
        OldClick::DeleteAll();
        Clicks(c.clicks);
        RecordingHost host;
        ClickReAnalysisRun run(host, ReAnalysisJobs{}, ScopeSection);
        host.run = &run;
        EXPECT_TRUE(run.RunSection(true));
        EXPECT_EQ(host.maximum, c.clicks);
        EXPECT_EQ(host.positions, Multiples(c.step, c.clicks)) << c.clicks;
        EXPECT_EQ(host.pumps, Multiples(1000, c.clicks)) << c.clicks;
        EXPECT_EQ(run.ClicksCounted(), c.clicks);
    }
}

TEST_F(ReAnalysisPace, StopEndsTheWalkAfterTheClickInHand)
{
    Clicks(5000);
    RecordingHost host;
    host.stopAtPump = 2;
    ClickReAnalysisRun run(host, ReAnalysisJobs{}, ScopeSection);
    host.run = &run;
    EXPECT_TRUE(run.RunSection(true));
    EXPECT_EQ(run.ClicksCounted(), 2000);
}

// A run that could re-analyse nothing says why: a folder that is not
// there, a section without clicks.
TEST_F(ReAnalysisPace, ARunThatReAnalysedNothingSaysWhy)
{
    const struct {
        ReAnalysisScope scope;
        std::string folder;
        std::string report;
    } cases[] = {
        {ScopeFolder, "/tmp/velmora-no-such-folder",
         "There is no folder /tmp/velmora-no-such-folder: no click was re-analysed."},
        {ScopeSection, "",
         "0 clicks re-analysed, 0 changed.\nThe file velmora-reanalysis-pace.clk was left as it was: there were no "
         "clicks to re-analyse."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        RecordingHost host;
        ClickReAnalysisRun run(host, ReAnalysisJobs{true, false, false, false}, c.scope);
        host.run = &run;
        run.Run(0, c.folder, "*.clk");
        EXPECT_EQ(run.Report(), c.report);
    }
}

TEST_F(ReAnalysisPace, NoClicksAndNoSectionToLoadIsFalse)
{
    RecordingHost host;
    ClickReAnalysisRun run(host, ReAnalysisJobs{}, ScopeSection);
    EXPECT_FALSE(run.RunSection(true));
}

} // namespace
