/*
 * Paints a filter's z-plane picture and its gain and phase response into a drawing context, from
 * the arrays and options the caller passes. Positions, ticks and curve values come from the
 * FilterPlotScales functions; the code here turns them into lines, texts and polylines. The
 * response goes down in layers (frame, axes, top and bottom edges again, curves), so that later
 * ones cover earlier ones. Nothing is kept between paints, and a scoped clip holds the curves
 * inside the plot until the function returns.
 */
#include "acquisition/windows/FilterPlots.h"

#include "acquisition/windows/FilterPlotScales.h"
#include "model/PageValidation.h"

#include <cmath>
#include <vector>

namespace {

constexpr plat::ColourRef Grey = plat::rgb(128, 128, 128);
constexpr plat::ColourRef AxisRed = plat::rgb(192, 0, 0);
constexpr plat::ColourRef AxisGreen = plat::rgb(0, 192, 0);
constexpr plat::ColourRef CurveRed = plat::rgb(255, 0, 0);
constexpr plat::ColourRef CurveGreen = plat::rgb(0, 224, 0);
constexpr int kTick = 10;

void Line(plat::DrawContext& dc, int x0, int y0, int x1, int y1)
{
    dc.moveTo(x0, y0);
    dc.lineTo(x1, y1);
}

void Text(plat::DrawContext& dc, int x, int y, plat::TextHAlign h, const std::string& text)
{
    dc.setTextAlign({h, plat::TextVAlign::Top});
    dc.textOut(x, y, text);
}

void PolylineOf(plat::DrawContext& dc, const std::vector<plat::Point>& points)
{
    // A line needs two points, so a curve left with a single valid column draws nothing.
    if (points.size() >= 2)
        dc.polyline(points);
}

// Draws only inside a plot's area for a scope (and inside any clip already
// set), then puts the previous clip back: a curve that runs off its scale
// must not cross the axis labels around the plot.
class PlotClip {
public:
    // The old clip is read before the new one is set, since the destructor has to put it back.
    // With a clip of x 0 to 100 already set and an area of x 40 to 200, drawing is limited to x 40
    // to 100.
    PlotClip(plat::DrawContext& dc, const plat::Rect& area)
        : dc_(dc), hadClip_(dc.hasClip()), previous_(dc.clipRect())
    {
        dc_.setClipRect(hadClip_ ? area.intersected(previous_) : area);
    }
    ~PlotClip()
    {
        if (hadClip_)
            dc_.setClipRect(previous_);
        else
            dc_.clearClip();
    }
    // A copy would restore the clip a second time, the first time too early.
    PlotClip(const PlotClip&) = delete;
    PlotClip& operator=(const PlotClip&) = delete;

private:
    plat::DrawContext& dc_;
    bool hadClip_;
    plat::Rect previous_;
};

// Passed to the axis helpers during one paint; it refers to the drawing context and must not
// outlive it.
struct ResponseContext {
    plat::DrawContext& dc;
    plat::Rect frame;
    int h = 0;   // character height
    bool grid = false;
};

void DrawGainAxis(const ResponseContext& c, double pixelsPerDb)
{
    const auto ticks = GainTicks(c.frame, pixelsPerDb);
    if (!ticks)
        return;
    plat::SelectedPen pen(c.dc, {AxisRed, 1});
    // With the grid on, a tick starts at the far edge and crosses the whole plot. For a frame from
    // x 60 to 400 it runs from 400 to 50, otherwise only from 60 to 50.
    const int from = c.grid ? c.frame.right : c.frame.left;
    for (const AxisTick& t : ticks->ticks) {
        Line(c.dc, from, t.position, c.frame.left - kTick, t.position);
        Text(c.dc, c.frame.left - kTick - 1, t.position - c.h / 2, plat::TextHAlign::Right, t.label);
    }
}

void DrawPhaseAxis(const ResponseContext& c)
{
    const auto ticks = PhaseTicks(c.frame);
    if (!ticks)
        return;
    plat::SelectedPen pen(c.dc, {AxisGreen, 1});
    const int from = c.grid ? c.frame.left : c.frame.right;
    for (const AxisTick& t : ticks->ticks) {
        Line(c.dc, from, t.position, c.frame.right + kTick, t.position);
        Text(c.dc, c.frame.right + kTick, t.position - c.h / 2, plat::TextHAlign::Left, t.label);
    }
    Text(c.dc, c.frame.right + 2, c.frame.bottom + 4 * c.h / 5, plat::TextHAlign::Left, "Phase");
}

void DrawFrequencyAxis(const ResponseContext& c, const ResponseAxis& axis, double xScale)
{
    // xScale is in pixels per decade or per Hz to suit the axis kind, so it must come from a curve
    // computed with this same axis.
    const auto ticks = axis.logFrequency ? LogFrequencyTicks(c.frame, axis.startFrequency, xScale)
                                         : LinearFrequencyTicks(c.frame, xScale);
    if (!ticks)
        return;
    const int from = c.grid ? c.frame.bottom : c.frame.top;
    const int labelY = c.frame.top - kTick - c.h;
    {
        plat::SelectedPen pen(c.dc, {Grey, 1});
        for (const AxisTick& t : ticks->ticks) {
            Line(c.dc, t.position, from, t.position, c.frame.top - kTick);
            Text(c.dc, t.position, labelY, plat::TextHAlign::Centre, t.label);
        }
    }
    plat::SelectedPen dotted(c.dc, {Grey, 1, plat::PenDot});
    for (int x : ticks->minor)
        Line(c.dc, x, from, x, c.frame.top - kTick);
}

} // namespace

