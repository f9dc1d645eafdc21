// The bearing/time display: the clicks of the current section as symbols
// against time, with bearing, inter-click interval or amplitude on the
// vertical axis. This object holds the display's state and logic and owns
// its plot pane (BTPlot); around the pane it draws the header texts, the
// axis labels and title and the colour legend (BearingFrameDraw.cpp); it
// loads a section's clicks from the click file (BearingSectionLoad.cpp);
// its commands are in BearingCommands.cpp (response table, sections,
// scrolling, axis, zoom), BearingOptionCommands.cpp (toggles and display
// options), BearingLabelCommands.cpp (marked clicks into events),
// BearingFrameMouse.cpp (the frame's mouse and the legend colours),
// BearingCopy.cpp (the whole display to the clipboard) and
// OfflineTrainId.cpp (the off-line train identification).
//
// Shown on screen it has an MDI child window (Create), which the MDI client
// owns and which owns the display (BearingTimeWindow.h): closing the window
// deletes the display, and deleting the display destroys its window. Without
// a window (tests, pictures) everything but the screen works the same. There
// is at most one display: g_BearingDisplay points to it while it exists.
//
// Threads: GUI thread only.
#pragma once
#include "display/BTPlot.h"
#include "platform/core/Message.h"
#include "platform/gdi/Geometry.h"
#include "model/SettingsBlocks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {
class DrawContext;
class MdiClient;
class MdiChild;
}
class OldClick;
class TextRoom;
class BearingTimeWindow;
class TOfflineEvent;
class PlaybackEngine;
namespace plat {
struct WaveBuffer;
}
struct OfflineTrainState;

// The display's private message that shows the map position of the window
// start; beside the other display messages.
inline constexpr std::uint32_t DisplayMsgShowPosition = 0x400 + 1046;
// The plot panes' layout message.
inline constexpr std::uint32_t PlotMsgLayout = 0x400 + 1045;

// The frame around the pane, in the display's client pixels.
struct FrameLayout {
    int charHeight = 16;     // H of the stock font
    int charWidth = 8;       // W
    plat::Rect client{};
    plat::Rect frame{};      // where the pane goes
    plat::Rect header{};
    plat::Rect count{};
};

class BearingTimeDisplay {
public:
    BearingTimeDisplay();
    ~BearingTimeDisplay();
    BearingTimeDisplay(const BearingTimeDisplay&) = delete;
    BearingTimeDisplay& operator=(const BearingTimeDisplay&) = delete;

    // Makes the display and its MDI child in the client, which keeps the
    // child; g_BearingDisplay.
    static BearingTimeDisplay& Create(plat::MdiClient& client, const std::string& title);
    plat::MdiChild* Window() const;
    // Called by the window while it is destroyed: the pane leaves the frame
    // and the display forgets the window.
    void WindowGone();
    plat::WindowHandle Handle() const;
    // The window's client area around the pane, where the hint goes.
    plat::WindowHandle FrameHandle() const;

    BTPlot& Plot() { return plot_; }

    // --- frame (BearingFrameDraw.cpp) ------------------------------------------
    // The layout of a client area of this size with the given text metrics.
    void Layout(int clientWidth, int clientHeight, int charHeight, int charWidth);
    const FrameLayout& GetLayout() const { return layout_; }
    void Paint(plat::DrawContext& dc);
    void PaintFrame(plat::DrawContext& dc, bool forMetafile);
    std::string HeaderText() const;
    // The frame's parts place their texts in the room of the window's
    // texts (TextRoom.h): what does not fit is left out.
    void DrawHeader(plat::DrawContext& dc, TextRoom& room);
    void DrawFrame(plat::DrawContext& dc, TextRoom& room);
    void DrawLegend(plat::DrawContext& dc, TextRoom& room);
    void DrawColourLegend(plat::DrawContext& dc, TextRoom& room);
    void DrawTypeLegend(plat::DrawContext& dc, TextRoom& room);
    // Both ends of the vertical axis and its title for the current mode.
    std::array<std::string, 3> AxisTexts() const;
    // A whole picture of the display (frame and pane) of the given size.
    void DrawPicture(plat::DrawContext& dc, int width, int height);

