// The plot pane of the bearing/time display: the clicks in memory as
// symbols against time within the current section, with bearing, the
// inter-click interval or the amplitude on the vertical axis.
//
// This class holds the pane's state (time window, bearing range, scales,
// selection, highlight, polygon, zoom stack, drawing objects) and its
// logic: scales and coordinates (BTPlotScales.cpp), drawing
// (BTPlotDraw.cpp), selection, the time window and scrolling
// (BTPlotView.cpp), the hit test (BTPlotHitTest.cpp), the mouse and the
// mark (BTPlotMouse.cpp), the polygon (BTPlotPolygon.cpp), zooming
// (BTPlotZoom.cpp) and the keys (BTPlotKeys.cpp). It draws on any drawing
// context, so tests and the metafile copy use it without a window; when it
// is shown, its pane window (BTPlotPane) paints through it, passes it the
// mouse, keys, scroll bar and commands, and drawing "at once" goes into
// that window's back buffer. Clicks that arrive while detecting are drawn
// at screen rate: the pane follows the newest and draws every click that
// came since its last draw once per frame interval, not once per click.
//
// Threads: GUI thread only.
#pragma once
#include "display/PaintWhen.h"
#include "platform/gdi/BrushStyle.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/PenStyle.h"
#include "platform/ui/CoalescedCall.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class DrawContext;
class PaintWindow;
class PopupMenu;
class Window;
enum class ScrollAction;
}
class MyHint;
class TextRoom;
class BearingTimeDisplay;
struct DisplayParams;
class OldClick;
class TOfflineEvent;
struct Zoom;

// "What to Show" of DisplayParams.
enum AxisMode : int { AxisBearing = 0, AxisIci = 1, AxisAmplitude = 2 };

// SelectClick flags: each leaves one action out; 0xFF selects quietly.
enum SelectFlags : unsigned {
    SelectNoPlay = 1,
    SelectNoHighlight = 2,
    SelectNoShow = 8,
    SelectNoPosition = 16,
    SelectQuiet = 0xFF,
};

class BTPlot {
public:
    explicit BTPlot(BearingTimeDisplay* owner = nullptr);
    ~BTPlot();
    BTPlot(const BTPlot&) = delete;
    BTPlot& operator=(const BTPlot&) = delete;

    BearingTimeDisplay* Owner() const { return owner_; }

    // --- the pane window ----------------------------------------------------
    // Makes the pane window as a child of parent (the display's client area).
    plat::PaintWindow& CreatePane(plat::Window& parent);
    plat::PaintWindow* Pane() const { return pane_.get(); }
    // Destroys the pane window; before its parent goes, which would take it along.
    void DestroyPane();
    // The client size while no window is shown (tests, pictures).
    void SetClientSize(int width, int height);
    const plat::Rect& ClientRect() const { return client_; }

    // --- scales and coordinates (BTPlotScales.cpp) ------------------------
    void CalcScales();
    double SampleToX(std::int64_t sample) const;
    std::uint32_t XToSample(double x) const;
    double ClickX(const OldClick& click) const;
    float ClickY(OldClick& click, int axisMode = -1) const;
    float ValueToY(double value, int axisMode = -1) const;
    double YToValue(double y) const;
    int BearingToY(double degrees) const;
    plat::Point PointFromValues(std::uint32_t sample, double value, int axisMode = -1) const;
    int SymbolWidth(const OldClick& click) const;
    int SymbolSize(const OldClick& click) const;
    bool IsClickVisible(OldClick* click) const;
    bool InVisibleWindow(const OldClick& click) const;
    // The ICI of a click in seconds: back to the previous click of its
    // train; negative when there is none.
    double ClickIci(const OldClick& click) const;

