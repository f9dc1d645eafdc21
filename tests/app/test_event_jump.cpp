// The event manager's jump to an event (MainMsgOpenEvent) on click files
// recorded by the program: in the open file, in another file of its folder,
// in a missing file, at a time in no section; the display start it sets;
// no endless re-post while the old file cannot be closed; and an event that
// goes between the opening of its file and the jump.
#include "AppTestSupport.h"
#include "BulkFormStandIn.h"
#include "test_end_to_end_recording.h"

#include "app/EventJump.h"
#include "app/MainMessages.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "session/OfflineEvent.h"

namespace {

namespace fs = std::filesystem;

TEST(EventDisplayStartTest, ATenthOfTheSpanBeforeTheEventWithinTheSection)
{
    struct Case {
        double seconds;
        std::int32_t span;
        std::uint32_t section;
        float start;
    };
    const Case cases[] = {
        {5, 60, 600, 0},      // 5 - 6 is raised to 0
        {100, 60, 200, 94},
        {100, 60, 120, 60},   // no later than the span before the section end
        {100, 60, 30, 94},    // a section shorter than the span is not a limit
        {8.5, 4, 10, 6},
        {2.5, 4, 10, 2.5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EventDisplayStart(c.seconds, c.span, c.section), c.start)
            << c.seconds << " s, span " << c.span << ", section " << c.section;
}

class EventJump : public AppFixture {
protected:
    // Two click files of the same 10.9 s recording in one folder, a.clk
    // open; a span of 4 s.
    void SetUp() override
    {
        AppFixture::SetUp();
        folder_ = (home_ / "clicks").string();
        fs::create_directories(folder_);
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", folder_);
        e2e::WriteWav(home_ / "a.wav", e2e::PlanRecording(44100, 480690, 10, 20011));
        {
            BulkFormStandIn form(Client());
            ASSERT_EQ(form.Analyse(BulkAnalyseFast, (home_ / "a.wav").string()), 10);
            ASSERT_TRUE(RunUntil(*app_, [&] { return form.Finished(*app_); }, std::chrono::seconds(60)));
        }
        ASSERT_TRUE(Client().CloseClickFile());
        fs::copy_file(File("a.clk"), File("b.clk"));
        Client().OpenClickFile(File("a.clk"), false);
        ASSERT_TRUE(g_ClickFile && FirstSection());
        sectionStart_ = SystemTimeToDays(FirstSection()->start);
        g_DisplayParams.windowLength = 4;
        g_DisplayParams.startTime = 77.0f;
        answers_->clear();
    }
    void TearDown() override
    {
        DeleteAllOfflineEvents(0);
        if (app_ && g_ClickFile)
            Client().CloseClickFile();
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }
    TSonadexMDIClient& Client() { return *app_->MDIClient(); }
    std::string File(const std::string& name) const { return (fs::path(folder_) / name).string(); }
    // A database event (kept whichever file is open) in the named file,
    // starting `seconds` into its section.
    TOfflineEvent* Event(std::uint32_t id, const std::string& file, double seconds)
    {
        TOfflineEventInfo info;
        info.Id = id;
        info.FirstFile = info.LastFile = file;
        info.StartDate = sectionStart_ + seconds / 86400.0;
        return new TOfflineEvent(EventKindDatabase, info);
    }
    plat::LResult Jump(const TOfflineEvent* event)
    {
        return plat::sendMessage(Client().handle(), MainMsgOpenEvent, reinterpret_cast<plat::WParam>(event));
    }
    void Settle() { RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(200)); }

    std::unique_ptr<TSonadexApp> app_;
    std::string folder_;
    double sectionStart_ = 0.0;
};

TEST_F(EventJump, InTheOpenFileTheDisplayMovesToTheEvent)
{
    EXPECT_EQ(Jump(nullptr), 0);
    EXPECT_EQ(Jump(Event(1, "a.clk", 2.5)), 1);
    EXPECT_NEAR(g_DisplayParams.startTime, 2.5, 0.01);
    EXPECT_EQ(Jump(Event(2, "a.clk", 8.5)), 1);
    EXPECT_NEAR(g_DisplayParams.startTime, 6.0, 0.01) << "the span before the end of the 10 s section";
    EXPECT_EQ(g_CurrentSection, FirstSection());
    EXPECT_TRUE(answers_->shown().empty()) << Shown().front();
}

TEST_F(EventJump, InAnotherFileOfTheFolderThatFileIsOpenedFirst)
{
    EXPECT_EQ(Jump(Event(3, "b.clk", 3.25)), 1);
    EXPECT_EQ(g_ClickFilePath, File("b.clk"));
    EXPECT_NEAR(g_DisplayParams.startTime, 77.0, 0.01) << "the jump waits for the file to be open";
    Settle();
    EXPECT_NEAR(g_DisplayParams.startTime, 3.25, 0.01);
    EXPECT_EQ(g_CurrentSection, FirstSection());
    EXPECT_TRUE(answers_->shown().empty()) << Shown().front();
}

TEST_F(EventJump, MissingFileAndTimeOutsideEverySectionAreReported)
{
    EXPECT_EQ(Jump(Event(4, "c.clk", 1)), 0);
    EXPECT_EQ(Jump(Event(5, "a.clk", -86400)), 0);
    EXPECT_EQ(Jump(Event(6, "a.clk", 30)), 0);
    Settle();
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "File not found|File c.clk is not in the current working directory, " + folder_ +
                               "\n you will have to open it manually",
                           "Error opening file|The correct file section cannot be found",
                           "Error opening file|The correct file section cannot be found",
                       }));
    EXPECT_EQ(g_ClickFilePath, File("a.clk"));
    EXPECT_NEAR(g_DisplayParams.startTime, 77.0, 0.01);
}

// While the program is busy the open file cannot be closed: the jump ends
// with a message instead of posting itself again and again.
TEST_F(EventJump, NoRepostWhileTheOpenFileCannotBeClosed)
{
    app_->SetMode(2);
    EXPECT_EQ(Jump(Event(7, "b.clk", 3)), 0);
    Settle();
    app_->SetMode(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error opening file|The file " + File("b.clk") + " could not be opened"});
    EXPECT_EQ(g_ClickFilePath, File("a.clk"));
    EXPECT_NEAR(g_DisplayParams.startTime, 77.0, 0.01);
}

// The second half finds the event again by its kind and identifier: gone,
// the jump ends without a word; made again with the same identifier, the
// jump goes on with the new event.
TEST_F(EventJump, EventGoneOrMadeAgainBeforeTheJump)
{
    EXPECT_EQ(Jump(Event(8, "b.clk", 3)), 1);
    DeleteAllOfflineEvents(EventKindDatabase);
    Settle();
    EXPECT_EQ(g_ClickFilePath, File("b.clk"));
    EXPECT_NEAR(g_DisplayParams.startTime, 77.0, 0.01);
    EXPECT_TRUE(answers_->shown().empty()) << Shown().front();

    EXPECT_EQ(Jump(Event(9, "a.clk", 3)), 1);
    DeleteAllOfflineEvents(EventKindDatabase);
    Event(9, "a.clk", 1.5);
    Settle();
    EXPECT_EQ(g_ClickFilePath, File("a.clk"));
    EXPECT_NEAR(g_DisplayParams.startTime, 1.5, 0.01);
}

} // namespace
