// The click waveform window as the program shows it: an MDI frame with the
// program's menu, made the application's main window, on the offscreen
// screen, with the waveform window in its client. Clicks with a realistic
// waveform (a decaying tone burst on both hydrophones, the second one some
// samples late) are made by the detector's path and linked into the click
// list.
#pragma once
#include "BurstFrames.h"
#include "DisplayTestSupport.h"
#include "display/ClickPlot.h"
#include "display/ClickWave.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/WindowGrab.h"
#include "resources/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace disptest {

// A packed header field by value, for comparisons that would bind a reference to it.
template <class T>
T Copy(T value)
{
    return value;
}

// A detected click holding these frames, linked as the newest; its peaks
// measured from the frames, its delay as given.
inline OldClick* LinkFrames(const std::vector<std::int16_t>& frames, std::uint32_t start, std::int32_t number,
                            std::int16_t delay = 0)
{
    const auto n = static_cast<std::uint16_t>(frames.size() / 2);
    NewClick open;
    open.Set(frames.data(), start);
    OldClick* click = open.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), n, 3, number).release();
    ClickHeader& header = click->HeaderSet(1);
    for (int c = 0; c < 2; ++c) {
        int peak = 0;
        for (std::size_t i = static_cast<std::size_t>(c); i < frames.size(); i += 2)
            peak = std::max(peak, std::abs(int{frames[i]}));
        (c == 0 ? header.Peak0 : header.Peak1) = static_cast<std::int16_t>(std::min(peak, 32767));
    }
    header.Delay = delay;
    header.IPI = 0;
    click->HeaderSet(2) = header;
    click->LinkAsNewest();
    return click;
}

class ClickWaveTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        g_TriggerParams = TriggerParams{};
        g_InputDeviceParams = InputDeviceParams{};
        g_FileOptionParams = FileOptionParams{};
        g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};
        auto frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame->setMenu(res::MainMenu());
        frame->show(plat::ShowCommand::Normal);
        frame_ = frame.get();
        plat::Application::instance()->setMainWindow(std::move(frame));
        wave_ = &frame_->client().createChild<TClickWave>("Click Waveform");
        wave_->setGeometry(0, 0, 820, 440);
        Process();
    }
    void TearDown() override
    {
        plat::Application::instance()->setMainWindow(nullptr);
        Process();
        OldClick::DeleteAll();
        g_DisplayParams = DisplayParams{};
        g_TriggerParams = TriggerParams{};
        DisplayTest::TearDown();
    }

    static void Process() { plat::Application::instance()->processEvents(); }
    TClickWave& Wave() { return *wave_; }
    ClickPlot& Pane() { return wave_->Pane(); }
    void Command(std::uint32_t id)
    {
        plat::sendMessage(wave_->handle(), plat::WM_COMMAND, id, 0);
        Process();
    }
    // Saves what the window shows into the build folder.
    void Grab(const std::string& name)
    {
        Process();
        EXPECT_TRUE(plat::grabWindowToPng(wave_->handle(), std::string(VELMORA_BUILD_DIR) + "/" + name + ".png"))
            << name;
    }
    // The mouse on the pane, as the desktop hands it over.
    void Press(plat::Point p) { Pane().mouseDown({p, plat::MouseButton::Left, plat::KsLeftButton}); }
    void Move(plat::Point p) { Pane().mouseMove({p, plat::MouseButton::None, plat::KsLeftButton}); }
    void Release(plat::Point p) { Pane().mouseUp({p, plat::MouseButton::Left, 0}); }
    void Drag(plat::Point from, plat::Point to)
    {
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }
    // The pane's x of a sample.
    int XOf(int sample) { return static_cast<int>(std::lround(sample * double{Wave().XScale()})); }

    plat::Frame* frame_ = nullptr;
    TClickWave* wave_ = nullptr;
};

} // namespace disptest
