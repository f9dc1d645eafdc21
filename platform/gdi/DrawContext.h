// A drawing context: what the program draws with. It holds the selected pen,
// brush and font, the text placement and colours, the current position for
// moveTo/lineTo, an optional clipping rectangle, an open path and the
// origin that every coordinate is drawn from. Pens, brushes and fonts are
// plain values; select* returns the one it replaces, and the Selected*
// guards below put it back at the end of a scope. A DrawArea draws in a
// part of the context in that part's own coordinates.
//
// Inside beginPath()/endPath() the line and shape calls add to the path
// instead of drawing; strokePath, fillPath or strokeAndFillPath then draw it
// once (fill and stroke-and-fill close open figures first).
//
// Implementations: a painter over an image or a window's back buffer
// (ImageSurface, PaintWindow) and a recorder for tests (RecordingContext).
//
// Threads: a context is used by one thread at a time; one that paints a
// window or its back buffer only on the GUI thread.
#pragma once
#include "platform/gdi/BrushStyle.h"
#include "platform/gdi/FontStyle.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/PenStyle.h"
#include "platform/gdi/TextLayout.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

class DrawContext {
public:
    DrawContext() = default;
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    virtual ~DrawContext() = default;

    // Objects and state; each returns what it replaces.
    PenStyle selectPen(const PenStyle& pen);
    BrushStyle selectBrush(const BrushStyle& brush);
    FontStyle selectFont(const FontStyle& font);
    TextAlign setTextAlign(TextAlign align);
    ColourRef setTextColour(ColourRef colour);
    ColourRef setBackgroundColour(ColourRef colour);
    BackgroundMode setBackgroundMode(BackgroundMode mode);
    FillRule setFillRule(FillRule rule);

    const PenStyle& pen() const { return pen_; }
    const BrushStyle& brush() const { return brush_; }
    const FontStyle& font() const { return font_; }
    TextAlign textAlign() const { return align_; }
    ColourRef textColour() const { return textColour_; }
    ColourRef backgroundColour() const { return backColour_; }
    BackgroundMode backgroundMode() const { return backMode_; }
    FillRule fillRule() const { return fillRule_; }

    // Lines from the current position. moveTo returns the previous position.
    Point moveTo(int x, int y);
    Point moveTo(Point p) { return moveTo(p.x, p.y); }
    void lineTo(int x, int y);
    void lineTo(Point p) { lineTo(p.x, p.y); }
    Point currentPosition() const { return {position_.x - origin_.x, position_.y - origin_.y}; }

    // Shapes; the current position is left alone. Outlines with the pen,
    // interiors with the brush. Rectangles and ellipses take the bounding
    // box (right and bottom edges excluded).
    void polyline(std::span<const Point> points);
    void polygon(std::span<const Point> points);
    void rectangle(const Rect& r);
    void rectangle(int l, int t, int r, int b) { rectangle(Rect{l, t, r, b}); }
    void ellipse(const Rect& r);
    void ellipse(int l, int t, int r, int b) { ellipse(Rect{l, t, r, b}); }
    // Fills with the given brush; no outline, the selection is unchanged.
    void fillRect(const Rect& r, const BrushStyle& brush);
    void setPixel(int x, int y, ColourRef colour);

    // Paths.
    void beginPath();
    void endPath();
    void strokePath();
    void fillPath();
    void strokeAndFillPath();
    bool inPath() const { return inPath_; }

    // Text (UTF-8) in the selected font and text colour, placed by the text
    // alignment; textExtent measures without drawing.
    void textOut(int x, int y, const std::string& text);
    virtual Size textExtent(const std::string& text) = 0;
    virtual TextMetrics textMetrics() = 0;

    // Clipping to one rectangle; clearClip draws everywhere again (inside a
    // DrawArea: everywhere in the area).
    void setClipRect(const Rect& r);
    void clearClip();
    bool hasClip() const { return hasClip_; }
    Rect clipRect() const { return clip_; }

