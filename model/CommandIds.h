// The program's command ids, each named once: the main window's menu, its
// tool bar and accelerators, the handlers, the enablers, the remote commands
// and the display windows' own menus all use these names. The numbers are
// those the menus, the string table's hints and other programs rely on.
//
// The main window's commands end in Id (CmFileNewId is handled by
// CmFileNew); the display windows' menus keep their own enumerations. A
// window's menu may reuse a main-menu number on purpose (the map window's
// zoom is 104 like the bearing display's): the number then means the
// command of the window that takes it.
//
// The frame's Exit and the MDI client's Cascade, Tile and Close All are
// handled by the platform layer itself: plat::CmExit and the others in
// platform/ui/StandardCommands.h.
//
// Threads: constants.
#pragma once
#include <cstdint>

// ---- File menu
inline constexpr std::uint32_t CmFileNewId = 1;
inline constexpr std::uint32_t CmFileOpenId = 2;
inline constexpr std::uint32_t CmFileCloseId = 3;
inline constexpr std::uint32_t CmFileSaveId = 4;
inline constexpr std::uint32_t CmFileSaveAsId = 5;
inline constexpr std::uint32_t CmClickDataOutputId = 7;       // Output > Click Data...
inline constexpr std::uint32_t CmCartwheelsOutputId = 8;      // Output > Cartwheels Data...
inline constexpr std::uint32_t CmSectionsId = 10;
inline constexpr std::uint32_t CmPreviousSectionId = 11;
inline constexpr std::uint32_t CmNextSectionId = 12;
inline constexpr std::uint32_t CmSetSectionTimesId = 13;
inline constexpr std::uint32_t CmClickFileOptionsId = 14;
inline constexpr std::uint32_t CmFileLockedId = 15;
inline constexpr std::uint32_t CmRestoreSpermWhaleId = 16;
inline constexpr std::uint32_t CmNextFileId = 17;
inline constexpr std::uint32_t CmPreviousFileId = 21;
inline constexpr std::uint32_t CmRestorePorpoiseId = 26;
inline constexpr std::uint32_t CmWavFileOptionsId = 31;
// The recent files below the File menu's items, the newest first.
inline constexpr std::uint32_t CmMruFirstId = 24490;
inline constexpr std::uint32_t CmMruLastId = 24499;
// The coda output (no menu item of its own).
inline constexpr std::uint32_t CmCodaOutputId = 170;

// ---- Detection menu (Start and Stop also come from other programs)
inline constexpr std::uint32_t CmStartId = 51;
inline constexpr std::uint32_t CmStopId = 52;
inline constexpr std::uint32_t CmInputDeviceId = 53;
inline constexpr std::uint32_t CmNoiseReductionId = 54;
inline constexpr std::uint32_t CmAnalysisParametersId = 55;
inline constexpr std::uint32_t CmDigitalFilterId = 57;
inline constexpr std::uint32_t CmDigitalPreFilterId = 58;
inline constexpr std::uint32_t CmBulkSoundFileAnalysisId = 22;

// ---- Analysis menu (Set Train Start Click is the bearing display's CmMakeStartClick)
inline constexpr std::uint32_t CmOfflineParametersId = 81;
inline constexpr std::uint32_t CmOfflineFiltersId = 82;
inline constexpr std::uint32_t CmRunOfflineIdId = 83;
inline constexpr std::uint32_t CmStopOfflineIdId = 84;
inline constexpr std::uint32_t CmOnlineIdentificationId = 86;
inline constexpr std::uint32_t CmClickIdentificationId = 87;
inline constexpr std::uint32_t CmReanalyseClicksId = 127;

// ---- Display menu (the bearing display's commands below come with it)
inline constexpr std::uint32_t CmClickColoursSingleId = 23;
inline constexpr std::uint32_t CmClickColoursTypeId = 24;
inline constexpr std::uint32_t CmClickColoursLinkedId = 25;
inline constexpr std::uint32_t CmLinkNothingId = 27;
inline constexpr std::uint32_t CmLinkCodasId = 28;
inline constexpr std::uint32_t CmLinkSingleTrainsId = 29;
inline constexpr std::uint32_t CmLinkMultipleTrainsId = 30;
inline constexpr std::uint32_t CmAdvancedAreaSelectionId = 122;
// Night / Day Settings: the application and its windows change scheme.
inline constexpr std::uint32_t CmNight = 18000;
inline constexpr std::uint32_t CmDay = 18001;

// ---- Tracker menu (Options... is the map window's CmMapOptions)
inline constexpr std::uint32_t CmShowTrackedClicksId = 134;
inline constexpr std::uint32_t CmTrackerOptionsId = 139;

// ---- Events menu and the event storage buttons of the tool bar
inline constexpr std::uint32_t CmEventStorageId = 18;
inline constexpr std::uint32_t CmStoreEventsInClkFileId = 19;
inline constexpr std::uint32_t CmStoreEventsInDatabaseId = 20;
inline constexpr std::uint32_t CmEventsManagerId = 123;
inline constexpr std::uint32_t CmCalibrationUpdateId = 124;
inline constexpr std::uint32_t CmCheckEventDatabaseId = 125;
inline constexpr std::uint32_t CmOpenDatabaseId = 126;
inline constexpr std::uint32_t CmCopyEventsToDatabaseId = 144;
inline constexpr std::uint32_t CmCopyEventsToFileId = 145;