    // --- drawing (BTPlotDraw.cpp) ----------------------------------------------
    void Paint(plat::DrawContext& dc, const plat::Rect& rect);
    void DrawPlot(plat::DrawContext& dc, const plat::Rect& rect, bool forMetafile);
    // The times of the time ticks, centred on them, in a row whose top is
    // at top, with the pane's left edge at left (the display draws them
    // above the pane, where no click is drawn over them). Where the ticks
    // stand closer than a label and a character, only every n-th from the
    // section start is labelled; a label wider than the pane there is left
    // out, and so is one that has no room among the window's texts.
    void DrawTickTimes(plat::DrawContext& dc, TextRoom& room, int left, int top) const;
    void DrawClicks(plat::DrawContext& dc, const plat::Rect& rect);
    void DrawClick(plat::DrawContext& dc, OldClick& click);
    // A click that just arrived during detection: counted and made the last
    // visible click at once, followed and drawn within a frame interval
    // together with the others that come meanwhile (DrawNewClicks).
    void NewClick(OldClick& click);
    // The pane follows the newest click and draws, in one go, the clicks
    // that arrived since the last call.
    void DrawNewClicks();
    // DrawNewClicks now when arrived clicks wait for their frame.
    void DrawWaitingClicks() { newClickDraw_.flush(); }
    // The pane follows the newest click now when arrived clicks wait for
    // their frame, without drawing them: for a paint of the whole pane,
    // which draws them with the rest.
    void FollowWaitingClicks();
    // The section grew: the pane follows its newest end with the next frame's
    // drawing (the detector reports the length far more often than a screen
    // can show it).
    void FollowAtNextFrame() { newClickDraw_.request(); }
    // Clicks that arrived and are not drawn yet.
    std::size_t WaitingNewClicks() const { return newClicks_.size(); }
    void DrawNewClickOn(plat::DrawContext& dc, OldClick& click);
    void Highlight(OldClick* click);
    void RemoveHighlight();
    void DrawClickNow(OldClick& click);
    void InvalidateClick(const OldClick& click, bool wholeHeight, bool withCross);
    void Redraw(PaintWhen when = PaintWhen::Now);
    OldClick* LinkedClick(OldClick& click) const;
    OldClick* NextCodaClick(OldClick& click) const;
    void DrawMark(plat::DrawContext& dc, Zoom& zoom);
    // Palette pen and brush 0 follow the scheme (white at night); then the
    // pane's background. 0.
    long OnNightDay(int scheme);
    // Palette pen and brush k remade from ColourPalette.
    void SetPaletteColour(int k);

    // --- selection and the time window (BTPlotView.cpp) -----------------------
    void SelectClick(OldClick* click, unsigned flags);
    OldClick* SelectedClick() const { return selected_; }
    std::int32_t SelectedNumber() const { return selectedNumber_; }
    OldClick* HighlightedClick() const { return highlighted_; }
    // A deleted click is neither highlighted nor selected any longer.
    void ForgetClick(const OldClick* click);
    void ResetTimeWindow(int mode);
    void ResetView();
    // Scroll bar over the section: 1 keeps the window start, 2 section
    // start, 3 section end.
    void SetScrollBar(int mode);
    // The operator moved the scroll bar; position is where the thumb went.
    void EvHScroll(plat::ScrollAction action, int position);
    // The mouse wheel turned by delta (120 a notch, away from the operator
    // positive) with the pointer at a client point: a line of the scroll bar
    // back in time per notch away, forward per notch towards; parts of a
    // notch add up.
    void EvMouseWheel(plat::Point point, int delta);
    bool ScrollBy(int pixels);
    void FollowNewest();

    // --- hit test (BTPlotHitTest.cpp) -------------------------------------------
    // The visible click whose symbol holds the point, the nearest when
    // several do; null for none.
    OldClick* ClickAt(plat::Point point) const;

    // --- mouse and mark (BTPlotMouse.cpp) ----------------------------------------
    void EvLButtonDown(plat::Point point);
    void EvLButtonUp(plat::Point point);
    void EvLButtonDblClk(plat::Point point);
    void EvMouseMove(plat::Point point);
    // The mark's pixels as seconds from the window start and degrees from
    // the bearing minimum (0 and 180 off the bearing axis).
    void MarkToValues(Zoom& zoom) const;
    // The mark moves with the picture when it scrolls by that many pixels.
    void ShiftMark(int pixels);
    void UnMark();

    // --- polygon (BTPlotPolygon.cpp) -------------------------------------------
    void StartPolygon(plat::Point point);
    void AddPolygonPoint(plat::Point point);
    void MovePolygonLine(plat::Point point);
    void EndPolygon();

    // --- zoom (BTPlotZoom.cpp) ----------------------------------------------------
    void ZoomIn();
    // True when there was nothing left to pop.
    bool ZoomOut();
    void ZoomRightOut();
    // The zoom levels above the base record.
    int ZoomDepth() const { return static_cast<int>(zoomLevels_.size()); }
    Zoom* BaseZoom() const { return baseZoom_.get(); }

    // --- keys (BTPlotKeys.cpp) ------------------------------------------------------
    // Arrow keys, the pane's own and those the main window forwards: left and
    // right step to the previous or next click in the selection, up plays the
    // selected click. A held key steps at most once per repeat interval.
    // PageUp and PageDown scroll a page of the scroll bar back or forward.
    void EvKeyDown(std::uint32_t key);
    void EvKeyUp();
    // The timer of a step kept for the end of the interval.
    void EvKeyTimer();
    // Commands 108 (fast), 109 (medium) and 110 (slow).
    void SetKeyRepeat(std::uint32_t command);

