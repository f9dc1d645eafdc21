// The map in the real program: a stored click file with GPS fixes and
// tracked clicks in two sections, opened by the program; command 134 shows
// "Tracked Clicks" over its track, the bearing/time display's reference
// time reaches it, and a new fix during a run moves the vessel mark or,
// outside the frame, recomputes the map.
#include "DisplayAppFixture.h"

#include "model/ApplicationMode.h"
#include "app/DisplayWindows.h"
#include "app/SonadexMDIClient.h"
#include "display/MapControlPanel.h"
#include "display/MapMessages.h"
#include "display/PlotGraph.h"
#include "display/PlotWindow.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "model/TimeRoutines.h"
#include "platform/ui/ChildControls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowGrab.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace {

constexpr std::uint32_t kSectionMask = 0x2A807B;
constexpr std::uint32_t kRate = 44100;
constexpr plat::SystemTime kStart{2010, 3, 5, 5, 12, 0, 0, 0};

// Two sections of ten minutes, fifteen minutes apart, each with a fix a
// minute and four tracked clicks among untracked ones.
void WriteTrackFile(const std::filesystem::path& path)
{
    ClickFileStream file(path, BinaryFile::Mode::CreateAlways);
    const ClickFileHeader fileHeader;
    file.write(&fileHeader, sizeof fileHeader);
    g_InputWaveFormat.samplesPerSec = kRate;
    const std::vector<std::int16_t> wave(2 * 256, 1000);
    for (int s = 0; s < 2; ++s) {
        const plat::SystemTime start = AddSeconds(kStart, 900.0 * s);
        g_SectionTime.start = start;
        g_SectionTime.durationSamples = 600 * kRate;
        ASSERT_EQ(AppendSettingsRecord(kSectionMask, &file), kSectionMask);
        for (int i = 0; i <= 10; ++i) {
            GPSINFO fix{};
            GPSTHING::SetPosition(fix, 3000 + 0.1 * i + 1.2 * s, -60 + (s ? 0.15 : 0.08) * i + 1.0 * s);
            fix.valid = 1;
            fix.course = s ? 80.0f : 40.0f;
            fix.speed = 8.0f;
            fix.timeStamp = StoredSystemTime(AddSeconds(start, 60.0 * i));
            ASSERT_TRUE(AppendGpsRecord(file, fix).has_value());
            ClickHeader click{};
            click.StartSample = static_cast<std::uint32_t>(60 * i + 30) * kRate;
            click.Samples = 256;
            click.Delay = static_cast<std::int16_t>(10 * i - 50);
            click.Tracked = i % 3 == 1 ? 1 : 0;
            click.EventColour = static_cast<std::uint8_t>(1 + i % 4);
            ASSERT_TRUE(AppendClickRecord(file, click, wave.data()).has_value());
        }
    }
}

// Confirms each modal window (the list of sections) by its default button.
class ModalOk {
public:
    ModalOk()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                for (QPushButton* button : modal->findChildren<QPushButton*>())
                    if (button->isDefault() && button->isEnabled()) {
                        button->click();
                        return;
                    }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class MapProgram : public DisplayAppFixture {
protected:
    // The program with the track file open and its map shown, maximised.
    std::unique_ptr<TSonadexApp> OpenMap()
    {
        const std::filesystem::path path = home_ / "track.clk";
        WriteTrackFile(path);
        auto app = StartApp();
        {
            ModalOk closer;
            app->MDIClient()->OpenClickFile(path.string(), true);
        }
        EXPECT_TRUE(app->MainFrame()->chooseCommand(134));
        app->processEvents();
        app->processEvents();
        if (g_MapWindow) {
            g_MapWindow->maximize();
            app->processEvents();
        }
        return app;
    }
    // A fix of the current section at a position, as the NMEA link makes it.
    static GPSTHING* NewFix(double latitude, double longitude)
    {
        GPSINFO info = GPSTHING::Last()->fix;
        GPSTHING::SetPosition(info, latitude, longitude);
        return new GPSTHING(info, g_CurrentSection);
    }
};

TEST_F(MapProgram, CommandShowsTheMapOfAStoredFile)
{
    auto app = OpenMap();
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_TRUE(g_ClickFile);
    ASSERT_EQ(SectionCount(), 2u);
    EXPECT_EQ(PlotThing::Count(), 8u) << "the scan keeps each tracked click";
    ASSERT_TRUE(g_MapWindow);
    EXPECT_EQ(DisplayWindow(DisplayKind::Map), g_MapWindow);
    EXPECT_EQ(g_MapWindow->title(), "Tracked Clicks");
    ASSERT_TRUE(g_MapWindow->Graph());
    EXPECT_EQ(g_MapWindow->FirstFix(), GPSTHING::First());
    EXPECT_EQ(g_MapWindow->LastFix(), GPSTHING::Last());
    EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                      std::string(VELMORA_BUILD_DIR) + "/program_map_file.png"));

    // The bearing/time display hands its start time over.
    plat::postMessage(g_MapWindow->handle(), MapMsgShowTime, 1200);
    app->processEvents();
    EXPECT_TRUE(g_MapWindow->CurrentFix().valid);

    // A new fix far outside the frame recomputes the map around it.
    GPSTHING* far = NewFix(3100, -40);
    const double topBefore = g_MapWindow->Extent().latitudeMax;
    plat::postMessage(g_MapWindow->handle(), MapMsgNewFix, reinterpret_cast<plat::WParam>(far));
    app->processEvents();
    EXPECT_GT(g_MapWindow->Extent().latitudeMax, topBefore);
    EXPECT_EQ(g_MapWindow->LastFix(), far);

    answers_->answerBox(plat::IDNO);
    ASSERT_TRUE(client.CloseClickFile());
    EXPECT_FALSE(g_MapWindow);
    EXPECT_EQ(PlotThing::Count(), 0u);
}

