// The bearing/time display in its window as the program shows it: an MDI
// frame with the program's menu, made the application's main window, on the
// offscreen screen, over a click file whose first section the display
// loads. Clicks are written into the file and come back through the loader;
// the mouse and keys reach the pane as they would from the desktop.
#pragma once
#include "ClickFileFixture.h"
#include "DisplayTestSupport.h"
#include "display/BearingTimeDisplay.h"
#include "display/Zoom.h"
#include "model/OldClick.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"
#include "resources/MainMenu.h"
#include "session/OfflineEvent.h"

#include <cmath>
#include <memory>
#include <vector>

namespace disptest {

struct ClickSpec {
    std::uint32_t sample = 0;
    double bearing = 90.0;
    std::uint16_t event = 0;    // event number and colour
    std::uint16_t flags = 0;
    std::int16_t peak = 6000;
    std::uint16_t samples = 200;
    std::uint8_t channels = 3;   // channel group
    std::uint16_t coda = 0;
};

class BearingWindowTest : public DisplayTest {
protected:
    static constexpr std::uint32_t kRate = 44100;

    void SetUp() override
    {
        DisplayTest::SetUp();
        g_FileLocked = false;
        g_FileOptionParams = FileOptionParams{};
        g_EventStorageParams = EventStorageParams{};
        g_TriggerParams = TriggerParams{};
        g_TrackingParams = TrackingParams{};
        file_ = std::make_unique<ClickFileFixture>(home_ / "display.clk");
    }
    void TearDown() override
    {
        CloseWindow();
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        file_.reset();
        plat::installApplicationMode(nullptr);
        // Later fixtures may build their panes before they reset the settings.
        g_DisplayParams = DisplayParams{};
        g_InputWaveFormat = InputWaveFormat{};
        DisplayTest::TearDown();
    }

    // A section of that many seconds holding the clicks, in time order.
    void Section(double seconds, std::vector<ClickSpec> clicks)
    {
        file_->Section(static_cast<std::uint32_t>(std::lround(seconds * kRate)));
        const double maxDelay = g_OfflineAnalysisParams.maxDelayMs * 0.001 * kRate;
        for (const ClickSpec& c : clicks) {
            ClickHeader header;
            header.StartSample = c.sample;
            header.Samples = c.samples;
            header.Peak0 = header.Peak1 = c.peak;
            header.Delay = static_cast<std::int16_t>(std::lround(std::cos(c.bearing * M_PI / 180.0) * maxDelay));
            header.EventId = c.event;
            header.EventColour = static_cast<std::uint8_t>(c.event);
            header.Flags = c.flags;
            header.FilteredAmplitude = 1000.0f;
            header.Channels = c.channels;
            header.Coda = c.coda;
            file_->Click(header);
        }
    }

    // Opens the first section and shows the display in a window of that
    // size; the pane gets what the frame leaves of it.
    void Show(int width = 1100, int height = 520)
    {
        file_->Open(1);
        auto frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame->setMenu(res::MainMenu());
        frame->show(plat::ShowCommand::Normal);
        plat::Frame& shown = *frame;
        plat::Application::instance()->setMainWindow(std::move(frame));
        display_ = &BearingTimeDisplay::Create(shown.client(), "Bearing / Time display");
        display_->Window()->setGeometry(0, 0, width, height);
        display_->UpdateDisplay(2);
        Process();
    }
    void CloseWindow()
    {
        if (!display_)
            return;
        delete std::exchange(display_, nullptr);
        plat::Application::instance()->setMainWindow(nullptr);
        Process();
    }

    static void Process() { plat::Application::instance()->processEvents(); }
    BearingTimeDisplay& Display() { return *display_; }
    BTPlot& Plot() { return display_->Plot(); }
    plat::PaintWindow& Pane() { return *display_->Plot().Pane(); }
    plat::Frame& MainFrame() { return *plat::Application::instance()->mainWindow(); }
    plat::WindowHandle Handle() { return display_->Handle(); }
    void Command(std::uint32_t id)
    {
        plat::sendMessage(Handle(), plat::WM_COMMAND, id, 0);
        Process();
    }

    // The loaded clicks, oldest first.
    static std::vector<OldClick*> Clicks()
    {
        std::vector<OldClick*> clicks;
        for (OldClick* c = OldClick::Oldest(); c; c = c->Newer())
            clicks.push_back(c);
        return clicks;
    }
    // Where a click lies on the pane: the pixel its symbol is centred on.
    plat::Point At(OldClick& click)
    {
        return {static_cast<int>(Plot().ClickX(click)), static_cast<int>(Plot().ClickY(click))};
    }
    // The pane's pixel of a time (seconds into the section).
    int XOf(double seconds) { return static_cast<int>(std::lround(Plot().SampleToX(std::llround(seconds * kRate)))); }

    // The mouse on the pane, as the desktop hands it over.
    void Press(plat::Point p) { Pane().mouseDown({p, plat::MouseButton::Left, plat::KsLeftButton}); }
    void Move(plat::Point p, bool held = true)
    {
        Pane().mouseMove({p, plat::MouseButton::None, held ? unsigned(plat::KsLeftButton) : 0u});
    }
    void Release(plat::Point p) { Pane().mouseUp({p, plat::MouseButton::Left, 0}); }
    void Tap(plat::Point p)
    {
        Press(p);
        Release(p);
    }
    void DoubleClick(plat::Point p)
    {
        Tap(p);
        Pane().mouseDoubleClick({p, plat::MouseButton::Left, plat::KsLeftButton});
        Release(p);
    }
    void Drag(plat::Point from, plat::Point to)
    {
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }

    std::unique_ptr<ClickFileFixture> file_;
    BearingTimeDisplay* display_ = nullptr;
};

} // namespace disptest
