/*
 * Keeps one plain counter, unguarded because a single thread uses it.
 */
#include "acquisition/NiFrames.h"

namespace {

std::uint32_t g_niFrames = 0;

} // namespace

std::uint32_t NiFrameCount()
{
    return g_niFrames;
}

void NiResetFrames()
{
    g_niFrames = 0;
}

void NiAddFrames(std::uint32_t frames)
{
    g_niFrames += frames;
}
