/*
 * Shows the tracking settings in a modal dialog and writes them back when it closes with OK. Setup
 * copies the global parameters and the caller's path into the controls; closing checks the
 * interval first, then changes the globals, saves their block and last assigns the path through
 * the reference. The stored mode is 0 for none, 1 for plotted and 2 for sent, which is not the
 * order of the buttons.
 */
#include "display/TrackerOptions.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "resources/MapTemplates.h"
#include "session/ProgramShell.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kHelpContext = 2029;
constexpr long long kMaxInterval = 9999;
constexpr std::size_t kPathLimit = 258;

// Where "Browse" starts: the folder of the current path, else the home folder.
std::string BrowseFolder(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // With the error code a folder that can't be read counts as absent instead of throwing.
    if (!folder.empty() && std::filesystem::is_directory(folder, error))
        return folder.string();
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// The whole text as a whole number; nothing when anything else is in it.
std::optional<long long> WholeInteger(const std::string& text)
{
    const std::optional<long long> value = ReadInteger(text);
    if (!value)
        return std::nullopt;
    // The second parse only finds where the number ends: "30 " passes, while "30s" stops at the s
    // and gives nothing.
    char* end = nullptr;
    std::strtoll(text.c_str(), &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    return end && *end == '\0' ? value : std::nullopt;
}

} // namespace

TrackerOptions::TrackerOptions(plat::WindowHandle parent, std::string& serverPath)
    : plat::Dialog(res::TrackerOptionsTemplate(), parent), serverPath_(serverPath)
{
    // One handler serves all three buttons, since it reads the check state rather than the id.
    for (int id : {NoTracking, SendTracked, PlotTracked})
        onCommand(static_cast<std::uint32_t>(id), [this] { CmTrackingMode(); });
    onCommand(static_cast<std::uint32_t>(Browse), [this] { CmBrowse(); });
    onCommand(static_cast<std::uint32_t>(Help), [this] { CmHelp(); });
}

void TrackerOptions::setupWindow()
{
    const std::uint8_t mode = g_TrackingParams.trackingMode;
    setCheck(NoTracking, mode == 0 ? 1 : 0);
    setCheck(SendTracked, mode == 2 ? 1 : 0);
    setCheck(PlotTracked, mode == 1 ? 1 : 0);
    const std::uint16_t interval = g_TrackingParams.gpsInterval;
    setText(Interval, CFormat("%u", unsigned{interval}));
    setText(ServerPath, serverPath_);
    // Run once by hand so that the interval field starts enabled or disabled to match the stored
    // mode.
    CmTrackingMode();
}

void TrackerOptions::CmTrackingMode() { enable(Interval, check(PlotTracked) != 0); }

bool TrackerOptions::canClose()
{
    if (check(NoTracking)) {
        g_TrackingParams.trackingMode = 0;
    } else if (check(SendTracked)) {
        // In this mode and in mode 0 the interval field is not read, and the stored interval keeps
        // its value.
        g_TrackingParams.trackingMode = 2;
    } else {
        const std::optional<long long> interval = WholeInteger(text(Interval));
        // Tested before anything is stored, so a refused interval leaves the settings as they
        // were. The upper limit of 9999 also makes the cast to 16 bits below lossless.
        if (!interval || *interval <= 0 || *interval > kMaxInterval) {
            plat::messageBox(handle(),
                             "Update every: \"" + text(Interval) + "\" is not a whole number of seconds from 1 to " +
                                 std::to_string(kMaxInterval),
                             "Manual Tracking", plat::MB_OK | plat::MB_ICONSTOP);
            setFocus(Interval);
            return false;
        }
        g_TrackingParams.trackingMode = 1;
        g_TrackingParams.gpsInterval = static_cast<std::uint16_t>(*interval);
    }
    SaveBlocksOrComplain(handle(), BitTrackingParams);
    // A path longer than 258 characters is cut, not refused.
    serverPath_ = text(ServerPath).substr(0, kPathLimit);
    return true;
}

void TrackerOptions::CmBrowse()
{
    plat::FileDialogRequest request;
    request.title = "NMEA server programme";
    request.folder = BrowseFolder(text(ServerPath));
    if (const std::optional<std::string> chosen = plat::fileDialog(handle(), request))
        setText(ServerPath, *chosen);
}

void TrackerOptions::CmHelp()
{
    programShell().ShowHelp(kHelpContext);
}

bool RunTrackerOptions(plat::WindowHandle parent, std::string& serverPath)
{
    TrackerOptions dialog(parent, serverPath);
    return dialog.execute() == plat::IDOK;
}
