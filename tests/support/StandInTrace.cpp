/*
 * Keeps one process-wide list of names, in order of arrival, until it is cleared.
 */
#include "tests/support/StandInTrace.h"

#include <mutex>

namespace {
std::mutex g_Mutex;
std::vector<std::string> g_Calls;
} // namespace

void TraceStandInCall(const std::string& name)
{
    std::lock_guard lock(g_Mutex);
    g_Calls.push_back(name);
}

std::vector<std::string> StandInCalls()
{
    std::lock_guard lock(g_Mutex);
    // The copy is made under the lock, so later calls leave it unchanged.
    return g_Calls;
}

void ClearStandInCalls()
{
    std::lock_guard lock(g_Mutex);
    g_Calls.clear();
}
