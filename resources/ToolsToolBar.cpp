/*
 * Builds the constant table of the tool bar. Three small helpers turn buttons, gaps and text
 * fields into entries of one type, and the order in the table is the order of the entries.
 */
#include "resources/ToolsToolBar.h"

#include "model/CommandIds.h"
#include "resources/Icons.h"

#include <array>

namespace res {
namespace {

using plat::ToolBarEntry;

// label: the button's name where no menu item names its command.
constexpr ToolBarEntry B(std::uint32_t id, const char* icon, const char* label = "")
{
    // The entry takes label before icon, the reverse of this helper's parameters. Both are texts,
    // so a mix-up can go unnoticed by the compiler.
    return {ToolBarEntry::Button, id, 0, label, icon};
}
// The third value depends on the kind: a width in pixels here, a number of characters for a text
// field, 0 for a button.
constexpr ToolBarEntry Sep(int pixels) { return {ToolBarEntry::Separator, 0, pixels}; }
constexpr ToolBarEntry Text(std::uint32_t id, int characters) { return {ToolBarEntry::TextGadget, id, characters}; }

// Gaps of 12 part the groups, gaps of 6 the items that are closer related. Only three buttons
// bring their own label.
constexpr auto Tools = std::to_array<ToolBarEntry>({
    B(CmFileNewId, icons::New), B(CmFileOpenId, icons::Open), B(CmFileSaveId, icons::Save), Sep(6),
    B(CmPreviousFileId, icons::PreviousFile), B(CmPreviousSectionId, icons::PreviousSection), B(CmNextSectionId, icons::NextSection), B(CmNextFileId, icons::NextFile),
    Sep(12),
    B(CmStartId, icons::Start), B(CmStopId, icons::Stop), Sep(12),
    B(CmStoreEventsInClkFileId, icons::EventsInClickFile, "Events in Click File"), B(CmStoreEventsInDatabaseId, icons::EventsInDatabase, "Events in Database"),
    Sep(12),
    B(CmRunOfflineIdId, icons::RunTrainId), B(CmStopOfflineIdId, icons::StopTrainId),
    B(CmMakeStartClick, icons::TrainStart), B(CmPlayClickSequenceId, icons::PlayClicks), B(CmPlayWavFileId, icons::PlayWav),
    B(CmPlaybackSpeedId, icons::PlaybackSpeed), Sep(6),
    B(CmReDraw, icons::ReDraw), B(CmToggleIci, icons::NextAxis, "Next Vertical Axis"), B(CmZoomIn, icons::ZoomIn),
    B(CmZoomOut, icons::ZoomOut), B(CmRemoveMark, icons::UnMark), Sep(12),
    B(CmClickColoursSingleId, icons::TrainColours), B(CmClickColoursLinkedId, icons::LinkedColours), B(CmClickColoursTypeId, icons::TypeColours), Sep(12),
    Text(InputDeviceGadgetId, 16), Sep(6),
    Text(SectionCountGadgetId, 3), Sep(12),
    B(CmHelpContentsId, icons::Help),
});

} // namespace

// Tools has static storage, so a table that merely views it stays valid after the return.
plat::ToolBarTable ToolsToolBar() { return Tools; }

} // namespace res