    // --- the selection (BTPlotSelection.cpp) -----------------------------------
    // Whether the click is in what the operator marked: inside the polygon
    // when there is one (never while it is still being drawn), else inside
    // the visible mark of the current zoom record (its rectangle in bearing
    // mode, its time band otherwise); every click when nothing is marked.
    bool InSelection(OldClick& click) const;
    // A polygon has vertices or the current zoom record's mark is visible.
    bool HasSelection() const;
    // The point (pane pixels) lies in the closed polygon, drawn where its
    // vertices are now; false while there is no closed polygon.
    bool InPolygon(double x, double y) const;

    // --- pop-up menus (BTPlotMenus.cpp) -------------------------------------------
    // The right button: a pop-up menu at the point, or, while detecting with
    // tracking on, manual tracking with the whale menu at the release.
    void EvRButtonDown(plat::Point point);
    void EvRButtonUp(plat::Point point);
    // The menu of empty space (storing the event to add to in the display)
    // and the menu of a click.
    plat::PopupMenu EmptySpaceMenu();
    plat::PopupMenu ClickMenu(OldClick& click);
    // "Whale &0" .. "Whale 24"; a choice n goes to AssignWhale(n).
    static plat::PopupMenu WhaleMenu();
    // The pane's own commands: un-labelling, codas, tracking, the
    // channel-group filters and the copy; the rest goes to the display.
    void Command(std::uint32_t id);
    // Shows the clicks of channel group i only (-1: all) and redraws.
    void SetChannelGroupFilter(int filter);
    // The plot as a picture described "VelmoraClickDisplay" on the clipboard.
    bool CopyToClipboard();

    // --- click editing (BTPlotEditing.cpp) ----------------------------------------
    // Every click of the selected click's whale loses its event and its echo
    // flag: the whole list, or from the selected click on, newer or older.
    void UnlabelWhale();
    void UnlabelForwards();
    void UnlabelBackwards();
    void MakeCoda();
    void DestroyCoda();
    // The first click of the click's coda: back over clicks of the same
    // whale with a coda word, up to one carrying the start flag or just
    // after one carrying the end flag.
    OldClick* CodaStart(OldClick& click) const;
    OldClick* FirstCodaCandidate(OldClick& selected) const;
    OldClick* NextCodaCandidate(OldClick& click, int eventType) const;
    // The selected click's tracked word toggled, with its map marker.
    void ToggleTrack();
    // The click under the whale menu becomes whale n (0: no whale), tracked.
    void AssignWhale(int n);

    // --- manual tracking while detecting (BTPlotTracking.cpp) -----------------
    bool ManualTracking() const;
    MyHint* Hint() const { return hint_.get(); }
    // The click number the whale menu was opened on.
    std::int32_t whaleClickNumber = -1;

    // --- hover pop-up and readout (BTPlotHover.cpp) -----------------------------
    // The mouse rests at a client point (screen: where that is on the screen).
    void EvMouseHover(plat::Point point, plat::Point screen);
    void EvMouseLeave();
    void EvKillFocus();
    // The readout line for a point of the pane; empty without a section,
    // nothing when the axis mode has no readout.
    std::optional<std::string> ReadoutText(plat::Point point) const;

    // --- state read by the display and its tests ------------------------------
    float windowLength = 20.0f;
    std::uint32_t windowStart = 0;
    std::uint32_t windowEnd = 0;
    int bearingMin = 0;
    int bearingMax = 180;
    int bearingRange = 180;
    float pixelsPerSecond = 0, pixelsPerDegree = 0, pixelsPerIci = 0, pixelsPerDb = 0;
    bool zoomed = false;
    int channelGroupFilter = -1;
    Zoom* currentZoom = nullptr;

    // Polygon of the advanced area selection: 0 none, 1 being drawn, 2 closed.
    struct Polygon {
        int state = 0;
        std::vector<std::uint32_t> times;
        std::vector<float> values;
        int axisMode = 0;
        plat::Point mouse{};
    } polygon;

    // Drawing objects.
    std::array<plat::PenStyle, 25> palettePens{};
    std::array<plat::BrushStyle, 25> paletteBrushes{};
    plat::BrushStyle whiteBrush{0xFFFFFF, plat::BrushSolid};
    plat::BrushStyle yellowBrush{0x00FFFF, plat::BrushSolid};
    plat::BrushStyle polygonBrush{0xE8E8E8, plat::BrushSolid};
    plat::PenStyle markPen{0xC0C0C0, 4, plat::PenSolid};
    plat::ColourRef background = 0xFFFFFF;

