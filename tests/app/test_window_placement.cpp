// Where the program's windows stand at the first Start of a run from a WAV
// file, at a large and a small main window: every window inside the MDI
// client, also after the detection status bar took its height; the first
// level trigger window beside the arranged windows, at Start and after
// Window > Arrange Windows, smaller where the client is small; the map
// ("Tracked Clicks") opened at a size that shows its whole control panel.
// The main window and the map are grabbed to PNGs in the build folder for
// a person to look at.
#include "DisplayAppFixture.h"
#include "WaitingClicks.h"

#include "app/DetectionStatusBar.h"
#include "app/RunControl.h"
#include "display/MapControlPanel.h"
#include "display/PlotWindow.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiChildPlacement.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

bool Inside(const plat::Rect& r, int width, int height)
{
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

bool Overlap(const plat::Rect& a, const plat::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class WindowPlacement : public DisplayAppFixture {
protected:
    // Every display window there is, inside the client.
    static bool AllInside(TSonadexMDIClient& client)
    {
        for (int kind = 0; kind < static_cast<int>(DisplayKind::Count); ++kind)
            if (plat::MdiChild* window = DisplayWindow(static_cast<DisplayKind>(kind)))
                if (!Inside(plat::mdiChildRect(*window), client.width(), client.height()))
                    return false;
        return true;
    }
    // No two shown display windows overlap.
    static bool NoneHidesAnother()
    {
        std::vector<plat::Rect> shown;
        for (int kind = 0; kind < static_cast<int>(DisplayKind::Count); ++kind)
            if (plat::MdiChild* window = DisplayWindow(static_cast<DisplayKind>(kind)); window && window->isVisible())
                shown.push_back(plat::mdiChildRect(*window));
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (Overlap(shown[i], shown[j]))
                    return false;
        return shown.size() >= 4;
    }
    static std::string Places()
    {
        std::string out;
        for (int kind = 0; kind < static_cast<int>(DisplayKind::Count); ++kind)
            if (plat::MdiChild* window = DisplayWindow(static_cast<DisplayKind>(kind))) {
                const plat::Rect r = plat::mdiChildRect(*window);
                out += window->title() + ": " + std::to_string(r.left) + "," + std::to_string(r.top) + " - " +
                       std::to_string(r.right) + "," + std::to_string(r.bottom) + "\n";
            }
        return out;
    }

    void FirstStartAt(int width, int height)
    {
        auto app = StartApp();
        TSonadexMDIClient& client = *app->MDIClient();
        QWidget* frame = plat::widgetOf(app->MainFrame()->handle());
        ASSERT_TRUE(frame);
        frame->showNormal();
        frame->resize(width, height);
        app->processEvents();
        const std::string size = std::to_string(width) + "x" + std::to_string(height);

        // Detection kept close behind the main window, so that the run is
        // still going when the windows are looked at.
        const WaitingClicks closeBehind(MaxPendingClicks - 4);
        StartRun(*app, e2e::PlanRecording(44100, 120 * 44100, 400, 13001), "long.wav");
        ASSERT_TRUE(RunUntil(*app, [&] {
            return g_DetectionStatusBar && g_CurrentSection && g_CurrentSection->clicks >= 5;
        }));
        ASSERT_EQ(app->GetMode(), 2) << "the run ended before the windows were looked at";
        // The status bar took its height from the client: the windows follow.
        EXPECT_TRUE(RunUntil(*app, [&] { return AllInside(client); }, std::chrono::seconds(5))) << Places();

        // The trigger window shares the layout: beside the arranged windows,
        // at Start and after Window > Arrange Windows.
        ASSERT_TRUE(DisplayWindow(DisplayKind::FirstLevelTrigger));
        EXPECT_TRUE(NoneHidesAnother()) << "at Start\n" << Places();
        app->MainFrame()->routeCommand(24367);
        app->processEvents();
        EXPECT_TRUE(NoneHidesAnother()) << "after Arrange Windows\n" << Places();
        EXPECT_TRUE(AllInside(client)) << Places();
        EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                          std::string(VELMORA_BUILD_DIR) + "/main_window_first_start_" + size + ".png"));

        client.CmStop();
        ASSERT_TRUE(RunUntil(*app, [&] { return app->GetMode() == 1; }));

        // The map opens showing its whole panel, as far as the client is wide
        // (its command asks for a GPS track, which this file has none of).
        client.CmShowTrackedClicks();
        app->processEvents();
        ASSERT_TRUE(g_MapWindow);
        const plat::Size wanted = MapWindowClientSize();
        const plat::Window& mapClient = g_MapWindow->clientWindow();
        EXPECT_TRUE(RunUntil(*app, [&] {
            return mapClient.width() >= std::min(wanted.width, client.width() - 16) &&
                   mapClient.height() >= std::min(wanted.height, client.height() - 40);
        }, std::chrono::seconds(5))) << mapClient.width() << " x " << mapClient.height();
        EXPECT_TRUE(Inside(plat::mdiChildRect(*g_MapWindow), client.width(), client.height())) << Places();
        EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                          std::string(VELMORA_BUILD_DIR) + "/map_as_it_opens_" + size + ".png"));
        EXPECT_TRUE(DiscardClickFile(client));
    }
};