    // --- entry points ---------------------------------------------------------------
    void Redraw(bool alsoPane, PaintWhen when = PaintWhen::Now);
    void RedrawTexts();
    void RedrawClick(OldClick& click);
    void Refresh() { UpdateDisplay(8); }
    void ResetForNewFile();
    // A run has ended: the section it recorded, followed click by click, is
    // read back whole from the file (once, and only when it has clicks), and
    // the waveform and spectrum windows show again, read back, the click they
    // showed: the selected click, else the newest.
    void RunEnded();
    void NewClick(OldClick& click);
    void AutoScroll(std::uint32_t sample);
    void ClickDeleted(OldClick* click);
    void ShowPositionAtStart();
    // Plays the click at once when "&Play Clicked on Clicks" is on and no
    // sequence plays; with wait, returns once it has played.
    void PlayClickedOnClick(OldClick* click, bool wait = false);
    void CountDrawnClick() { ++clickCount_; }
    void ClearReadout() { SetReadout({}); }
    // The readout line of the header strip (the cursor's time and value).
    void SetReadout(const std::string& text);
    const std::string& Readout() const { return readout_; }
    void SetCaption();
    std::string Caption() const;
    // The pane fitted to the frame's layout again (PlotMsgLayout).
    void FitPane();
    bool CanClose() const;
    bool BacklogLook() const { return backlogLook_; }

    // --- section loading (BearingSectionLoad.cpp) ----------------------------------
    void UpdateDisplay(int mode);
    // Reads the current section's clicks from start on; false when they
    // cannot be read now (see ::LoadSectionClicks).
    bool LoadSectionClicks(std::int64_t start, std::uint32_t end);
    void FindVisibleRange();
    void RefreshPowerCorrReferences();
    // The section whose clicks were read from the file and are all in
    // memory; -1 before the first load, while a run records the current
    // section and while some of it waits in memory for room (UpdateDisplay
    // then reads it back whole).
    std::int32_t LoadedSection() const { return loadedSection_; }
    std::int32_t ClickCount() const { return clickCount_; }
    std::int32_t UnprocessedReprocessed() const { return reprocessed_; }

    // --- commands (BearingCommands.cpp) ------------------------------------------------
    void InstallResponseTable(plat::MdiChild& window);
    void CmNextSection();
    void CmPreviousSection();
    // One window forward or back in the section.
    void CmScrollForward();
    void CmScrollBack();
    void CmReDraw() { Redraw(true); }
    void CmToggleIciDisplay();
    void SetAxisMode(std::uint32_t mode);
    void CmZoomIn();
    void CmZoomOut();
    void CmUnMark();
    // Sends the command to the pane and returns once the pane has handled it.
    void ForwardToPlot(std::uint32_t id);

    // --- toggles and display options (BearingOptionCommands.cpp) -------------------------
    void CmPlayClickedOnClicks();
    void CmHighlightTrackedClicks();
    void CmAdvancedAreaSelection();
    void CmDisplayOptions();

    // --- marked clicks and events (BearingLabelCommands.cpp) ---------------------------
    // The clicks of the visible range that the pane shows and that lie in its
    // selection, oldest first; null after the last.
    OldClick* FirstMarkedClick() const;
    OldClick* NextMarkedClick(OldClick* click) const;
    // The one event of the marked clicks that have an event number; null
    // when they have none or more than one.
    TOfflineEvent* CommonEvent() const;
    void UndoMarkedClicks();
    // Commands 121 (through the label form) and 128 (into the current event).
    void LabelMarkedClicks(std::uint32_t command);
    void AddSelectedToEvent();
    void LabelClick(OldClick* click);

    // --- the frame's mouse and the legend colours (BearingFrameMouse.cpp) --------------
    // At a point of the display's client area.
    void EvRButtonDown(plat::Point point);
    void EvLButtonDblClk(plat::Point point);
    void EvMouseMove();
    // A double click on a legend box of the single train colours chooses
    // that colour; false when the point was no such box.
    bool LegendClick(plat::Point point);
    void ChooseColour(int k);

    // --- the copy of the whole display (BearingCopy.cpp) --------------------------------
    bool CopyToClipboard();