    // Where (0, 0) lies, in the device's pixels; a DrawArea moves it.
    Point origin() const { return origin_; }

protected:
    // What implementations clip to, in the device's pixels: the clip set,
    // moved by the origin, inside the bounds of any DrawArea; nothing when
    // drawing goes everywhere.
    std::optional<Rect> deviceClip() const;

    enum class StateChange { Pen, Brush, Font, Align, TextColour, BackColour, BackMode, FillRule };
    // Implementations draw in the device's pixels; the base class has
    // already updated its state and moved the coordinates by the origin.
    virtual void applyState(StateChange what) { (void)what; }
    virtual void doMoveTo(Point p) = 0;
    virtual void doLineTo(Point from, Point to) = 0;
    virtual void doPolyline(std::span<const Point> points) = 0;
    virtual void doPolygon(std::span<const Point> points) = 0;
    virtual void doRectangle(const Rect& r) = 0;
    virtual void doEllipse(const Rect& r) = 0;
    virtual void doFillRect(const Rect& r, const BrushStyle& brush) = 0;
    virtual void doSetPixel(int x, int y, ColourRef colour) = 0;
    virtual void doBeginPath() = 0;
    virtual void doEndPath() = 0;
    virtual void doStrokePath() = 0;
    virtual void doFillPath() = 0;
    virtual void doStrokeAndFillPath() = 0;
    virtual void doTextOut(int x, int y, const std::string& text) = 0;
    virtual void doClip() = 0;

private:
    friend class DrawArea;
    template <typename T>
    T replaceState(T& field, const T& value, StateChange what);
    Point toDevice(int x, int y) const { return {x + origin_.x, y + origin_.y}; }
    Rect toDevice(const Rect& r) const
    {
        return {r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y};
    }

    PenStyle pen_{};
    BrushStyle brush_{colours::White, BrushSolid};
    FontStyle font_{};
    TextAlign align_{};
    ColourRef textColour_ = colours::Black;
    ColourRef backColour_ = colours::White;
    BackgroundMode backMode_ = BackgroundMode::Opaque;
    FillRule fillRule_ = FillRule::Winding;
    Point position_{};   // in the device's pixels
    bool inPath_ = false;
    bool hasClip_ = false;
    Rect clip_{};
    Point origin_{};
    std::optional<Rect> bounds_;   // a DrawArea's, in the device's pixels
};

// Draws in a part of a context for a scope: (0, 0) is at the area's top
// left (the area given in the coordinates in force), where the current
// position starts, and nothing is drawn outside the area nor outside the
// clip in force, whatever clip is set inside. At the end the origin, the
// current position, the clip, the pen, brush, font and text and fill
// settings are put back as they were. Scopes nest.
class DrawArea {
public:
    DrawArea(DrawContext& dc, const Rect& area);
    ~DrawArea();
    DrawArea(const DrawArea&) = delete;
    DrawArea& operator=(const DrawArea&) = delete;

private:
    DrawContext& dc_;
    Point origin_;
    Point position_;
    std::optional<Rect> bounds_;
    bool hasClip_;
    Rect clip_;
    PenStyle pen_;
    BrushStyle brush_;
    FontStyle font_;
    TextAlign align_;
    ColourRef textColour_;
    ColourRef backColour_;
    BackgroundMode backMode_;
    FillRule fillRule_;
};

// Selects a pen, brush or font for a scope and puts the previous one back.
template <typename Style, Style (DrawContext::*Select)(const Style&)>
class SelectedObject {
public:
    SelectedObject(DrawContext& dc, const Style& style) : dc_(dc), previous_((dc.*Select)(style)) {}
    ~SelectedObject() { (dc_.*Select)(previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    DrawContext& dc_;
    Style previous_;
};

using SelectedPen = SelectedObject<PenStyle, &DrawContext::selectPen>;
using SelectedBrush = SelectedObject<BrushStyle, &DrawContext::selectBrush>;
using SelectedFont = SelectedObject<FontStyle, &DrawContext::selectFont>;

} // namespace plat
