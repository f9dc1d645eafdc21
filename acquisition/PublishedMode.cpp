/*
 * Holds the mode in one atomic; relaxed order suffices because no other data depends on it.
 */
#include "acquisition/PublishedMode.h"

#include <atomic>

namespace {

std::atomic<std::int32_t> g_publishedMode{1};

} // namespace

void PublishApplicationMode(std::int32_t mode)
{
    g_publishedMode.store(mode, std::memory_order_relaxed);
}

std::int32_t PublishedApplicationMode()
{
    return g_publishedMode.load(std::memory_order_relaxed);
}
