// The windows a run shows, after a run of a sperm-whale recording with the
// built-in settings, in a main window of 1600x1000 and in one of 682x426
// (two thirds of a 1024x640 screen, as the program opens there): no text of
// the Click Waveform window runs into another or out of the window, the
// bearing/time pane draws no text that its clicks could cover (the tick
// times stand above it), and the trigger window's value boxes are whole.
// The main window and each of its windows are grabbed to PNGs in the build
// folder for a person to look at.
//
// Then the run's windows, with a cross-correlation window open, tiled in
// main windows from large to very small: in every window and pane no text
// runs into another, over a trace or out of its window, and no text of a
// window stands where one of its panes lies. Each window is painted as the
// screen paints it, its texts measured in the fonts it draws them in; the
// main window is grabbed to a PNG at each size.
#include "DisplayAppFixture.h"

#include "acquisition/windows/RealTimeAnal.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickPlot.h"
#include "display/ClickWave.h"
#include "display/XCorrWin.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/PaintWindow.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "tests/display/DrawnTexts.h"
#include "tests/display/ScreenTexts.h"
#include "tests/support/SpeciesRecording.h"
#include "tests/support/TestWav.h"

#include <QAbstractScrollArea>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct WindowSize {
    int width;
    int height;
};

// The program after a run of a sperm-whale recording, its main window of
// the size given.
class RunsWindows : public DisplayAppFixture {
protected:
    std::unique_ptr<TSonadexApp> RunSpermWhales(WindowSize size)
    {
        species::Plan plan;
        plan.clicks = 60;
        const species::Recording recording = species::Make(species::Species::SpermWhale, plan);
        const fs::path wav = home_ / "sperm.wav";
        testwav::WriteWav(wav, recording.rate, 2, recording.samples);

        auto app = StartApp();
        QWidget* window = plat::widgetOf(app->MainFrame()->handle());
        EXPECT_TRUE(window);
        if (!window)
            return app;
        window->showNormal();
        window->resize(size.width, size.height);
        app->processEvents();

        e2e::UseDirectWavInput(wav, (home_ / "clicks").string());
        TSonadexMDIClient& client = *app->MDIClient();
        EXPECT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        EXPECT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; }));
        RunUntil(*app, [] { return false; }, std::chrono::milliseconds(300));
        return app;
    }
};

class ScreensAfterARun : public RunsWindows, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(ScreensAfterARun, PicturesOfTheRunsWindows)
{
    const WindowSize size = GetParam();
    auto app = RunSpermWhales(size);
    ASSERT_FALSE(HasFailure());
    QWidget* window = plat::widgetOf(app->MainFrame()->handle());
    TSonadexMDIClient& client = *app->MDIClient();

    // The Click Waveform's texts stand apart, inside the window.
    ASSERT_TRUE(g_ClickWaveWindow);
    plat::RecordingContext wave;
    g_ClickWaveWindow->DrawHeader(wave);
    const std::vector<disptest::DrawnText> texts = disptest::TextsDrawn(wave);
    EXPECT_FALSE(texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const disptest::DrawnText& t = texts[i];
        EXPECT_TRUE(t.left >= 0 && t.right <= g_ClickWaveWindow->Client().clientWidth() && t.top >= 0 &&
                    t.bottom <= g_ClickWaveWindow->Client().clientHeight())
            << t.text;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(disptest::Overlap(t, texts[j])) << t.text << " / " << texts[j].text;
    }
    // The bearing/time pane writes nothing its clicks are drawn over.
    ASSERT_TRUE(g_BearingDisplay);
    plat::RecordingContext pane;
    g_BearingDisplay->Plot().DrawPlot(pane, g_BearingDisplay->Plot().ClientRect(), false);
    EXPECT_TRUE(disptest::TextsDrawn(pane).empty());
    // The trigger window's value boxes are whole.
    ASSERT_TRUE(g_TriggerWindow);
    for (const TriggerWindowField* field : {&g_TriggerWindow->OffField(), &g_TriggerWindow->OnField()})
        EXPECT_LE(field->Rect().right, g_TriggerWindow->View().clientWidth()) << field->Text();