void PaintPoleZero(plat::DrawContext& dc, plat::Size client, const FilterPlotSource& s)
{
    const PoleZeroGeometry g = PoleZeroLayout(client);
    plat::SelectedFont font(dc, plat::FontStyle{});
    const int w = dc.textMetrics().aveCharWidth;
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    Text(dc, w, 1, plat::TextHAlign::Left, "z-plane");
    Text(dc, client.width - w, 1, plat::TextHAlign::Right, CFormat("%d pole zero pairs", s.count));

    // Poles and zeros far outside the unit circle stay inside the window.
    const PlotClip clip(dc, {0, 0, client.width, client.height});
    {
        plat::SelectedPen pen(dc, {Grey, 1});
        // The hollow brush keeps the axes visible inside the unit circle and leaves the zeros
        // unfilled.
        plat::SelectedBrush hollow(dc, {plat::colours::White, plat::BrushHollow});
        Line(dc, g.cx - g.radius, g.cy, g.cx + g.radius, g.cy);
        Line(dc, g.cx, g.cy - g.radius, g.cx, g.cy + g.radius);
        dc.ellipse(g.cx - g.radius, g.cy - g.radius, g.cx + g.radius, g.cy + g.radius);
        plat::SelectedPen blue(dc, {plat::rgb(0, 0, 255), 2});
        for (int i = 0; s.zeros && i < s.count; ++i) {
            const plat::Point p = g.at(s.zeros[i]);
            dc.ellipse(p.x - 5, p.y - 5, p.x + 6, p.y + 6);
        }
    }
    plat::SelectedPen red(dc, {CurveRed, 2});
    for (int i = 0; s.poles && i < s.count; ++i) {
        const plat::Point p = g.at(s.poles[i]);
        Line(dc, p.x - 4, p.y - 4, p.x + 5, p.y + 5);
        Line(dc, p.x - 4, p.y + 5, p.x + 5, p.y - 4);
    }
}

