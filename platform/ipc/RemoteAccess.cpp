/*
 * Keeps a process-wide list of inclusive message ranges under a mutex; one function appends to it
 * and the other searches it. The list starts empty and does not shrink, so an accepted number
 * stays accepted.
 */
#include "platform/ipc/RemoteAccess.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {

namespace {

struct AcceptedRanges {
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
};

AcceptedRanges& accepted()
{
    static AcceptedRanges instance;
    return instance;
}

} // namespace

void acceptFromOtherProcesses(std::uint32_t first, std::uint32_t last)
{
    if (first > last)
        return;
    AcceptedRanges& list = accepted();
    std::lock_guard lock(list.mutex);
    list.ranges.emplace_back(first, last);
}

bool acceptedFromOtherProcesses(std::uint32_t message)
{
    AcceptedRanges& list = accepted();
    std::lock_guard lock(list.mutex);
    // Ranges may overlap or repeat, as one match is enough. With 10..12 listed, 10 and 12 pass and
    // 13 does not.
    return std::any_of(list.ranges.begin(), list.ranges.end(),
                       [message](const auto& range) { return range.first <= message && message <= range.second; });
}

} // namespace plat