    const std::string suffix = std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    const std::string folder = std::string(VELMORA_BUILD_DIR) + "/";
    EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(), folder + "screens_main_" + suffix));
    for (QMdiSubWindow* child : window->findChild<QMdiArea*>()->subWindowList()) {
        std::string title = child->windowTitle().toStdString();
        for (char& c : title)
            if (c == ' ' || c == '/')
                c = '_';
        child->grab().save(QString::fromStdString(folder + "screens_" + title + "_" + suffix));
    }
    EXPECT_TRUE(client.CloseClickFile());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensAfterARun, ::testing::Values(WindowSize{1600, 1000}, WindowSize{682, 426}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// From a large screen down to a main window whose display windows have no
// room left for their plots.
constexpr WindowSize kSizes[] = {{1600, 1000}, {1024, 640}, {682, 426}, {600, 380}, {520, 330},
                           {450, 280},   {400, 250},  {340, 220}, {300, 190}};

// The window a paint window draws in and the client areas of its panes, in
// its own client pixels.
struct Painted {
    std::string title;
    plat::PaintWindow* window;
    QWidget* surface;
};

QWidget* SurfaceOf(QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    return area ? area->viewport() : widget;
}

std::vector<Painted> PaintWindowsOf(QMdiSubWindow* child)
{
    std::vector<Painted> found;
    std::set<plat::PaintWindow*> seen;
    for (QWidget* widget : child->findChildren<QWidget*>()) {
        const plat::RegisteredWindow registered = plat::registeredWindowOf(widget);
        auto* window = dynamic_cast<plat::PaintWindow*>(registered.window);
        if (!window || registered.widget != widget || !widget->isVisible() || !seen.insert(window).second)
            continue;
        found.push_back({child->windowTitle().toStdString(), window, SurfaceOf(widget)});
    }
    return found;
}

std::string Describe(const disptest::DrawnText& t)
{
    std::ostringstream out;
    out << '"' << t.text << "\" (" << t.left << ',' << t.top << ")-(" << t.right << ',' << t.bottom << ')';
    return out.str();
}

// Every fault of one painted window's texts.
std::vector<std::string> TextFaults(const Painted& painted, const std::vector<Painted>& all)
{
    plat::PaintWindow& window = *painted.window;
    disptest::ScreenTexts dc;
    window.paint(dc, window.clientRect());
    std::vector<std::string> faults;
    const int w = window.clientWidth(), h = window.clientHeight();
    // The panes that lie in this window, where its texts would be hidden.
    std::vector<QRect> panes;
    for (const Painted& other : all)
        if (other.window != painted.window && painted.surface->isAncestorOf(other.surface))
            panes.push_back(QRect(other.surface->parentWidget()->mapTo(painted.surface, QPoint(0, 0)),
                                  other.surface->parentWidget()->size()));
    for (std::size_t i = 0; i < dc.texts.size(); ++i) {
        const disptest::DrawnText& t = dc.texts[i];
        if (t.left < 0 || t.top < 0 || t.right > w || t.bottom > h)
            faults.push_back(Describe(t) + " leaves the window of " + std::to_string(w) + "x" + std::to_string(h));
        for (std::size_t j = 0; j < i; ++j)
            if (disptest::Overlap(t, dc.texts[j]))
                faults.push_back(Describe(t) + " runs into " + Describe(dc.texts[j]));
        for (const std::vector<plat::Point>& trace : dc.traces)
            if (disptest::Crosses(trace, t)) {
                faults.push_back(Describe(t) + " stands over a trace");
                break;
            }
        for (const QRect& pane : panes)
            if (t.left < pane.right() + 1 && pane.left() < t.right && t.top < pane.bottom() + 1 && pane.top() < t.bottom)
                faults.push_back(Describe(t) + " stands where a pane lies");
    }
    return faults;
}

class TextsFitEverySize : public RunsWindows {};

TEST_F(TextsFitEverySize, NoTextRunsIntoAnotherOverATraceOrOutOfItsWindow)
{
    auto app = RunSpermWhales(kSizes[0]);
    ASSERT_FALSE(HasFailure());
    QWidget* main = plat::widgetOf(app->MainFrame()->handle());
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_TRUE(RunUntil(*app, [] { return g_ClickWaveWindow && g_ClickWaveWindow->HasFrames(); }));

    // Two segments of the shown click, one in each channel's band: the
    // cross-correlation window opens on them.
    g_DisplayParams.waveMeasurement = 0;
    ClickPlot& pane = g_ClickWaveWindow->Pane();
    const int n = g_ClickWaveWindow->FrameCount();
    const double xs = g_ClickWaveWindow->XScale();
    const auto x = [xs](int sample) { return static_cast<int>(sample * xs); };
    const int band0 = pane.clientHeight() / 4, band1 = 3 * pane.clientHeight() / 4;
    pane.mouseDown({{x(n / 4), band0}, plat::MouseButton::Left, plat::KsLeftButton});
    pane.mouseMove({{x(n / 2), band0}, plat::MouseButton::None, plat::KsLeftButton});
    pane.mouseUp({{x(n / 2), band0}, plat::MouseButton::Left, 0});
    pane.mouseDown({{x(n / 4), band1}, plat::MouseButton::Left, plat::KsLeftButton});
    pane.mouseUp({{x(n / 4), band1}, plat::MouseButton::Left, 0});
    ASSERT_TRUE(RunUntil(*app, [] { return g_XCorrWindow != nullptr; }));
    client.tileChildren();

    for (const WindowSize& size : kSizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        main->resize(size.width, size.height);
        client.tileChildren();
        RunUntil(*app, [] { return false; }, std::chrono::milliseconds(300));
        QMdiArea* area = main->findChild<QMdiArea*>();
        ASSERT_TRUE(area);
        std::set<std::string> checked;
        for (QMdiSubWindow* child : area->subWindowList()) {
            checked.insert(child->windowTitle().toStdString());
            const std::vector<Painted> painted = PaintWindowsOf(child);
            for (const Painted& p : painted)
                for (const std::string& fault : TextFaults(p, painted))
                    ADD_FAILURE() << p.title << ": " << fault;
        }
        for (const char* title : {"Bearing / Time display", "Click Waveform", "Power Spectrum", "Cross Correlation",
                                  "First Level Trigger", "Automatic Identification"})
            EXPECT_EQ(checked.count(title), 1u) << title;
        EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                          std::string(VELMORA_BUILD_DIR) + "/texts_fit_" + name + ".png"));
    }
    EXPECT_TRUE(client.CloseClickFile());
}

} // namespace