TEST_F(WindowPlacement, AtTheFirstStartOfALargeMainWindow) { FirstStartAt(1600, 1000); }

TEST_F(WindowPlacement, AtTheFirstStartOfASmallMainWindow) { FirstStartAt(1024, 640); }

// The arranged windows follow a client that shrinks and grows with the frame.
TEST_F(WindowPlacement, ArrangedWindowsFollowTheClientsSize)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    QWidget* frame = plat::widgetOf(app->MainFrame()->handle());
    ASSERT_TRUE(frame);
    frame->showNormal();
    frame->resize(1200, 900);
    app->processEvents();
    ASSERT_TRUE(NewClickFileAtHome(client));
    client.OpenDisplays();
    app->processEvents();
    for (const auto& [w, h] : {std::pair{900, 600}, std::pair{1400, 950}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        frame->resize(w, h);
        ASSERT_TRUE(RunUntil(*app, [&] { return client.width() > w - 100 && client.width() <= w; }));
        EXPECT_TRUE(RunUntil(*app, [&] { return AllInside(client); }, std::chrono::seconds(5))) << Places();
        plat::MdiChild* bearing = DisplayWindow(DisplayKind::BearingTime);
        ASSERT_TRUE(bearing);
        const plat::Rect place = plat::mdiChildRect(*bearing);
        EXPECT_EQ(place.bottom, ArrangeRects(client.width(), client.height(), false).bearing.bottom);
    }
    EXPECT_TRUE(DiscardClickFile(client));
}

// Window > Cascade with the windows of a new click file open (the displays
// and the trigger window): each as large as the client allows with the
// cascade's steps, one step apart, all inside the client.
TEST_F(WindowPlacement, CascadeKeepsEveryWindowLargeAndInside)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    QWidget* frame = plat::widgetOf(app->MainFrame()->handle());
    ASSERT_TRUE(frame);
    frame->showNormal();
    ASSERT_TRUE(NewClickFileAtHome(client));
    ASSERT_TRUE(DisplayWindow(DisplayKind::FirstLevelTrigger));
    for (const auto& [w, h] : {std::pair{1600, 1000}, std::pair{1024, 640}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        frame->resize(w, h);
        app->processEvents();
        app->MainFrame()->routeCommand(24361);   // Window > Cascade
        app->processEvents();
        std::vector<plat::Rect> places;
        for (plat::MdiChild* window : client.children())
            if (window->isVisible())
                places.push_back(plat::mdiChildRect(*window));
        ASSERT_GE(places.size(), 4u);
        std::sort(places.begin(), places.end(), [](const plat::Rect& a, const plat::Rect& b) { return a.left < b.left; });
        for (std::size_t i = 0; i < places.size(); ++i) {
            const plat::Rect& r = places[i];
            EXPECT_TRUE(Inside(r, client.width(), client.height())) << Places();
            EXPECT_GE(r.width(), client.width() * 2 / 3) << Places();
            EXPECT_GE(r.height(), client.height() / 2) << Places();
            if (i > 0) {
                EXPECT_GT(r.left, places[i - 1].left);
                EXPECT_GT(r.top, places[i - 1].top);
            }
        }
        EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                          std::string(VELMORA_BUILD_DIR) + "/main_window_cascade_" + size + ".png"));
    }
    EXPECT_TRUE(DiscardClickFile(client));
}

} // namespace
