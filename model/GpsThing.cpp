#include "model/GpsThing.h"

#include "model/ListLinks.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"

#include <cmath>

namespace {
ListLinks<GPSTHING> g_fixes;
std::function<plat::SystemTime()> g_wavStartTime;

bool IsWavInput(std::uint32_t deviceType) { return deviceType == 2 || deviceType == 4; }
} // namespace

GPSTHING::GPSTHING(const GPSINFO& info, SectionPoint* owner) : fix(info), section(owner)
{
    if (const SectionPoint* first = FirstSection()) {
        const StoredSystemTime stamp = fix.timeStamp;
        seconds = static_cast<std::int32_t>(std::trunc(SecondsBetween(stamp.value(), first->start)));
    }
    g_fixes.append(this);
}

GPSTHING::~GPSTHING() { g_fixes.unlink(this); }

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

GPSINFO NewGpsInfo()
{
    GPSINFO info;
    const std::uint32_t deviceType = LockedCopy(g_InputDeviceParams).deviceType;
    info.timeStamp = (IsWavInput(deviceType) && g_wavStartTime) ? g_wavStartTime()
                                                                : GetCurrentTime(static_cast<int>(deviceType));
    return info;
}

void InstallWavStartTime(std::function<plat::SystemTime()> source) { g_wavStartTime = std::move(source); }
