/*
 * Draws the owner's spectra or cepstrum as curves and runs a measuring cursor over them. The mouse
 * methods set dragging_ and cursorX_, and UpdateCursor turns that pixel into a bin and invalidates
 * the strip and label it affects. The repaint that follows goes through PaintCursor, which stores
 * where the line and label were drawn, and the next UpdateCursor needs those places to erase them.
 * Menu choices come back through Command, which handles the pane's own items and posts the others
 * on to the owner's window.
 */
#include "display/PowerGraph.h"

#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "display/DisplayWindowParts.h"
#include "display/NightDay.h"
#include "display/PowerCorr.h"
#include "display/PrintfText.h"
#include "display/SafeNumbers.h"
#include "display/TextRoom.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FontStyle.h"

#include <algorithm>
#include <vector>

namespace {

// The smallest FFT length whose cepstrum has points past its first two.
constexpr int kSmallestCepstrumFft = 16;

const plat::PenStyle kBluePen{plat::colours::Blue, 1, plat::PenSolid};
const plat::PenStyle kRedPen{plat::colours::Red, 1, plat::PenSolid};

// The variable-pitch font of the cursor label.
const plat::FontStyle kLabelFont{"MS Sans Serif", 13};

int FftLength()
{
    return g_OfflineAnalysisParams.fftLength;
}

} // namespace

// The n bins span 0 to half the sample rate: bin 64 of 256 at 48000 Hz reads 6.00 kHz.
std::string SpectrumCursorText(int bin, int n, double sampleRate)
{
    return PrintfText("%5.2f kHz", n > 0 ? 0.001 * sampleRate * 0.5 * bin / n : 0.0);
}

// One index is two sample periods: index 48 at 48000 Hz reads 2.00 ms.
std::string CepstrumCursorText(int index, double sampleRate)
{
    return PrintfText("%5.2f ms", sampleRate > 0.0 ? index * 2.0 / sampleRate * 1000.0 : 0.0);
}

PowerGraph::PowerGraph(TPowerCorr& owner) : plat::PaintWindow(owner.Client().handle(), plat::Rect{}), owner_(owner)
{
    SetUpPlotPane(*this, [this] { EvFitToParent(); });
}

PowerGraph::~PowerGraph() = default;

void PowerGraph::EvFitToParent()
{
    const plat::Rect& r = owner_.Scales().plot;
    // A plot rectangle whose edges have crossed gives size 0 instead of a negative one.
    setGeometry(r.left, r.top, std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0));
    Redraw();
}

void PowerGraph::Redraw(PaintWhen when) { PaintAgain(*this, when); }

void PowerGraph::SetCepstrumMode(bool on)
{
    cepstrum_ = on;
    owner_.Redraw();
}

void PowerGraph::sizeChanged(int, int)
{
    invalidate();
}

void PowerGraph::paint(plat::DrawContext& dc, const plat::Rect&)
{
    if (owner_.isMinimized())
        return;
    dc.setTextColour(NightDayHighlight());
    // A reference event number of 0 means no reference; either a shown click or a reference is
    // enough to go on and paint.
    if (!owner_.Shown().taken && owner_.ReferenceEventNumber() == 0) {
        dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
        TextRoom(clientRect()).Text(dc, clientWidth() / 2, (clientHeight() - dc.textMetrics().height) / 2,
                                    "No spectrum data");
        return;
    }
    if (cepstrum_)
        PaintCepstrum(dc);
    else
        PaintSpectrum(dc);
}

