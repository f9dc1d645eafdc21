/*
 * Brings the bearing/time display to the moment an offline event starts, opening the event's click
 * file first when another one is open. Both message handlers reduce their arguments to a storage
 * kind and an identifier and pass them to ShowEvent, which looks the event up afresh. With another
 * file open, ShowEvent opens the right one and posts a message that leads back to itself. With the
 * right file open, it makes the event's section current, has the display load it and then sets the
 * start time.
 */
#include "app/EventJump.h"

#include "app/DisplayWindows.h"
#include "model/FolderFiles.h"
#include "app/SonadexMDIClient.h"
#include "model/FilePathParts.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* OpenErrorCaption = "Error opening file";

// The display loads the current section (2) or moves to the display start (1).
enum : int { ShowPosition = 1, LoadSection = 2 };

void UpdateBearingDisplay(int mode)
{
    if (DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingUpdateDisplay(mode);
}

} // namespace

float EventDisplayStart(double seconds, std::int32_t span, std::uint32_t sectionSeconds)
{
    // The division is in whole seconds: a span of 25 puts the start 2 seconds before the event,
    // and a span below 10 gives no lead at all.
    double start = seconds - span / 10;
    // The sign is tested first because a negative span would become a huge unsigned number. With a
    // 600 s section, a 60 s span and an event at 590 s, the start of 584 is pulled back to 540.
    if (span >= 0 && sectionSeconds >= static_cast<std::uint32_t>(span))
        start = std::min(start, static_cast<double>(sectionSeconds - static_cast<std::uint32_t>(span)));
    return static_cast<float>(std::max(start, 0.0));
}

plat::LResult TSonadexMDIClient::EvOpenEventFile(plat::WParam eventAddress, plat::LParam)
{
    const auto* event = reinterpret_cast<const TOfflineEvent*>(eventAddress);
    if (!event)
        return 0;
    return ShowEvent(event->Kind(), static_cast<std::uint16_t>(event->Info().Id));
}

plat::LResult TSonadexMDIClient::EvOpenEventAgain(plat::WParam kind, plat::LParam id)
{
    return ShowEvent(static_cast<std::uint32_t>(kind), static_cast<std::uint16_t>(id));
}

plat::LResult TSonadexMDIClient::ShowEvent(std::uint32_t kind, std::uint16_t id)
{
    const TOfflineEvent* event = FindOfflineEvent(kind, id);
    if (!event)
        return 0;
    // Copies: opening a file or loading a section may rebuild the event lists.
    const std::string eventFile = event->Info().FirstFile;
    const double eventStart = event->Info().StartDate;
    event = nullptr;

    const auto parts = SplitFilePath(g_ClickFilePath);
    if (!parts)
        return 0;
    if (eventFile != parts->name + "." + parts->extension) {
        const std::string path = PathInFolder(parts->folder, eventFile);
        std::error_code error;
        // With an error code this gives false instead of throwing, so a path that cannot be
        // examined ends in the same message as a missing file.
        if (!std::filesystem::is_regular_file(path, error)) {
            plat::messageBox(handle(),
                             "File " + eventFile + " is not in the current working directory, " + parts->folder +
                                 "\n you will have to open it manually",
                             "File not found", plat::MB_ICONSTOP);
            return 0;
        }
        OpenClickFile(path, false);
        // Only the event's own file goes on to the jump: a file that could
        // not be opened, or an old file that could not be closed (while the
        // program is busy), ends it here.
        if (!g_ClickFile || CurrentFileName() != eventFile) {
            plat::messageBox(handle(), "The file " + path + " could not be opened", OpenErrorCaption,
                             plat::MB_ICONSTOP);
            return 0;
        }
        // On the second pass the names match and this branch is skipped. The 1 returned here means
        // only that the message was posted.
        return plat::postMessage(handle(), MainMsgOpenEventAgain, kind, id) ? 1 : 0;
    }

    if (!g_ClickFile)
        return 0;
    const plat::SystemTime start = DaysToSystemTime(eventStart);
    SectionPoint* section = FindSectionAtTime(start);
    if (!section) {
        plat::messageBox(handle(), "The correct file section cannot be found", OpenErrorCaption, plat::MB_ICONSTOP);
        return 0;
    }
    g_CurrentSection = section;
    UpdateBearingDisplay(LoadSection);
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    // A rate of 0 gives 0 seconds, and a positive span then skips the limit at the section end.
    const std::uint32_t sectionSeconds = rate ? section->duration / rate : 0;
    const double seconds = static_cast<double>(plat::epochMs(start) - plat::epochMs(section->start)) / 1000.0;
    const std::int32_t span = g_DisplayParams.windowLength;
    g_DisplayParams.startTime = EventDisplayStart(seconds, span, sectionSeconds);
    UpdateBearingDisplay(ShowPosition);
    return 1;
}
