/*
 * Passes check marks and commands to the main window, looked up afresh on each call, so calls made
 * before it exists are harmless.
 */
#include "display/MainMenuChecks.h"

#include "platform/core/MessageCore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"

namespace {

plat::Frame* MainFrame()
{
    plat::Application* app = plat::Application::instance();
    return app ? app->mainWindow() : nullptr;
}

} // namespace

void CheckMainMenuItem(std::uint32_t id, bool checked)
{
    if (plat::Frame* frame = MainFrame())
        frame->setCommandChecked(id, checked);
}

std::optional<bool> MainMenuItemChecked(std::uint32_t id)
{
    if (plat::Frame* frame = MainFrame())
        return frame->isCommandChecked(id);
    return std::nullopt;
}

void PostMainWindowCommand(std::uint32_t id)
{
    // Posted, so the command runs after the caller has returned to the message loop.
    if (plat::Frame* frame = MainFrame())
        plat::postMessage(frame->handle(), plat::WM_COMMAND, id);
}
