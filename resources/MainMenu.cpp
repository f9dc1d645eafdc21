/*
 * Builds the main window's menu and its shortcut keys as two compile-time tables. Small helper
 * functions turn a command id and a text into menu entries, and the nesting of the menus is
 * written as a flat run of entries between Popup and End. Both tables name commands by the same
 * ids, so a key and its menu item stand for one command. MainMenu() and MainAccelerators() hand
 * the tables out.
 */
#include "resources/MainMenu.h"

#include "model/CommandIds.h"
#include "platform/ui/StandardCommands.h"

#include <array>

namespace res {
namespace {

using plat::MenuEntry;

// The helpers are constexpr because Menu100 is: a call to an ordinary function in its initialiser
// would not compile. They share their names with MenuEntry's kinds, which is why the kinds are
// written with MenuEntry:: in front.
constexpr MenuEntry Item(std::uint32_t id, const char* text) { return {MenuEntry::Item, id, text}; }
// Gives the state the item starts in. The table is constant, so a later change has to be made on
// the menu built from it, not here.
constexpr MenuEntry Greyed(std::uint32_t id, const char* text)
{
    // The entry is filled by position, so the empty fourth field has to be written out to reach
    // the flags in the fifth.
    return {MenuEntry::Item, id, text, "", MenuEntry::Greyed};
}
// Used for the starting choice in a set, such as "&Medium" among the scroll speeds, and for a
// switch that begins on, such as "&Play Clicked on Clicks". The mark is only a starting picture:
// if the program's own default changes, this entry must change with it.
constexpr MenuEntry Checked(std::uint32_t id, const char* text)
{
    return {MenuEntry::Item, id, text, "", MenuEntry::Checked};
}
// A pop-up only opens a list and raises no command, so its id is 0. The flags are MenuEntry::None
// unless given; the Window menu alone passes one, WindowList.
constexpr MenuEntry Popup(const char* text, std::uint8_t flags = MenuEntry::None)
{
    return {MenuEntry::Popup, 0, text, "", flags};
}
// Carries nothing but its kind, as it closes the nearest Popup still open.
constexpr MenuEntry End() { return {MenuEntry::End}; }
constexpr MenuEntry Separator() { return {MenuEntry::Separator}; }

// The compiler checks neither the nesting nor the indentation, so every Popup needs its own End.
// For example, "&File" opens depth 1 and "&Restore Default Settings" depth 2; the End after
// "Porpoise..." returns to depth 1, and the one after "E&xit" to 0, where "&Detection" starts the
// next menu. Were that last End left out, Detection would become a submenu of File. Exit, Cascade
// and Tile use ids from plat, the other items the program's own.
constexpr auto Menu100 = std::to_array<MenuEntry>({
    Popup("&File"),
        Item(CmFileNewId, "&New"),
        Item(CmFileOpenId, "&Open..."),
        Item(CmPreviousFileId, "Pre&vious File"),
        Item(CmNextFileId, "N&ext File"),
        Item(CmFileCloseId, "&Close"),
        Item(CmFileSaveId, "&Save"),
        Item(CmFileSaveAsId, "Save &As..."),
        Separator(),
        Item(CmClickFileOptionsId, "Click File &Options..."),
        Item(CmWavFileOptionsId, "&Wav File Options..."),
        Item(CmFileLockedId, "File &Locked"),
        Popup("&Restore Default Settings"),
            Item(CmRestoreSpermWhaleId, "Sperm &Whales..."),
            Item(CmRestorePorpoiseId, "Porpoise..."),
        End(),
        Separator(),
        Item(CmSectionsId, "&Sections..."),
        Item(CmPreviousSectionId, "&Previous Section"),
        Item(CmNextSectionId, "Ne&xt Section"),
        Item(CmSetSectionTimesId, "Set Section &Times..."),
        Separator(),
        Popup("O&utput"),
            Item(CmClickDataOutputId, "&Click Data..."),
            Item(CmCartwheelsOutputId, "Cart&wheels Data..."),
        End(),
        Separator(),
        Item(plat::CmExit, "E&xit"),
    End(),
    Popup("&Detection"),
        Item(CmStartId, "&Start"),
        Item(CmStopId, "S&top"),
        Separator(),
        Greyed(CmInputDeviceId, "Setup &Input Device..."),
        Separator(),
        Item(CmAnalysisParametersId, "&Analysis Parameters..."),
        Greyed(CmNoiseReductionId, "&Noise Reduction..."),
        Item(CmDigitalPreFilterId, "&Digital Pre-Filter..."),
        Item(CmDigitalFilterId, "&Digital Filter..."),
        Separator(),
        Item(CmBulkSoundFileAnalysisId, "Bulk sound file analysis..."),
    End(),
    Popup("&Analysis"),
        Item(CmOfflineFiltersId, "Fi&lters and FFT's..."),
        Separator(),
        Item(CmOnlineIdentificationId, "&Online Click Train Identification..."),
        Separator(),
        Item(CmOfflineParametersId, "Offline P&arameters..."),
        Item(CmMakeStartClick, "Set Train S&tart Click..."),
        Item(CmRunOfflineIdId, "&Run Offline Train Identification"),
        Item(CmStopOfflineIdId, "&Stop Offline Train Identification"),
        Separator(),
        Item(CmClickIdentificationId, "Individual Click Identification..."),
        Item(CmReanalyseClicksId, "Re&analyse Clicks ..."),
    End(),
    Popup("Di&splay"),
        Item(CmDisplayOptions, "&Display Options..."),
        Item(CmHighlightTracked, "&Highlight Tracked clicks"),
        Popup("Click Colours"),
            Item(CmClickColoursSingleId, "Single Train Colours"),
            Item(CmClickColoursLinkedId, "Linked Train Colours"),
            Item(CmClickColoursTypeId, "Click Type Colours"),
        End(),
        Popup("&Click linking"),
            Item(CmLinkNothingId, "Link Nothing"),
            Item(CmLinkCodasId, "Link Codas"),
            Item(CmLinkSingleTrainsId, "Link single trains"),
            Item(CmLinkMultipleTrainsId, "Link multiple trains"),
        End(),
        Separator(),
        Item(CmReDraw, "&Re-Draw"),
        Popup("Main Y axis"),
            Item(CmShowBearing, "Show &Bearings"),
            Item(CmShowIci, "Inter Click Intervals"),
            Item(CmShowAmplitude, "Amplitude"),
        End(),
        Separator(),
        Item(CmAdvancedAreaSelectionId, "&Advanced Area Selection"),
        Item(CmZoomIn, "Zoom &In"),
        Item(CmZoomOut, "Zoom &Out"),
        Item(CmRemoveMark, "&Un-Mark"),
        Separator(),
        Popup("&Click Scroll Speed"),
            Item(CmKeyRepeatFast, "&Fast"),
            Checked(CmKeyRepeatMedium, "&Medium"),
            Item(CmKeyRepeatSlow, "&Slow"),
        End(),
        Popup("&Length and Bearing"),
            Item(CmWaveNoMeasurements, "&Off"),
            Item(CmWaveLineMeasurement, "&Line"),
            Checked(CmWaveCrossCorrelation, "&Cross Correlation"),
        End(),
        Popup("Night / Day Settings"),
            Item(CmNight, "Night"),
            Item(CmDay, "Day"),
        End(),
    End(),
    Popup("&Tracker"),
        Item(CmTrackerOptionsId, "&Manual Tracking Options"),
        Item(CmShowTrackedClicksId, "&Show Plot"),
        Item(CmMapOptions, "&Options ..."),
    End(),
    Popup("&Events"),
        Item(CmLabelSelected, "&Label selected clicks..."),
        Item(CmUndoAllClicks, "&Undo all clicks"),
        Separator(),
        Item(CmEventStorageId, "&Event Storage Options..."),
        Item(CmEventsManagerId, "Events &Manager ..."),
        Separator(),
        Item(CmCopyEventsToDatabaseId, "Copy from clk file to database ..."),
        Item(CmCopyEventsToFileId, "Copy from database to clk file ..."),
        Separator(),
        Item(CmCheckEventDatabaseId, "Check Event Database ..."),
        Item(CmCalibrationUpdateId, "&Calibration Update..."),
        Item(CmOpenDatabaseId, "Open Database..."),
    End(),
    Popup("&Sound"),
        Item(CmPlayClickSequenceId, "&Play Click Sequence"),
        Item(CmPlaybackSpeedId, "Playback Sp&eed..."),
        Item(CmPlaybackGainId, "Playback Gain..."),
        Checked(CmPlayClickedOnClicksId, "&Play Clicked on Clicks"),
        Item(CmFilterClicksId, "&Filter Clicks"),
        Item(CmPlaybackDeviceId, "&Select Device"),
        Separator(),
        Item(CmPlayWavFileId, "Play from &WAV file"),
        Separator(),
        Item(CmMixerId, "&Mixer"),
        Item(CmRecorderId, "&Recorder"),
        Item(CmSelectMixerId, "&Select..."),
    End(),
    Popup("&Window", MenuEntry::WindowList),
        Item(plat::CmCascadeChildren, "&Cascade"),
        Item(plat::CmTileChildren, "&Tile"),
        Item(CmArrangeWindowsId, "&Arrange Windows"),
        Separator(),
        Item(CmDockToolBarId, "&Show Toolbar"),
        Item(CmShowTriggersId, "Show Tri&ggers"),
    End(),
    Popup("&Help"),
        Item(CmHelpContentsId, "&Contents"),
        Item(CmHelpUsingId, "&Using help"),
        Item(CmOnlineHelpPagesId, "Online Help Pages..."),
        Separator(),
        Item(CmAboutId, "&About Velmora Click..."),
        Item(CmOstlOnTheWebId, "&OSTL on the web..."),
    End(),
});

// The ids here must be those of the menu items: Ctrl+Q carries plat::CmExit just as "E&xit" does.
// If an id is changed in one table only, the key and the item part ways. The menu texts hold no
// key names, so a key is written down here alone.
constexpr plat::Accelerator Accelerators100[] = {
    {"Ctrl+N", CmFileNewId},
    {"Ctrl+O", CmFileOpenId},
    {"Ctrl+S", CmFileSaveId},
    {"Ctrl+W", CmFileCloseId},
    {"Ctrl+Q", plat::CmExit},
    {"F1", CmHelpContentsId},
};

} // namespace

// Menu100 lasts for the whole run, so the result stays good even where it merely refers to the
// entries.
plat::MenuTable MainMenu() { return Menu100; }

// The same holds for the keys: their array is a namespace-scope constant and outlives any caller.
plat::AcceleratorTable MainAccelerators() { return Accelerators100; }

} // namespace res
