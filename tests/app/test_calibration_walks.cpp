// The walks of the calibration update (command 124) over the fixture file
// and folder, with the event database's events in memory: each section's
// clicks are loaded by the display with their database events, marked and
// flushed to the database once per section; files without database events
// are passed over; with the display closed the walks open it first rather
// than mark whatever is in memory; the file and section that were current
// are current again afterwards.
#include "TextOutputTestSupport.h"

#include "app/CalibrationWalks.h"
#include "app/CartwheelsStatistics.h"
#include "app/DisplayWindows.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "model/OldClickServices.h"
#include "session/Events.h"

#include <tuple>

namespace {

using textout::ModalAnswers;
using textout::TextOutputApp;
namespace fs = std::filesystem;

// The event database as far as the walks meet it: when the display has
// loaded a section, the clicks of the database's events are linked to them
// (as its click rows would link them); each flush notes which section's
// clicks were marked to be written, and writes them.
class DatabaseStandIn : public DisplayWindowServices, public OldClickServices {
public:
    struct Flush {
        std::string file;
        std::uint32_t section;
        int marked;   // clicks with a database event marked to be written
        int linked;   // clicks with a database event
        bool operator==(const Flush&) const = default;
    };

    DatabaseStandIn(std::shared_ptr<DisplayWindowServices> windows, std::shared_ptr<OldClickServices> clicks)
        : windows_(std::move(windows)), clicks_(std::move(clicks))
    {
    }

    plat::MdiChild* MakeWindow(DisplayKind kind, plat::MdiClient& client, const std::string& title) override
    {
        return windows_->MakeWindow(kind, client, title);
    }
    void BearingResetForNewFile() override { windows_->BearingResetForNewFile(); }
    void BearingRedraw(bool alsoPane) override { windows_->BearingRedraw(alsoPane); }
    void BearingRefresh() override { windows_->BearingRefresh(); }
    void BearingUpdateDisplay(int mode) override
    {
        windows_->BearingUpdateDisplay(mode);
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            if (TOfflineEvent* event = FindOfflineEvent(EventKindDatabase, click->HeaderSet(1).EventId))
                click->SetEvent(EventKindDatabase, event, 1u);
    }

    void ClickDeleted(OldClick* click) override { clicks_->ClickDeleted(click); }
    void ShowClickWave(OldClick* click) override { clicks_->ShowClickWave(click); }
    void ShowPowerSpectrum(OldClick* click) override { clicks_->ShowPowerSpectrum(click); }
    void AddClickToEvent(TOfflineEvent* event, OldClick* click) override { clicks_->AddClickToEvent(event, click); }
    void RemoveClickFromEvent(TOfflineEvent* event, OldClick* click) override
    {
        clicks_->RemoveClickFromEvent(event, click);
    }
    OfflineEventIdentity EventIdentity(const TOfflineEvent* event) override { return clicks_->EventIdentity(event); }
    void UpdateTrackedClick(const ClickHeader& header) override { clicks_->UpdateTrackedClick(header); }
    void FlushDatabase() override
    {
        Flush flush{FileNameOnly(g_ClickFilePath), g_CurrentSection ? g_CurrentSection->number : 0, 0, 0};
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
            if (!click->GetEvent(EventKindDatabase))
                continue;
            ++flush.linked;
            if (click->IsModified(ModifiedSet2))
                ++flush.marked;
            click->SetModified(ModifiedSet2, false);
        }
        flushes.push_back(flush);
    }

    std::vector<Flush> flushes;

private:
    std::shared_ptr<DisplayWindowServices> windows_;
    std::shared_ptr<OldClickServices> clicks_;
};

class CalibrationWalks : public TextOutputApp {
protected:
    void SetUp() override
    {
        TextOutputApp::SetUp();
        // The database's events, with clicks in A.CLK to b.clk (textout.clk
        // sorts among them too); none in x.y.clk.
        for (std::uint32_t id = 1; id <= 5; ++id) {
            TOfflineEventInfo info;
            info.Id = id;
            info.Colour = static_cast<std::uint16_t>(id);
            info.nClicks = 3;
            info.FirstFile = "A.CLK";
            info.LastFile = "textout.clk";
            new TOfflineEvent(EventKindDatabase, info);
        }
        auto windows = installDisplayWindowServices(nullptr);
        auto clicks = installOldClickServices(nullptr);
        database_ = std::make_shared<DatabaseStandIn>(windows, clicks);
        installDisplayWindowServices(database_);
        installOldClickServices(database_);
    }
    void TearDown() override
    {
        TextOutputApp::TearDown();
        database_.reset();
    }
    void Run(std::uint32_t scope)
    {
        g_CalibrationUpdateScope.scope = scope;
        database_->flushes.clear();
        RunCalibrationUpdate(Client());
    }
    void CloseDisplay()
    {
        plat::MdiChild* window = DisplayWindow(DisplayKind::BearingTime);
        ASSERT_NE(window, nullptr);
        Client().destroyChild(*window);
        ASSERT_EQ(DisplayWindow(DisplayKind::BearingTime), nullptr);
        ASSERT_EQ(g_BearingDisplay, nullptr);
    }

    using Flush = DatabaseStandIn::Flush;
    std::shared_ptr<DatabaseStandIn> database_;
};

// Every section of the file, with the display open or closed: each
// section's clicks of database events are marked and flushed once.
TEST_F(CalibrationWalks, EverySectionOfTheFile)
{
    const fs::path file = data_ / "textout.clk";
    const std::vector<Flush> expected{{"textout.clk", 1, 5, 5}, {"textout.clk", 2, 4, 4}, {"textout.clk", 3, 1, 1}};
    for (bool displayOpen : {true, false}) {
        SCOPED_TRACE(displayOpen ? "display open" : "display closed");
        Open(file, 2);
        if (!displayOpen)
            CloseDisplay();
        Run(2);
        EXPECT_EQ(database_->flushes, expected);
        ExpectCurrent(file, 2);
    }
}

// The current section only: with the display closed, what is in memory
// may be another section's clicks (here those a cartwheels output read
// last); the walk opens the display, which loads the current section.
TEST_F(CalibrationWalks, CurrentSectionWithTheDisplayClosed)
{
    Open(data_ / "textout.clk", 2);
    CloseDisplay();
    WriteCartwheelsSection(*FindSection(3), 3, 0);
    Run(1);
    EXPECT_EQ(database_->flushes, (std::vector<Flush>{{"textout.clk", 2, 4, 4}}));
    ExpectCurrent(data_ / "textout.clk", 2);
}

// Every click file of the folder that holds database events, opened as
// File > Open does (A.CLK, with three sections, offers its section list);
// x.y.clk holds none and is passed over. Then the file that was open is
// open again, at its section.
TEST_F(CalibrationWalks, EveryClickFileOfTheFolderWithDatabaseEvents)
{
    const fs::path folder = data_ / "folder";
    Open(folder / "A.CLK", 2);
    ModalAnswers sectionLists({""});
    Run(3);
    EXPECT_EQ(sectionLists.titles, std::vector<std::string>{"Select file section"});
    const std::vector<Flush> expected{
        {"A.CLK", 1, 5, 5}, {"A.CLK", 2, 4, 4}, {"A.CLK", 3, 1, 1}, {"b.clk", 1, 3, 3}};
    EXPECT_EQ(database_->flushes, expected);
    ExpectCurrent(folder / "A.CLK", 2);
}

} // namespace