// An opened file is locked, and the plot modes are offered only while the
// file is not: "File", "Section" and "Previous" follow "File Locked" both
// ways with the map open, and "Section" then shows the current section.
TEST_F(MapProgram, PlotModesFollowTheFileLock)
{
    auto app = OpenMap();
    ASSERT_TRUE(g_MapWindow && g_MapWindow->Graph());
    plat::ChildControls& panel = g_MapWindow->Panel();
    const std::vector<int> modes = {MapCtlFile, MapCtlSection, MapCtlPrevious};
    const auto offered = [&] {
        std::vector<bool> enabled;
        for (int id : modes)
            enabled.push_back(panel.isEnabled(id));
        return enabled;
    };
    ASSERT_TRUE(g_FileLocked);
    EXPECT_EQ(offered(), std::vector<bool>(3, false));

    ASSERT_TRUE(app->MainFrame()->chooseCommand(15));   // File > File Locked
    app->processEvents();
    ASSERT_FALSE(g_FileLocked);
    EXPECT_EQ(offered(), std::vector<bool>(3, true));
    EXPECT_FALSE(panel.isEnabled(MapCtlHours)) << "the hours belong to \"Previous\"";
    panel.click(MapCtlSection);
    app->processEvents();
    EXPECT_EQ(+g_TrackingParams.gpsSelection, MapPlotSection);
    ASSERT_TRUE(g_MapWindow->FirstFix());
    EXPECT_EQ(g_MapWindow->FirstFix()->section, g_CurrentSection);
    EXPECT_EQ(g_MapWindow->LastFix()->section, g_CurrentSection);
    EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                      std::string(VELMORA_BUILD_DIR) + "/program_map_file_unlocked.png"));

    ASSERT_TRUE(app->MainFrame()->chooseCommand(15));
    app->processEvents();
    ASSERT_TRUE(g_FileLocked);
    EXPECT_EQ(offered(), std::vector<bool>(3, false));
    answers_->answerBox(plat::IDNO);
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

// During a run each fix of the GPS handler reaches the map: inside the
// frame only the vessel mark moves, outside it the map is computed again.
TEST_F(MapProgram, ARunsFixesMoveTheVesselMark)
{
    auto app = OpenMap();
    ASSERT_TRUE(g_MapWindow && g_MapWindow->Graph());
    TSonadexMDIClient& client = *app->MDIClient();
    PlotGraph& pane = *g_MapWindow->Graph();
    app->SetMode(ModeAnalysingRawData);
    const MapExtent before = g_MapWindow->Extent();
    const MapFrame frame = g_MapWindow->VisibleFrame();
    client.EvGpsData(reinterpret_cast<plat::WParam>(NewFix(3000.4, -59.6)), 0);
    app->processEvents();
    GPSTHING* inside = NewFix(3000.5, -59.5);
    pane.repaintNow();
    pane.resetPaintStats();
    client.EvGpsData(reinterpret_cast<plat::WParam>(inside), 0);
    app->processEvents();
    pane.repaintNow();
    EXPECT_EQ(g_MapWindow->LastFix(), inside);
    EXPECT_EQ(GPSTHING::LatitudeMinutes(g_MapWindow->CurrentFix()), GPSTHING::LatitudeMinutes(inside->fix));
    EXPECT_EQ(g_MapWindow->Extent().latitudeMax, before.latitudeMax) << "no new extent for a fix inside";
    const plat::Point mark = MapProject(frame, 3000.5, -59.5);
    EXPECT_EQ(pane.bufferPixel(mark.x, mark.y), plat::colours::Black) << "the vessel mark";
    const plat::Rect shown = pane.shownArea();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.width(), pane.clientWidth() / 2) << "only around the old and new mark";

    GPSTHING* outside = NewFix(3030, -50);
    client.EvGpsData(reinterpret_cast<plat::WParam>(outside), 0);
    app->processEvents();
    EXPECT_EQ(g_MapWindow->LastFix(), outside);
    EXPECT_GT(g_MapWindow->Extent().latitudeMax, 3030.0) << "the map is computed again around it";
    app->SetMode(ModeIdle);
    answers_->answerBox(plat::IDNO);
    EXPECT_TRUE(client.CloseClickFile());
}

} // namespace