    // --- playback (BearingPlayback.cpp, BearingPlaybackCommands.cpp) -------------------
    // Commands 150, 1501, 1502 and 156: the clicks of the playback
    // selection in the marked area; the selected click's event type from
    // that click on, without or with echoes; the WAV section under the mark
    // or the window. Refused while the application is busy.
    void PlayClickSequence();
    void PlayWhale();
    void PlayWhaleWithEchoes();
    void PlayWavFile();
    // Command 151: the whales a click sequence plays.
    void SelectWhalesForPlayback();
    // No more buffers are filled; those queued come back and end the playback.
    void StopPlayback();
    void EvWaveOutDone(plat::WaveBuffer* record);
    void EvTimer(std::uint32_t id);
    // Highlights the clicks played by then and moves the caret there.
    void ShowPlaybackPosition(std::uint64_t framesPlayed);
    // The caret's x once that many frames have played.
    int CaretX(std::uint64_t framesPlayed) const;
    bool IsClickPlayed(OldClick* click) const;
    // A sequence or WAV section plays (its device is open).
    bool IsPlaying() const;
    PlaybackEngine& Playback();

    // --- off-line train identification (OfflineTrainId.cpp) ----------------------------
    // Command 85: the selected click (labelled first when it has no event)
    // becomes the start click and founds its event's reference.
    void SetSeedClick();
    // Command 83: the start click's train through the marked area.
    void RunOfflineTrainId();
    // Command 84: a run stops before its next click, a playback stops.
    void StopOfflineTrainId();
    const OfflineTrainState& OfflineTrain() const { return *offlineTrain_; }

    // The forms the commands run (tests put their own in their place).
    std::function<bool(plat::WindowHandle)> displayOptionsForm;
    std::function<bool(plat::WindowHandle, TOfflineEvent*&, std::uint16_t*)> labelClicksForm;
    // What the off-line run calls between two candidates: the toolkit's
    // events and the application's waiting messages are handled.
    std::function<void()> pumpWaitingMessages;

    bool playClickedOnClicks = true;
    PlaySelection playSelection{};
    std::uint16_t lastLabelledEventId = 0;
    std::uint16_t currentEventId = 0;
    std::array<plat::Rect, 25> legendBoxes{};
    bool legendBoxesValid = false;

private:
    void PlaySelectedWhale(bool withEchoes);
    void StartPlayback(OldClick* first);
    void EndPlayback();

    BTPlot plot_;
    BearingTimeWindow* window_ = nullptr;   // owned by the MDI client
    FrameLayout layout_{};
    std::string readout_;
    std::int64_t loadedStart_ = 0;
    std::uint32_t loadedEnd_ = 0;
    std::int32_t clickCount_ = 0;
    std::int32_t loadedSection_ = -1;
    std::int32_t reprocessed_ = 0;
    bool backlogLook_ = false;
    std::uint32_t lastPaintStart_ = 0xFFFFFFFF;
    std::unique_ptr<PlaybackEngine> playback_;
    int caretStartX_ = 0;
    // Shared with a run in progress, which outlives the display when the
    // display is deleted while the run pumps messages.
    std::shared_ptr<OfflineTrainState> offlineTrain_;
};

extern BearingTimeDisplay* g_BearingDisplay;

// The message box owner of the display: its window when shown.
plat::WindowHandle DisplayOwner();
// Whether the clicks' labels, events and marks may be changed; false, after
// telling the user, when they would go to a click file opened for viewing.
bool LabelsMayChange();

// Loading a section's clicks into the click list, with or without the
// display (BearingSectionLoad.cpp): the clicks in memory are written and
// dropped, then those of the current section from start (samples) on, one
// longest click interval early, are read; clicks stored unprocessed are
// processed and saved. Nothing while detecting, or without a file or a
// current section, or while the section's start waits in memory for room.
struct SectionClickLoad {
    std::int32_t clicks = 0;        // clicks read
    std::int32_t reprocessed = 0;   // of those, processed now
};
bool SectionClicksLoadable();
// Nothing when nothing was loaded because a click in memory could not be
// written (or loading is not possible); messages go to owner.
std::optional<SectionClickLoad> LoadSectionClicks(std::int64_t start, plat::WindowHandle owner);