    // Drawing state shared with the scrolling and mouse code.
    plat::Rect lastMark{};
    plat::Rect uncovered{};
    bool leftButtonDown = false;
    bool scrollBarHidden = true;
    bool repaintOnFirstFollow = true;
    int scrollPosition = 0;
    int scrollMaximum = 0;

    // The rubber band being dragged: anchor (left, top) and the opposite corner.
    plat::Rect markRect{};
    bool markDragged = false;
    // Manual tracking with the right button and an open pop-up menu.
    bool rightButtonTracking = false;
    bool popupOpen = false;

    // Key repeat: the interval between steps of a held key (ms), the tick of
    // the last step and the step kept for the end of the interval (a key
    // code, 0 for none); a kept step of a key pressed anew outlives its
    // key-up.
    static constexpr std::uint32_t kKeyTimer = 2;
    bool keyRepeatActive = false;
    std::uint32_t keyRepeatInterval = 500;
    std::uint32_t lastKeyStep = 0;
    std::uint32_t pendingKey = 0;
    bool pendingPress = false;
    // The part of a wheel notch not yet scrolled.
    int wheelRemainder = 0;

private:
    // The time window from the display settings (start time and length).
    void WindowFromSettings();
    void InvalidateArea(const plat::Rect& area);
    void RepaintNow();
    // The frame of a mark (its edges 6 pixels either way) to be painted again.
    void InvalidateMarkFrame(const plat::Rect& mark);
    void DragMark(plat::Point point);
    // One zoom level popped and its view restored, without repainting; false
    // at the base.
    bool PopZoom();
    void KeyStep(std::uint32_t key);
    void KeepKeyStep(std::uint32_t key, std::uint32_t delay);
    // Steps now, or once the playing click has ended; pressed: the key was
    // pressed anew, so its step stays when it is released.
    void StepWhenQuiet(std::uint32_t key, bool pressed);
    // Manual tracking, hover and readout steps of the mouse handlers.
    void TrackingButtonDown(plat::Point point);
    void TrackingButtonUp(plat::Point point);
    void TrackingMove(plat::Point point);
    void ShowReadout(plat::Point point);
    // After the view moved (scroll, zoom) a readout on show reads what now
    // lies under the pointer.
    void ReadoutFollowsView();
    void CloseHoverAfterMove(plat::Point point);
    void ShowHint(const std::string& text, plat::Point point);
    void DestroyHint();
    int HintLeft(int mouseX) const;
    // A tracked click: a map marker (mode 1) or sent to the logging program
    // (mode 2); then marked tracked and redrawn.
    void TrackByHand(OldClick& click, int number);
    void SetTracked(OldClick& click, bool tracked);
    // The click's selected-whale walk, from `from` towards newer (forwards)
    // or older clicks, or over the whole list when from is null.
    void Unlabel(OldClick* from, bool forwards);

    BearingTimeDisplay* owner_ = nullptr;
    std::unique_ptr<plat::PaintWindow> pane_;
    plat::Rect client_{0, 0, 1, 1};
    OldClick* selected_ = nullptr;
    std::int32_t selectedNumber_ = -1;
    OldClick* highlighted_ = nullptr;
    std::unique_ptr<Zoom> baseZoom_;
    std::vector<std::unique_ptr<Zoom>> zoomLevels_;   // pushed by zooming in, newest last
    std::unique_ptr<MyHint> hint_;
    int hintOffset_ = 0;
    int hintTop_ = 0;
    plat::Point lastHoverPoint_{};   // screen
    plat::Point lastMovePoint_{};    // client
    std::optional<plat::Point> pointer_;   // client; while the pointer is over the pane
    // New clicks not drawn yet, oldest first, and the frame-rate draw of them.
    std::vector<OldClick*> newClicks_;
    plat::CoalescedCall newClickDraw_{[this] { DrawNewClicks(); }};
};

// The sample rate of InputWaveFormat.
double DisplaySampleRate();
// The event of the current storage with that number; none for number 0.
TOfflineEvent* StoredEvent(std::uint16_t id);
// The stored field holding an axis mode's horizontal grid-line count. The
// field names follow the file layout: DisplayParams +101 holds the bearing
// count, +24 the interval count, +26 the amplitude count; an unknown mode
// uses the bearing field. The block is packed, so the count is copied out
// and in.
struct GridLineField {
    std::int16_t (*get)(const DisplayParams&);
    void (*set)(DisplayParams&, std::int16_t);
};
const GridLineField& GridLineFieldOf(int axisMode);
// The count the plot draws for an axis mode; none when negative or when the
// mode is unknown.
int GridLines(int axisMode);
