/*
 * Turns the limits of the selected fixes into a map extent, a visible frame and pixels, and back
 * again. ComputeMapExtent widens the limits by the range, fits them to the pane and shifts them by
 * the pan; ZoomedFrame then cuts out the part seen at a zoom and scroll position. MapProject and
 * MapUnproject work on that frame alone. The rest picks grid steps, the scale bar and the texts
 * for the edits.
 */
#include "display/MapExtent.h"

#include "display/PrintfText.h"
#include "display/SafeNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The east-west scale never falls below this share of the north-south one.
constexpr double kCosFloor = 1.0e-3;
constexpr double kMinimumGridPixels = 70.0;

double SpanOrOne(double span) { return std::isfinite(span) && span > 0.0 ? span : 1.0; }

// Widens [low, high] about its centre to `span`.
void SetSpan(double& low, double& high, double span)
{
    const double centre = (low + high) / 2.0;
    low = centre - span / 2.0;
    high = centre + span / 2.0;
}

} // namespace

double MapLatitudeCos(double latitudeMinutes)
{
    // At 3600 minutes, which is 60 degrees, the result is 0.5: a minute of longitude there is half
    // as long as a minute of latitude.
    const double c = std::cos(latitudeMinutes / 60.0 * std::numbers::pi / 180.0);
    return std::isfinite(c) ? std::max(std::abs(c), kCosFloor) : 1.0;
}

MapExtent ComputeMapExtent(const MapExtentInput& in)
{
    MapExtent e;
    const double c = MapLatitudeCos((in.latitudeMax + in.latitudeMin) / 2.0);
    const double range = std::isfinite(in.range) ? in.range : 0.0;
    e.latitudeMax = in.latitudeMax + range;
    e.latitudeMin = in.latitudeMin - range;
    // Dividing by the cosine turns miles into minutes of longitude: a range of 2 miles at 60
    // degrees widens each side by 4 minutes.
    e.longitudeMin = in.longitudeMin - range / c;
    e.longitudeMax = in.longitudeMax + range / c;
    // A single fix without range has no span: it counts as one minute.
    SetSpan(e.latitudeMin, e.latitudeMax, SpanOrOne(e.LatitudeSpan()));
    SetSpan(e.longitudeMin, e.longitudeMax, SpanOrOne(e.LongitudeSpan()));

    if (in.width > 0 && in.height > 0) {
        e.xScale = in.width / e.LongitudeSpan();
        e.yScale = in.height / e.LatitudeSpan();
        // The tighter direction sets the scale and the other span grows to fill the pane. With a
        // pane of 400 x 400, both spans 10 and c = 0.5, both scales start at 40; since 40 <= 80,
        // xScale drops to 20 and the longitudes widen to 20 minutes.
        if (e.yScale <= e.xScale / c) {
            e.xScale = e.yScale * c;
            SetSpan(e.longitudeMin, e.longitudeMax, in.width / e.xScale);
        } else {
            e.yScale = e.xScale / c;
            SetSpan(e.latitudeMin, e.latitudeMax, in.height / e.yScale);
        }
        if (in.fixedScale > 0.0 && std::isfinite(in.fixedScale)) {
            // The spans must shrink or grow against the scale to keep filling the pane: going from
            // 40 to a fixed 80 pixels gives 0.5, so 10 minutes become 5. Growth has to be taken
            // before yScale is overwritten.
            const double growth = e.yScale / in.fixedScale;   // s / new y scale
            e.yScale = in.fixedScale;
            e.xScale = e.yScale * c;
            SetSpan(e.latitudeMin, e.latitudeMax, e.LatitudeSpan() * growth);
            SetSpan(e.longitudeMin, e.longitudeMax, e.LongitudeSpan() * growth);
        }
    }
    // Both limits move by the same amount, so spans and scales stay as fitted.
    e.latitudeMin -= in.panLatitude;
    e.latitudeMax -= in.panLatitude;
    e.longitudeMin -= in.panLongitude;
    e.longitudeMax -= in.panLongitude;
    return e;
}

int MapScrollMaximum(double zoom) { return SaturateInt((zoom - 1.0) * 10.0); }

MapFrame ZoomedFrame(const MapExtent& e, double zoom, int horizontalScroll, int verticalScroll)
{
    MapFrame f;
    const double z = zoom >= 1.0 ? zoom : 1.0;
    f.top = e.latitudeMax;
    f.left = e.longitudeMin;
    if (z > 1.0) {
        // At zoom 3 the scroll maximum is 20, and 20 / 30 of the span moves the frame by two
        // thirds. The visible third then ends exactly at the extent's edge.
        f.top = e.latitudeMax - verticalScroll / (z * 10.0) * e.LatitudeSpan();
        f.left = e.longitudeMin + horizontalScroll / (z * 10.0) * e.LongitudeSpan();
    }
    f.bottom = f.top - e.LatitudeSpan() / z;
    f.right = f.left + e.LongitudeSpan() / z;
    f.yScale = e.yScale * z;
    f.xScale = e.xScale * z;
    return f;
}

plat::Point MapProject(const MapFrame& f, double latitude, double longitude)
{
    return {SaturateInt((longitude - f.left) * f.xScale), SaturateInt((f.top - latitude) * f.yScale)};
}

MapPosition MapUnproject(const MapFrame& f, plat::Point p)
{
    return {f.top - p.y / PositiveOrOne(f.yScale), p.x / PositiveOrOne(f.xScale) + f.left};
}

int MapGridStep(int pixels, double spanMinutes)
{
    static constexpr std::array<int, 7> kSteps{1, 2, 5, 10, 20, 30, 60};
    const double span = SpanOrOne(spanMinutes);
    // For 400 pixels over 12 minutes, steps of 1 and 2 give about 33 and 67 pixels, too close
    // together, so 5 with about 167 is taken.
    for (int step : kSteps)
        if (step * pixels / span >= kMinimumGridPixels)
            return step;
    return kSteps.back();
}

std::optional<MapScaleBar> ScaleBarFor(int paneWidth, int paneHeight, double spanMinutes, double yScale)
{
    const int step = MapGridStep(paneHeight, spanMinutes);
    const double length = step * yScale;
    // Written as a negated comparison so that a length that is not a number is refused as well.
    if (!(length >= 1.0) || length > paneWidth)
        return std::nullopt;
    return MapScaleBar{SaturateInt(length), step == 1 ? std::string("1 n.mile") : PrintfText("%d n.miles", step)};
}

std::string MapScaleText(double value)
{
    if (value < 5.0)
        return PrintfText("%3.2f", value);
    if (value < 10.0)
        return PrintfText("%3.1f", value);
    return PrintfText("%d", SaturateInt(value));
}

std::string MapHoursText(double value)
{
    return value < 2.0 ? PrintfText("%3.1f", value) : PrintfText("%d", SaturateInt(value));
}
