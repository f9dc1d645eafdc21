#include "model/GpsThing.h"

#include "model/ListLinks.h"
#include "model/SectionPoint.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
ListLinks<GPSTHING> g_fixes;
std::uint64_t g_deletions = 0;
std::function<plat::SystemTime()> g_wavStartTime;

// Whole seconds from the start to the stamp, held to the 32-bit range while
// still a double: a fix stamped centuries away (a receiver's year 9999 or
// 1900) lands at the far end of the time order instead of wrapping.
std::int32_t SecondsFrom(const plat::SystemTime& start, const plat::SystemTime& stamp)
{
    using Limits = std::numeric_limits<std::int32_t>;
    const double seconds = std::trunc(SecondsBetween(stamp, start));
    return static_cast<std::int32_t>(std::clamp(seconds, double{Limits::min()}, double{Limits::max()}));
}
} // namespace

GPSTHING::GPSTHING(const GPSINFO& info, SectionPoint* owner) : fix(info), section(owner)
{
    if (const SectionPoint* first = FirstSection()) {
        const StoredSystemTime stamp = fix.timeStamp;
        seconds = SecondsFrom(first->start, stamp.value());
    }
    g_fixes.append(this);
}

GPSTHING::~GPSTHING()
{
    g_fixes.unlink(this);
    ++g_deletions;
}

void GPSTHING::DeleteAll()
{
    g_fixes.deleteWhere([](const GPSTHING*) { return true; });
}

void GPSTHING::DeleteSection(const SectionPoint* owner)
{
    g_fixes.deleteWhere([owner](const GPSTHING* fix) { return fix->section == owner; });
}

GPSTHING* GPSTHING::First() { return g_fixes.first; }
GPSTHING* GPSTHING::Last() { return g_fixes.last; }
std::uint64_t GPSTHING::Deletions() { return g_deletions; }

GPSINFO NewGpsInfo()
{
    GPSINFO info;
    const std::uint32_t deviceType = LockedCopy(g_InputDeviceParams).deviceType;
    info.timeStamp = (IsWavInput(deviceType) && g_wavStartTime) ? g_wavStartTime()
                                                                : GetCurrentTime(static_cast<int>(deviceType));
    return info;
}

void InstallWavStartTime(std::function<plat::SystemTime()> source) { g_wavStartTime = std::move(source); }