void PaintFilterResponse(plat::DrawContext& dc, plat::Size client, const FilterPlotSource& s)
{
    plat::SelectedFont font(dc, plat::FontStyle{});
    const plat::TextMetrics metrics = dc.textMetrics();
    const int h = metrics.height;
    const FilterPlotParams options = s.options;
    const bool showPhase = options.showPhase != 0;
    const plat::Rect frame = ResponseFrame(client, h, metrics.aveCharWidth, showPhase);
    const ResponseAxis axis{double(s.rate), options.logFrequency != 0, double(options.startFrequency)};
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);

    if (!ResponsePlottable(frame, axis)) {
        // Too small a plot or a log axis that starts above the band: the frame only.
        plat::SelectedPen pen(dc, {Grey, 1});
        plat::SelectedBrush hollow(dc, {plat::colours::White, plat::BrushHollow});
        // A frame that failed the test may have its edges reversed, so they are put in order
        // first.
        dc.rectangle(frame.normalised());
        return;
    }
    const auto curve = ComputeResponse(frame.width(), axis, s.count, s.poles, s.zeros);
    // This return comes before any drawing, so without a curve, or with equal highest and lowest
    // gains, not even the frame appears.
    if (!curve || curve->largestGain == curve->smallestGain)
        return;
    const int gainRange = options.gainRange;
    // A range of at least 1 keeps the divisor above zero. A height of 300 pixels and a range of 60
    // dB give 5 pixels per dB.
    const double pixelsPerDb = frame.height() / double(std::max(1, gainRange));

    const ResponseContext c{dc, frame, h, options.showGrid != 0};
    {
        plat::SelectedPen pen(dc, {Grey, 1});
        plat::SelectedBrush hollow(dc, {plat::colours::White, plat::BrushHollow});
        dc.rectangle(frame);
    }
    DrawGainAxis(c, pixelsPerDb);
    Text(dc, 2, frame.bottom + 4 * h / 5, plat::TextHAlign::Left, "Gain (dB)");
    if (showPhase)
        DrawPhaseAxis(c);
    DrawFrequencyAxis(c, axis, curve->xScale);
    Text(dc, frame.right, frame.top - kTick - 2 * h - 1, plat::TextHAlign::Right, "Frequency (Hz)");
    // The logarithm needs a gain above zero; a gain of 10 shows as 20.0 dB.
    if (s.normGain > 0.0)
        Text(dc, frame.left, h / 2, plat::TextHAlign::Left,
             CFormat("Max System Gain : %4.1f dB", 20.0 * std::log10(s.normGain)));
    {
        // Tick lines that cross the plot can fall on these two edges, so the edges are drawn again
        // in grey on top.
        plat::SelectedPen pen(dc, {Grey, 1});
        Line(dc, frame.left, frame.top, frame.right, frame.top);
        Line(dc, frame.left, frame.bottom, frame.right, frame.bottom);
    }

    const std::size_t n = curve->gains.size();
    std::vector<plat::Point> gains, phases;
    gains.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A gain of 0 has no dB value. Its column is left out of both curves, and the polyline
        // joins the neighbours across the gap; x is taken from i, so later points keep their own
        // columns.
        if (curve->gains[i] == kInvalidGain)
            continue;
        // The largest gain lies on frame.top and smaller ones below it: at 5 pixels per dB, 12 dB
        // under the peak is 60 pixels down.
        const double y = frame.top - (curve->gains[i] - curve->largestGain) * pixelsPerDb;
        // Clamped before the cast, because converting a double beyond the range of int is
        // undefined.
        gains.push_back({frame.left + int(i), int(std::clamp(y, -1.0e6, 1.0e6))});
        if (showPhase) {
            // 180 degrees is at the top, 0 at mid height and -180 at the bottom; with a height of
            // 360, a phase of 90 falls 90 pixels below the top.
            const double py = frame.top + frame.height() / 2 - curve->phases[i] * frame.height() / 360.0;
            phases.push_back({frame.left + int(i), int(py)});
        }
    }
    // The frame's own lines are inside the plot area; gains below the
    // range and phases of a short plot run off it and are cut at its edges.
    const PlotClip clip(dc, ResponsePlotArea(frame));
    {
        plat::SelectedPen pen(dc, {CurveRed, 2});
        PolylineOf(dc, gains);
    }
    if (showPhase) {
        plat::SelectedPen pen(dc, {CurveGreen, 2});
        PolylineOf(dc, phases);
    }
}
