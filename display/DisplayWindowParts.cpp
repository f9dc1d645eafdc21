/*
 * Wires handlers into windows that the caller owns and keeps alive, and writes texts to files for
 * them. NightDayFollower puts a window between the MDI client and its pane, so a scheme message
 * travels from client to window to pane, each repainting on arrival. Handlers are stored in the
 * windows themselves and run later from the message loop.
 */
#include "display/DisplayWindowParts.h"

#include "app/TextOutputFile.h"
#include "display/BearingTimeDisplay.h"
#include "display/DisplayClientArea.h"
#include "display/NightDay.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/gdi/Colour.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"

#include <memory>
#include <utility>

namespace {

constexpr int kModeDetecting = 2;

} // namespace

bool DisplayWindowMayClose()
{
    return plat::applicationMode() != kModeDetecting && !g_ClickFile;
}

void SaveTextFileAs(plat::WindowHandle owner, const std::function<std::string()>& text, unsigned icon)
{
    const std::optional<std::string> name = AskTextOutputName(owner, FixedText(g_FileOptionParams.folder));
    if (!name)
        return;
    const std::unique_ptr<TextOutputFile> file = TextOutputFile::Create(*name, owner, "Cannot open output file %s", icon);
    if (!file)
        return;
    // The text is made only here, so a cancelled dialog or a file that cannot be opened costs no
    // work in text().
    file->Write(text());
    file->Close(owner);
}

void ConnectClientArea(DisplayClientArea& area, ClientAreaHandlers handlers)
{
    area.onPaint = std::move(handlers.paint);
    area.onSize = std::move(handlers.size);
    // Each callback is moved into the lambda that outlives this call; presses of other buttons are
    // ignored.
    area.onMouseDown = [press = std::move(handlers.rightPress)](const plat::MouseEvent& e) {
        if (e.button == plat::MouseButton::Right)
            press(e.position);
    };
    area.onDoubleClick = [doubleClick = std::move(handlers.leftDoubleClick)](const plat::MouseEvent& e) {
        if (e.button == plat::MouseButton::Left)
            doubleClick();
    };
}

NightDayFollower::NightDayFollower(plat::MdiClient& client, plat::MdiChild& window, plat::PaintWindow& area,
                                   plat::PaintWindow& pane)
    : window_(window.handle()), pane_(pane.handle())
{
    // The area is captured by reference, so it must outlive the window's message handling.
    window.onMessage(AppMsgNightDay, [owner = window_, &area](plat::WParam scheme, plat::LParam lParam) -> plat::LResult {
        NightDayWindowOnNightDay(owner, static_cast<int>(scheme), lParam);
        area.invalidate();
        return 0;
    });
    RegisterNightDayChild(client.handle(), window_);
    RegisterNightDayChild(window_, pane_);
}

NightDayFollower::~NightDayFollower()
{
    // Works from the handles copied at construction and undoes both registrations, the window's
    // with the client and the pane's with the window.
    UnregisterNightDayChild(window_);
    UnregisterNightDayChild(pane_);
}

void SetUpPlotPane(plat::PaintWindow& pane, std::function<void()> fitToParent)
{
    pane.setCursor(plat::CursorShape::Cross);
    pane.setBackground(plat::colours::White);
    pane.onMessage(AppMsgNightDay, [&pane](plat::WParam, plat::LParam) -> plat::LResult {
        pane.invalidate();
        return 0;
    });
    pane.onMessage(PlotMsgLayout, [fit = std::move(fitToParent)](plat::WParam, plat::LParam) -> plat::LResult {
        fit();
        return 0;
    });
    // Posted rather than sent, and after its handler is set: the fit runs from the message loop,
    // once the caller has finished setting up.
    plat::postMessage(pane.handle(), PlotMsgLayout);
}
