/*
 * Turns drawing calls and state changes into lines of text, kept in calls_ in the order they
 * arrive. The helpers format colours, points, boxes and style names; state lines read the new
 * value back from the context. Text is measured from two constants, so results do not depend on
 * the fonts installed. drawingCalls tells state from drawing by how a line begins, so the wording
 * of the lines and that filter must change together.
 */
#include "platform/gdi/RecordingContext.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace plat {

namespace {

std::string colourText(ColourRef c)
{
    char buf[16];
    // Only the low 24 bits are printed, padded to six digits: 0xFF gives "0x0000FF". That is eight
    // characters and a terminator, well within the buffer.
    std::snprintf(buf, sizeof buf, "0x%06X", unsigned(c & 0xFFFFFF));
    return buf;
}

std::string pointsText(std::span<const Point> points)
{
    std::string s;
    for (const Point& p : points) {
        // The space goes between points only, so a single point prints as "1,2" and an empty list
        // as nothing.
        if (!s.empty()) s += ' ';
        s += std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return s;
}

std::string rectText(const Rect& r)
{
    return std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.right) + ','
           + std::to_string(r.bottom);
}

// These tables are indexed by the enum values, so their order must follow the enums.
constexpr std::array<const char*, 6> penNames{"solid", "dash", "dot", "dashdot", "dashdotdot", "null"};
constexpr std::array<const char*, 3> brushNames{"solid", "hollow", "hatched"};
constexpr std::array<const char*, 3> hNames{"left", "centre", "right"};
constexpr std::array<const char*, 3> vNames{"top", "baseline", "bottom"};

template <std::size_t N>
const char* nameOf(const std::array<const char*, N>& names, int i)
{
    // A style outside the table prints as "?" instead of reading past its end.
    return i >= 0 && std::size_t(i) < N ? names[std::size_t(i)] : "?";
}

bool isStateCall(std::string_view call)
{
    // "Set" also matches SetPixel, which does draw; drawingCalls lets that one back in.
    return call.starts_with("Select") || call.starts_with("Set") || call.starts_with("Clip")
           || call == "ClearClip";
}

} // namespace

std::vector<std::string> RecordingContext::drawingCalls() const
{
    std::vector<std::string> out;
    for (const std::string& c : calls_)
        if (!isStateCall(c) || c.starts_with("SetPixel")) out.push_back(c);
    return out;
}

std::string RecordingContext::text() const
{
    std::string s;
    // Every line ends in a newline, the last one too; with no calls the result is empty.
    for (const std::string& c : calls_) s += c + '\n';
    return s;
}

Size RecordingContext::textExtent(const std::string& text)
{
    // "abc" measures 24 by 16; an empty text is 0 wide but still a full line high.
    return {int(text.size()) * charWidth, lineHeight};
}

TextMetrics RecordingContext::textMetrics()
{
    // Ascent 12 and descent 4 add up to the line height of 16, as TextMetrics requires.
    return {lineHeight, lineHeight - 4, 4, charWidth};
}

void RecordingContext::applyState(StateChange what)
{
    switch (what) {
    case StateChange::Pen:
        add("SelectPen(" + colourText(pen().colour) + ',' + std::to_string(pen().width) + ','
            + nameOf(penNames, pen().style) + ')');
        break;
    case StateChange::Brush:
        add("SelectBrush(" + colourText(brush().colour) + ',' + nameOf(brushNames, brush().style) + ')');
        break;
    case StateChange::Font: {
        const FontStyle& f = font();
        // The italic field appears only when set, so an upright font ends after its escapement.
        add("SelectFont(\"" + f.face + "\"," + std::to_string(f.height) + ',' + std::to_string(f.weight) + ','
            + std::to_string(f.escapement) + (f.italic ? ",italic)" : ")"));
        break;
    }
    case StateChange::Align:
        // The explicit string is needed because two plain character pointers cannot be joined with
        // +.
        add(std::string("SetTextAlign(") + nameOf(hNames, int(textAlign().h)) + ','
            + nameOf(vNames, int(textAlign().v)) + ')');
        break;
    case StateChange::TextColour: add("SetTextColour(" + colourText(textColour()) + ')'); break;
    case StateChange::BackColour: add("SetBackgroundColour(" + colourText(backgroundColour()) + ')'); break;
    case StateChange::BackMode:
        add(backgroundMode() == BackgroundMode::Opaque ? "SetBackgroundMode(opaque)"
                                                       : "SetBackgroundMode(transparent)");
        break;
    case StateChange::FillRule:
        add(fillRule() == FillRule::Winding ? "SetFillRule(winding)" : "SetFillRule(alternate)");
        break;
    }
}

void RecordingContext::doMoveTo(Point p) { add("MoveTo(" + pointsText({&p, 1}) + ')'); }
// Only the end point is recorded; the start is left out of the line.
void RecordingContext::doLineTo(Point, Point to) { add("LineTo(" + pointsText({&to, 1}) + ')'); }
void RecordingContext::doPolyline(std::span<const Point> points) { add("Polyline(" + pointsText(points) + ')'); }
void RecordingContext::doPolygon(std::span<const Point> points) { add("Polygon(" + pointsText(points) + ')'); }
void RecordingContext::doRectangle(const Rect& r) { add("Rectangle(" + rectText(r) + ')'); }
void RecordingContext::doEllipse(const Rect& r) { add("Ellipse(" + rectText(r) + ')'); }

void RecordingContext::doFillRect(const Rect& r, const BrushStyle& brush)
{
    // Of the brush only the colour is written, not its style or hatch.
    add("FillRect(" + rectText(r) + ',' + colourText(brush.colour) + ')');
}

void RecordingContext::doSetPixel(int x, int y, ColourRef colour)
{
    add("SetPixel(" + std::to_string(x) + ',' + std::to_string(y) + ',' + colourText(colour) + ')');
}

// No path is collected: shapes inside one are recorded like the others, and a test finds them
// between these two lines.
void RecordingContext::doBeginPath() { add("BeginPath"); }
void RecordingContext::doEndPath() { add("EndPath"); }
void RecordingContext::doStrokePath() { add("StrokePath"); }
void RecordingContext::doFillPath() { add("FillPath"); }
void RecordingContext::doStrokeAndFillPath() { add("StrokeAndFillPath"); }

void RecordingContext::doTextOut(int x, int y, const std::string& text)
{
    add("TextOut(" + std::to_string(x) + ',' + std::to_string(y) + ",\"" + text + "\")");
}

void RecordingContext::doClip()
{
    // Writes the clip as deviceClip returns it; having none is recorded as a call of its own.
    if (const std::optional<Rect> clip = deviceClip())
        add("ClipRect(" + rectText(*clip) + ')');
    else
        add("ClearClip");
}

} // namespace plat
