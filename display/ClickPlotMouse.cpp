// The measuring tools of the waveform pane: lines and segments.
#include "display/ClickPlot.h"

#include "display/ClickWave.h"
#include "display/PrintfText.h"
#include "display/SafeNumbers.h"
#include "display/XCorrWin.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kModeBusy = 2;
constexpr std::uint8_t kMeasureSegments = 0;
constexpr std::uint8_t kMeasureLines = 1;
// Shorter segments are dropped.
constexpr int kShortestSegment = 8;

plat::Rect Around(plat::Point a, plat::Point b) { return plat::Rect{a.x, a.y, b.x, b.y}.normalised(); }

} // namespace

void ClickPlot::mouseDown(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Right) {
        owner_.EvRButtonDown(handle(), e.position);
        return;
    }
    if (e.button != plat::MouseButton::Left)
        return;
    // Nothing to measure on, or no room to measure in.
    if (plat::applicationMode() >= kModeBusy || !owner_.HasFrames() || !(owner_.XScale() > 0.0f))
        return;
    buttonDown_ = true;
    moved_ = false;
    lineStarted_ = false;
    captureMouse();
    // With a cross-correlation window open, a press only clears the marks and starts no
    // measurement.
    if (g_XCorrWindow) {
        segments_ = 0;
        invalidate();
        repaintNow();
        return;
    }
    if (g_DisplayParams.waveMeasurement == kMeasureSegments)
        SegmentPress(e.position);
    else if (g_DisplayParams.waveMeasurement == kMeasureLines) {
        lineStart_ = current_ = e.position;
        lineStarted_ = true;
    }
}

void ClickPlot::SegmentPress(plat::Point p)
{
    const int band = Band(p.y);
    // An empty difference trace has nothing to mark.
    if (band == 2 && owner_.EnsureDifference().values.empty()) {
        buttonDown_ = false;
        releaseMouse();
        return;
    }
    // A third press starts again with a first segment; the reset also keeps k within the
    // two-element arrays.
    if (segments_ >= 2)
        segments_ = 0;
    lineStart_ = p;
    const int k = segments_++;
    bands_[k] = band;
    starts_[k] = SampleAt(p.x, band);
    if (k == 1) {
        // A provisional second segment as long as the first shows where it goes.
        ends_[1] = starts_[1] + std::abs(ends_[0] - starts_[0]);
        invalidate();
        repaintNow();
    }
    // Both ends lie on the start until the pointer moves. The first SegmentMove then repaints the
    // whole pane, since no area of this segment is known yet.
    ends_[k] = starts_[k];
    lastArea_ = clientRect();
}

void ClickPlot::mouseMove(const plat::MouseEvent& e)
{
    if (!buttonDown_ || opening_)
        return;
    const plat::Point p = e.position;
    if (g_DisplayParams.waveMeasurement == kMeasureLines) {
        if (!lineStarted_)
            return;
        // The old and the new extent are repainted together, which wipes the previous line.
        const plat::Rect before = Around(lineStart_, current_);
        current_ = p;
        moved_ = true;
        RepaintArea(before.united(Around(lineStart_, current_)));
        return;
    }
    current_ = p;
    moved_ = true;
    if (g_DisplayParams.waveMeasurement == kMeasureSegments)
        SegmentMove(p);
}

void ClickPlot::SegmentMove(plat::Point p)
{
    if (segments_ == 0)
        return;
    const int k = segments_ - 1;
    if (k == 0) {
        ends_[0] = SampleAt(p.x, bands_[0]);
    } else {
        const int h = clientHeight();
        // The second segment is moved as a whole and keeps the first one's length. It stays on the
        // difference trace if the first is there, and otherwise on the channels: with h 300 and
        // three panes, y 250 still gives band 1.
        bands_[1] = bands_[0] == 2 ? 2 : (panes_ <= 1 || p.y < h / panes_ ? 0 : 1);
        starts_[1] = SampleAt(p.x, bands_[1]);
        ends_[1] = starts_[1] + std::abs(ends_[0] - starts_[0]);
    }
    const plat::Rect area = SegmentArea(k);
    RepaintArea(lastArea_.united(area));
    lastArea_ = area;
}

void ClickPlot::mouseUp(const plat::MouseEvent& e)
{
    if (e.button != plat::MouseButton::Left)
        return;
    const plat::Point p = e.position;
    if (g_DisplayParams.waveMeasurement == kMeasureSegments) {
        SegmentRelease(p);
        return;
    }
    releaseMouse();
    if (!buttonDown_)
        return;
    lineEnd_ = p;
    CloseXCorr();
    // The flags are cleared only after the message, so a paint in between still shows the line.
    if (g_DisplayParams.waveMeasurement == kMeasureLines && lineStarted_)
        LineRelease(p);
    buttonDown_ = false;
    lineStarted_ = false;
    invalidate();
    repaintNow();
}

void ClickPlot::LineRelease(plat::Point p)
{
    if (!owner_.HasFrames())
        return;
    // At 2 pixels a sample, a line from 100 to 160 is 30 samples. Drawn downwards that stays 30;
    // drawn back upwards from 160 to 100, the -30 is negated to 30.
    int samples = SaturateInt((p.x - lineStart_.x) / static_cast<double>(owner_.XScale()));
    if (Band(p.y) == Band(lineStart_.y)) {
        ShowIpi(std::abs(samples));
        return;
    }
    // Always the time of the lower point less that of the upper one.
    if (p.y < lineStart_.y)
        samples = -samples;
    ShowDelay(samples);
}

void ClickPlot::SegmentRelease(plat::Point p)
{
    // A press without a move still places the second segment, at the first one's length; a first
    // segment stays empty and is dropped below.
    if (buttonDown_ && segments_ > 0 && !moved_) {
        moved_ = true;
        SegmentMove(p);
    }
    releaseMouse();
    const int k = segments_ - 1;
    // The count is tested before k is used as an index, as k is -1 without segments. A length of 7
    // drops both segments, while 8 is kept.
    if (!buttonDown_ || segments_ == 0 || !moved_ || std::abs(ends_[k] - starts_[k]) < kShortestSegment) {
        segments_ = 0;
        buttonDown_ = false;
        invalidate();
        repaintNow();
        return;
    }
    CloseXCorr();
    // One segment stays marked and waits for the second. opening_ makes mouseMove ignore moves
    // that arrive while the window opens, so the segments stay as handed over.
    if (k == 1) {
        opening_ = true;
        OpenXCorr();
        opening_ = false;
    }
    buttonDown_ = false;
}

void ClickPlot::mouseDoubleClick(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Left)
        owner_.EvLButtonDblClk();
}

void ClickPlot::ShowIpi(int samples)
{
    // 96 samples at 48000 a second give 2.00 ms; without a rate the box shows 0.00.
    const double rate = g_InputWaveFormat.samplesPerSec;
    const double ms = rate > 0.0 ? samples * 1000.0 / rate : 0.0;
    plat::messageBox(handle(), PrintfText("Inter pulse interval = %5.2f ms", ms), "Calculate IPI");
}

void ClickPlot::ShowDelay(int samples)
{
    const double rate = g_InputWaveFormat.samplesPerSec;
    const double ms = rate > 0.0 ? samples * 1000.0 / rate : 0.0;
    plat::messageBox(handle(), PrintfText("Time difference = %5.2f ms", ms), "Calculate Delay");
}
