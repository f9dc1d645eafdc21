// The power-spectrum correlation window as the program shows it: in the MDI
// client of the program's frame, beside the bearing/time display over a
// click file. Clicks in memory with realistic waveforms (decaying tone
// bursts) are made to order; their spectra differ with their pitch.
#pragma once
#include "BearingWindowFixture.h"
#include "ClickWaveFixture.h"
#include "display/PowerCorr.h"
#include "display/PowerGraph.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/WindowGrab.h"

#include <algorithm>
#include <string>

namespace disptest {

class PowerCorrTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        g_OfflineIdParams = OfflineIdParams{};
    }
    void TearDown() override
    {
        CloseSpectrumWindow();
        g_OfflineIdParams = OfflineIdParams{};
        g_OfflineAnalysisParams = AnalysisParams{};
        BearingWindowTest::TearDown();
    }

    // The window in the frame's client (a frame of its own when no display was shown).
    TPowerCorr& OpenSpectrumWindow(int width = 720, int height = 420)
    {
        if (!plat::Application::instance()->mainWindow()) {
            auto frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
            frame->setMenu(res::MainMenu());
            frame->show(plat::ShowCommand::Normal);
            plat::Application::instance()->setMainWindow(std::move(frame));
        }
        TPowerCorr& window = MainFrame().client().createChild<TPowerCorr>("Power Spectrum");
        window.setGeometry(0, 0, width, height);
        Process();
        return window;
    }
    // The display over the first section with the window beside it; the
    // section's slots are founded as at every load.
    void ShowWithSpectrum()
    {
        Show();
        OpenSpectrumWindow();
        Display().UpdateDisplay(2);
        Process();
    }
    void CloseSpectrumWindow()
    {
        if (g_PowerCorrWindow)
            MainFrame().client().destroyChild(*g_PowerCorrWindow);
        Process();
    }
    TPowerCorr& Window() { return *g_PowerCorrWindow; }
    PowerGraph& Graph() { return g_PowerCorrWindow->Pane(); }

    // A click in memory: a tone burst of `cycles` per 100 samples at a
    // bearing (from its delay), labelled into an event of the same colour.
    static OldClick* BurstClick(std::uint32_t start, double cycles, std::uint16_t event = 0, double bearing = 90.0,
                                double peak = 8000.0)
    {
        static std::int32_t number = 0;
        OldClick* click = LinkFrames(BurstFrames(400, 40, 0, peak, cycles), start, ++number);
        ClickHeader& header = click->HeaderSet(1);
        const double maxDelay = g_OfflineAnalysisParams.maxDelayMs * 0.001 * g_InputWaveFormat.samplesPerSec;
        header.Delay = static_cast<std::int16_t>(std::lround(std::cos(bearing * M_PI / 180.0) * maxDelay));
        header.EventId = event;
        header.EventColour = static_cast<std::uint8_t>(event);
        return click;
    }

    // What the frame and the pane draw, as recorded calls.
    std::string FrameCalls()
    {
        plat::RecordingContext dc;
        Window().Paint(dc);
        return dc.text();
    }
    std::string PaneCalls()
    {
        plat::RecordingContext dc;
        Graph().paint(dc, Graph().clientRect());
        return dc.text();
    }
    static bool Has(const std::string& calls, const std::string& text)
    {
        return calls.find(text) != std::string::npos;
    }
    // The boxes shown since the last look, as "caption|text".
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        for (const auto& shown : answers_->shown())
            boxes.push_back(shown.caption + "|" + shown.text);
        answers_->clear();
        return boxes;
    }
    void GrabSpectrum(const std::string& name)
    {
        Process();
        EXPECT_TRUE(plat::grabWindowToPng(Window().handle(), std::string(VELMORA_BUILD_DIR) + "/" + name + ".png"))
            << name;
    }
};

} // namespace disptest