void PowerGraph::PaintSpectrum(plat::DrawContext& dc)
{
    const int hc = clientHeight();
    const PowerCorrScales& s = owner_.Scales();
    const double xs = s.horizontalScale;
    // The factor 0.95 keeps some room above the curve.
    const double ys = 0.95 * s.verticalScale;
    const bool logScale = owner_.LogScale();
    auto curve = [&](std::span<const float> v, const plat::PenStyle& pen) {
        // Starts in the bottom left corner, so the curve rises from the base line to bin 0 at the
        // same x.
        std::vector<plat::Point> points{{0, hc}};
        points.reserve(v.size() + 1);
        for (std::size_t i = 0; i < v.size(); ++i) {
            int y;
            if (logScale) {
                // A value not above 0 has no logarithm and takes level 0. Levels under the scale's
                // bottom are held at the lower edge: with bottom 2, a value of 10 has level 1 and
                // would otherwise lie ys pixels below the pane.
                const double level = v[i] > 0.0f ? std::log10(static_cast<double>(v[i])) : 0.0;
                y = std::min(SaturateInt(hc - (level - s.bottom) * ys), hc);
            } else {
                y = SaturateInt(hc - ys * v[i]);
            }
            points.push_back({SaturateInt(static_cast<double>(i) * xs), y});
        }
        plat::SelectedPen selected(dc, pen);
        dc.polyline(points);
    };
    const int n = owner_.SpectrumLength();
    if (n == 0)
        return;   // a one-point transform has no bins: no curve and no cursor
    // The reference goes first, so that the shown click's curve lies on top.
    if (owner_.ReferenceEventNumber() != 0)
        curve(owner_.ReferenceSpectrum(), kBluePen);
    curve(owner_.ShownSpectrum(), kRedPen);
    if (dragging_)
        PaintCursor(dc, SaturateInt(cursorBin_ * xs), SpectrumCursorText(cursorBin_, n, DisplaySampleRate()));
}

void PowerGraph::PaintCepstrum(plat::DrawContext& dc)
{
    const int k4 = FftLength() / 4;
    // At length 8, k4 is 2 and the range searched for the maximum would be empty, with no element
    // to read. At 16 it still holds two values.
    if (FftLength() < kSmallestCepstrumFft)
        return;
    const float* c = owner_.GetCepstrum();
    // Refuses buffers shorter than the present FFT length asks for: at 1024, k4 is 256 and 512
    // bins are needed, so buffers made for 512 draw nothing.
    if (!c || owner_.SpectrumLength() < 2 * k4)
        return;
    // The first two values carry the overall level and are left out of the scale.
    const float m = *std::max_element(c + 2, c + k4);
    // Written this way round so that NaN is turned away too; m is a divisor below.
    if (!(m > 0.0f))
        return;
    const int hc = clientHeight();
    const double ys = hc * 0.95 / m;
    // Divided by k4 - 1 so that the last point lands on the right edge: 510 pixels and 256 points
    // give 2 pixels a point.
    const double xs = static_cast<double>(clientWidth()) / (k4 - 1);
    std::vector<plat::Point> points;
    points.reserve(static_cast<std::size_t>(k4));
    // The first two points may rise above the pane, as the scale does not count them.
    for (int k = 0; k < k4; ++k)
        points.push_back({SaturateInt(k * xs), SaturateInt(hc - ys * c[k])});
    {
        plat::SelectedPen selected(dc, kRedPen);
        dc.polyline(points);
    }
    if (dragging_)
        PaintCursor(dc, SaturateInt(cursorBin_ * xs), CepstrumCursorText(cursorBin_, DisplaySampleRate()));
}

void PowerGraph::PaintCursor(plat::DrawContext& dc, int x, const std::string& label)
{
    plat::SelectedFont font(dc, kLabelFont);
    // At the left edge only the label is drawn.
    if (x > 0) {
        plat::SelectedPen pen(dc, NightDayDotPen());
        dc.moveTo(x, 0);
        dc.lineTo(x, clientHeight());
    }
    const int right = clientWidth() - 4;
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    // The reading of the cursor goes over the curves, inside the pane.
    TextRoom(clientRect()).Text(dc, right, 0, label);
    // Measured while the label font is still selected; UpdateCursor invalidates this area next
    // time.
    const plat::Size extent = dc.textExtent(label);
    labelArea_ = {right - extent.width, 0, right, dc.textMetrics().height};
    previousX_ = x;
}

