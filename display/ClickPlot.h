// The plot pane of the click waveform window: the shown click's channel
// traces with their envelopes, the phase-delayed difference trace, time
// ticks and the click's length, and the two measuring tools of the window
// (DisplayParams.waveMeasurement: 0 cross correlation, 1 lines, 2 none).
// A line reports an inter-pulse interval (both ends in one band) or a time
// difference between the channels in a message box; two marked segments
// open the cross-correlation window on them.
//
// The pane draws and measures with its owner's copies, scales and the one
// delay of the owner's difference trace. Bands: with p traces stacked in a
// pane of height h, band k spans k h / p to (k + 1) h / p; band 2 is the
// difference trace in the both view.
//
// Threads: GUI thread only.
#pragma once
#include "display/PaintWhen.h"
#include "display/XCorrRequest.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/PaintWindow.h"

class TextRoom;

#include <array>
#include <cstdint>
#include <functional>

class TClickWave;

// The band of a point at height y in a pane of height h with that many
// traces: 0 above h / p, 1 above 2 h / p, else the last; always 0 with one.
int WaveBand(int y, int height, int panes);

// Segments marked on bands, clamped into their traces (channel traces of n
// frames, the difference trace of n - |d|) and ordered as the
// cross-correlation window takes them: on one band the later start first,
// a channel-1 segment after a channel-0 one.
XCorrRequest OrderedSegments(const ShownClickRecord& click, std::array<std::int32_t, 2> bands,
                             std::array<std::int32_t, 2> starts, std::array<std::int32_t, 2> ends, int frames,
                             int delay);

class ClickPlot : public plat::PaintWindow {
public:
    explicit ClickPlot(TClickWave& owner);
    ~ClickPlot() override;

    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseMove(const plat::MouseEvent& e) override;
    void mouseUp(const plat::MouseEvent& e) override;
    void mouseDoubleClick(const plat::MouseEvent& e) override;

    // Onto the owner's plot area, repainted.
    void EvFitToParent();
    // Drops the segment selection and repaints at once.
    void ClearSegments(PaintWhen when = PaintWhen::Now);
    // Deletes the cross-correlation window when one is open.
    void CloseXCorr();
    // Told by the cross-correlation window as it goes.
    void XCorrClosed();
    void OpenXCorr();

    int SegmentCount() const { return segments_; }
    const std::array<std::int32_t, 2>& SegmentBands() const { return bands_; }
    const std::array<std::int32_t, 2>& SegmentStarts() const { return starts_; }
    const std::array<std::int32_t, 2>& SegmentEnds() const { return ends_; }

    // Opens the cross-correlation window for a hand-over; tests put a
    // recorder in its place. Returns the opener replaced.
    using XCorrOpener = std::function<void(const XCorrRequest&, ClickPlot&)>;
    static XCorrOpener SetXCorrOpener(XCorrOpener opener);

private:
    int Band(int y) const;
    // The delay of the owner's difference trace, 0 without one.
    std::int32_t TraceDelay() const;
    // The sample under x on a band (the difference band sits half the delay to the right).
    std::int32_t SampleAt(int x, int band) const;
    plat::Rect SegmentArea(int k) const;
    void SegmentMove(plat::Point p);
    void SegmentPress(plat::Point p);
    void SegmentRelease(plat::Point p);
    void LineRelease(plat::Point p);
    void ShowIpi(int samples);
    void ShowDelay(int samples);
    void RepaintArea(const plat::Rect& area);
    void DrawSegments(plat::DrawContext& dc, int w, int h);
    // The traces are kept free of the pane's texts, which come after them.
    void DrawTraces(plat::DrawContext& dc, int h, TextRoom& room);
    void DrawDifference(plat::DrawContext& dc, int h, TextRoom& room);
    void DrawTicks(plat::DrawContext& dc, int w, int h);
    void DrawTexts(plat::DrawContext& dc, int w, int h, TextRoom& room);

    TClickWave& owner_;
    int panes_ = 2;
    std::int32_t delay_ = 0;
    plat::Point lineStart_{};
    plat::Point lineEnd_{};
    plat::Point current_{};
    bool lineStarted_ = false;
    int segments_ = 0;
    std::array<std::int32_t, 2> bands_{};
    std::array<std::int32_t, 2> starts_{};
    std::array<std::int32_t, 2> ends_{};
    std::array<plat::Rect, 2> areas_{};
    bool opening_ = false;
    plat::Rect lastArea_{};
    int halfDelay_ = 0;
    bool buttonDown_ = false;
    bool moved_ = false;
    // The waveform window's maximized state when the cross-correlation window opened.
    bool maximizedAtOpen_ = false;
};