// ---- Sound menu
inline constexpr std::uint32_t CmPlayClickSequenceId = 150;
inline constexpr std::uint32_t CmPlaybackSpeedId = 152;
inline constexpr std::uint32_t CmPlayClickedOnClicksId = 153;
inline constexpr std::uint32_t CmFilterClicksId = 154;
inline constexpr std::uint32_t CmPlaybackDeviceId = 155;
inline constexpr std::uint32_t CmPlayWavFileId = 156;
inline constexpr std::uint32_t CmMixerId = 157;
inline constexpr std::uint32_t CmRecorderId = 158;
inline constexpr std::uint32_t CmSelectMixerId = 159;
inline constexpr std::uint32_t CmPlaybackGainId = 160;

// ---- Window menu (also the automatic identification window's Arrange)
inline constexpr std::uint32_t CmArrangeWindowsId = 24367;
inline constexpr std::uint32_t CmDockToolBarId = 24483;
inline constexpr std::uint32_t CmShowTriggersId = 24484;

// ---- Help menu
inline constexpr std::uint32_t CmHelpContentsId = 24480;
inline constexpr std::uint32_t CmHelpUsingId = 24481;
inline constexpr std::uint32_t CmAboutId = 24482;
inline constexpr std::uint32_t CmOstlOnTheWebId = 24485;
inline constexpr std::uint32_t CmOnlineHelpPagesId = 24486;

// ---- The bearing/time display: its plot pane's pop-up menus, and the main
// menu's Display and Events commands the display takes.
enum BTPlotCommand : std::uint32_t {
    CmMakeStartClick = 85,
    CmDisplayOptions = 101,
    CmReDraw = 102,
    CmToggleIci = 103,
    CmZoomIn = 104,
    CmZoomOut = 105,
    CmRemoveMark = 106,
    CmZoomRightOut = 107,
    CmKeyRepeatFast = 108,
    CmKeyRepeatMedium = 109,
    CmKeyRepeatSlow = 110,
    CmUndoAllClicks = 115,
    CmUndoMarkedArea = 116,
    CmHighlightTracked = 117,
    CmShowBearing = 118,
    CmShowIci = 119,
    CmShowAmplitude = 120,
    CmLabelSelected = 121,
    CmAddClicksToEvent = 128,
    CmAddClickToEvent = 129,
    CmLabelClick = 1500,
    CmPlayWhales = 1501,
    CmPlayWhalesWithEchoes = 1502,
    CmUnlabelWhale = 1503,
    CmUnlabelForwards = 1504,
    CmUnlabelBackwards = 1505,
    CmMakeCoda = 1506,
    CmDestroyCoda = 1507,
    CmTrackClick = 1508,
    // The whale menu's items 1580 + n share ids with the commands below from
    // n = 20 on: its choice goes straight to BTPlot::AssignWhale.
    CmWhale0 = 1580,
    CmCopyPlot = 1600,
    CmShowAllGroups = 1601,
    CmShowGroup0 = 1602,
};

// ---- The click waveform window's pop-up menu; the first three are the main
// menu's Length and Bearing items.
enum ClickWaveCommand : std::uint32_t {
    CmWaveNoMeasurements = 112,
    CmWaveLineMeasurement = 113,
    CmWaveCrossCorrelation = 114,
    CmWaveNormalStereoView = 1520,
    CmWavePhaseDelayedView = 1521,
    CmWaveBoth = 1522,
    CmWavePlayClick = 1523,
    CmWaveLabelClick = 1524,
    CmWaveViewFiltered = 1525,
    CmWaveClearIpi = 1526,
    CmWaveWriteToFile = 1527,
};

// ---- The power spectrum window and its pane.
enum PowerCorrCommand : std::uint32_t {
    CmPowerWriteSpectrum = 1528,
    CmPowerWignerPlot = 1529,
    CmPowerLogScale = 1541,
    CmPowerClearReferences = 1542,
    // "Event Id &%d" of the window's menu: slot k is 1542 + k.
    CmPowerFirstReference = 1543,
    CmPowerShowSpectrum = 1560,
    CmPowerShowCepstrum = 1561,
    // "Event Id &%d" of the pane's menu: slot k is 1650 + k, clear of the
    // pane's own 1560 and 1561.
    CmPowerFirstPaneReference = 1651,
};

// ---- The second level trigger window's "Show energy" switch.
inline constexpr std::uint32_t CmShowEnergy = 1571;

// ---- The map window and its pane (Options is also the main Tracker menu's).
enum MapCommand : std::uint32_t {
    CmMapZoomIn = 104,
    CmMapZoomOut = 105,
    CmMapGrid = 135,
    CmMapFile = 136,
    CmMapSection = 137,
    CmMapPrevious = 138,
    CmMapOptions = 140,
    CmMapPan = 141,
    CmMapMeasure = 142,
    CmMapResetPlot = 1269,
    CmMapPlotOptions = 1270,
    CmMapCopyPlot = 1600,
};

// ---- The cross-correlation window's buttons.
enum XCorrCommand : std::uint32_t {
    CmXCorrInvert = 2701,
    CmXCorrMax = 2702,
    CmXCorrMin = 2703,
    CmXCorrStore = 2704,
    CmXCorrClose = 2705,
};
