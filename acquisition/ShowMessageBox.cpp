#include "acquisition/ShowMessageBox.h"

#include "platform/core/Seams.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_beepMutex;
std::function<void()> g_beepListener;

} // namespace

int ShowMessageBox(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style)
{
    return plat::messageBox(owner, text, caption, style);
}

void MessageBeep()
{
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> guard(g_beepMutex);
        listener = g_beepListener;
    }
    if (listener) {
        listener();
        return;
    }
    // The terminal's bell: the only sound a machine without a sound server is sure to have.
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void InstallBeepListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> guard(g_beepMutex);
    g_beepListener = std::move(listener);
}