void PowerGraph::UpdateCursor()
{
    if (!dragging_) {
        Redraw();
        return;
    }
    const double xs = owner_.Scales().horizontalScale;
    if (!(xs > 0.0))
        return;
    // The captured mouse also reports positions outside the pane.
    cursorX_ = std::clamp(cursorX_, 0, clientWidth());
    // Adding 0.5 before truncation rounds to the nearest bin: pixel 101 at 2.5 pixels a bin gives
    // 40.9, so bin 40.
    cursorBin_ = SaturateInt(cursorX_ / xs + 0.5);
    // The cepstrum draws a quarter of the FFT length where the spectrum has half, so bin 40
    // becomes index 20.
    if (cepstrum_)
        cursorBin_ /= 2;
    // The line is drawn at its bin and not at the mouse pixel, hence the extra bin width on both
    // sides.
    strip_ = {SaturateInt(std::min(previousX_, cursorX_) - 2 - xs), 0,
              SaturateInt(std::max(previousX_, cursorX_) + 2 + xs), clientHeight()};
    invalidate(strip_);
    // Before the first label there is no label area yet: the whole top row goes.
    invalidate(labelArea_.right > labelArea_.left ? labelArea_ : plat::Rect{0, 0, clientWidth(), clientHeight() / 4});
    // Painted at once, so that previousX_ and labelArea_ are up to date before the next mouse move
    // uses them.
    repaintNow();
}

void PowerGraph::mouseDown(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Right) {
        Command(BuildPopupMenu().track(handle(), e.position));
        return;
    }
    // Without a positive scale a pixel cannot be turned into a bin, so no drag begins.
    if (e.button != plat::MouseButton::Left || !(owner_.Scales().horizontalScale > 0.0f))
        return;
    captureMouse();
    dragging_ = true;
    cursorX_ = e.position.x;
    UpdateCursor();
}

void PowerGraph::mouseUp(const plat::MouseEvent& e)
{
    if (e.button != plat::MouseButton::Left)
        return;
    // Cleared before UpdateCursor, which then repaints the whole pane and so removes the cursor.
    dragging_ = false;
    UpdateCursor();
    releaseMouse();
}

void PowerGraph::mouseMove(const plat::MouseEvent& e)
{
    if (!dragging_)
        return;
    cursorX_ = e.position.x;
    UpdateCursor();
}

void PowerGraph::mouseDoubleClick(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Left)
        owner_.EvLButtonDblClk();
}

plat::PopupMenu PowerGraph::BuildPopupMenu() const
{
    plat::PopupMenu menu;
    if (cepstrum_) {
        menu.append(CmPowerShowSpectrum, "&Show Spectrum");
        return menu;
    }
    menu.append(CmPowerShowCepstrum, "&Show Cepstrum");
    owner_.AppendScaleAndReferenceItems(menu, CmPowerFirstPaneReference);
    menu.appendSeparator();
    menu.append(CmPowerWriteSpectrum, "&Write Spectrum to file");
    menu.append(CmPowerWignerPlot, "&Use Matlab to show Wigner Plot", owner_.WignerOn());
    return menu;
}

// The pane carries out its own items; the window's go to the window.
void PowerGraph::Command(std::uint32_t id)
{
    // Slots count from 1: the first id plus 2 selects reference 3.
    if (id >= CmPowerFirstPaneReference && id < CmPowerFirstPaneReference + kReferenceSlots)
        owner_.SelectReference(static_cast<int>(id - CmPowerFirstPaneReference) + 1);
    else if (id == CmPowerShowSpectrum || id == CmPowerShowCepstrum)
        SetCepstrumMode(id == CmPowerShowCepstrum);
    else if (id != 0)
        plat::sendMessage(owner_.handle(), plat::WM_COMMAND, id, 0);
}
