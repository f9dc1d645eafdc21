// What the main window shows of the open file, driven as a user drives the
// program: the header time of each section of a copied three-section file,
// locked or not, and what is left once the file is closed (the lock, the
// section count, the GPS and NMEA panes, the header time) through File >
// New and a run from a WAV file after it.
#include "TextOutputTestSupport.h"

#include "app/DdeLinks.h"
#include "app/RunControl.h"
#include "model/CommandIds.h"
#include "platform/ui/Frame.h"
#include "resources/ToolsToolBar.h"

namespace {

using FileStateShown = textout::TextOutputApp;

TEST_F(FileStateShown, TheHeaderShowsTheShownSectionsOwnStartLockedOrNot)
{
    plat::Frame& frame = *app_->MainFrame();
    const char* const starts[] = {"UTC - 2011-03-01 12:00:00", "UTC - 2011-03-01 12:10:00",
                                  "UTC - 2011-03-02 00:00:00"};
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        Open(data_ / "textout.clk");
        if (!locked) {
            frame.updateCommands();
            ASSERT_TRUE(frame.chooseCommand(CmFileLockedId));
            ASSERT_TRUE(RunUntil(*app_, [] { return !g_FileLocked; }));
        }
        g_DisplayParams.timeShown = 0;
        ASSERT_NE(g_BearingDisplay, nullptr);
        for (int section = 1; section <= 3; ++section) {
            if (section > 1) {
                frame.updateCommands();
                ASSERT_TRUE(frame.chooseCommand(CmNextSectionId)) << section;
                ASSERT_TRUE(RunUntil(*app_, [&] {
                    return g_CurrentSection && g_CurrentSection->number == static_cast<std::uint32_t>(section);
                }));
            }
            EXPECT_EQ(g_BearingDisplay->HeaderText().rfind(starts[section - 1], 0), 0u)
                << section << ": " << g_BearingDisplay->HeaderText();
        }
        ASSERT_TRUE(Client().CloseClickFile());
    }
}

TEST_F(FileStateShown, ClosingAFileLeavesNothingOfItShownOrLocked)
{
    plat::Frame& frame = *app_->MainFrame();
    const auto gadget = [&](std::uint32_t id) { return frame.gadgetText(id); };
    Open(data_ / "textout.clk", 2);
    GPSINFO fix;
    ASSERT_TRUE(fix.ParseRmc("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"));
    app_->SetGpsInfo(&fix);
    frame.updateCommands();
    EXPECT_TRUE(frame.isCommandChecked(CmFileLockedId));
    EXPECT_FALSE(frame.isCommandEnabled(CmStartId)) << "a locked file never records";
    EXPECT_EQ(gadget(res::SectionCountGadgetId), "2/3");
    EXPECT_NE(gadget(GpsGadgetId), "No GPS Data");

    ASSERT_TRUE(frame.chooseCommand(CmFileCloseId));
    ASSERT_TRUE(RunUntil(*app_, [] { return !g_ClickFile; }));
    frame.updateCommands();
    EXPECT_FALSE(g_FileLocked);
    EXPECT_FALSE(frame.isCommandChecked(CmFileLockedId));
    EXPECT_TRUE(frame.isCommandEnabled(CmStartId));
    EXPECT_EQ(gadget(res::SectionCountGadgetId), "0/0");
    EXPECT_EQ(gadget(GpsGadgetId), "No GPS Data");

    // A new file shows no start of the closed file's sections.
    ASSERT_TRUE(frame.chooseCommand(CmFileNewId));
    ASSERT_TRUE(RunUntil(*app_, [] { return g_ClickFile && g_BearingDisplay; }));
    EXPECT_EQ(g_BearingDisplay->HeaderText().find("2011-03-0"), std::string::npos) << g_BearingDisplay->HeaderText();
    ASSERT_TRUE(Client().CloseClickFile());

    // The NMEA server said OK before; a run without tracking makes its own
    // file, records, and shows no state of a link it does not have.
    plat::postMessage(frame.handle(), AppMsgNmeaStatus, NmeaOk);
    ASSERT_TRUE(RunUntil(*app_, [&] { return gadget(NmeaGadgetId) == "OK"; }));
    e2e::WriteWav(home_ / "t7.wav", e2e::PlanRecording(44100, 2 * 44100, 6, 9000));
    e2e::UseDirectWavInput(home_ / "t7.wav", (home_ / "clicks").string());
    ASSERT_EQ(Client().OpenWavFile(), 0);
    frame.updateCommands();
    ASSERT_TRUE(frame.chooseCommand(CmStartId));
    ASSERT_TRUE(RunUntil(*app_, [&] {
        return g_ClickFile && !Client().NewFile && !g_DetectionThread && app_->GetMode() == 1;
    })) << ::testing::PrintToString(Shown());
    RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(200));   // what the end posted
    EXPECT_EQ(g_ClickFilePath, (home_ / "clicks" / "t7.clk").string());
    EXPECT_EQ(SectionCount(), 1u);
    EXPECT_EQ(gadget(GpsGadgetId), "No GPS Data");
    EXPECT_EQ(gadget(NmeaGadgetId), "No GPS Data");
}

} // namespace
