#include "platform/system/MessageBeep.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace plat {
namespace {

std::mutex g_soundMutex;
std::function<void()> g_sound;

} // namespace

void messageBeep()
{
    std::function<void()> sound;
    {
        // Copied out so that the sound runs unlocked: it may take its time
        // or install another sound.
        std::lock_guard lock(g_soundMutex);
        sound = g_sound;
    }
    if (sound) {
        sound();
        return;
    }
    // The terminal's bell: the only sound a machine without a sound server is sure to have.
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

std::function<void()> installMessageBeep(std::function<void()> sound)
{
    std::lock_guard lock(g_soundMutex);
    return std::exchange(g_sound, std::move(sound));
}

} // namespace plat
