// A drawing context that draws nothing and records every call as one line
// of text, for tests of drawing code. The lines read like the calls:
//   "MoveTo(45,50)", "LineTo(55,50)", "Ellipse(45,45,55,55)",
//   "Polyline(1,2 3,4)", "Polygon(1,2 3,4 5,6)", "Rectangle(0,0,10,10)",
//   "FillRect(0,0,10,10,0x00FFFF)", "SetPixel(3,4,0x0000FF)",
//   "BeginPath", "EndPath", "StrokePath", "FillPath", "StrokeAndFillPath",
//   "TextOut(2,3,\"text\")", "SelectPen(0x0000FF,1,solid)",
//   "SelectBrush(0x00FF00,solid)", "SelectFont(\"Univers\",0,700,900)",
//   "SetTextAlign(centre,top)", "SetTextColour(0x0000FF)",
//   "SetBackgroundColour(0xFFFFFF)", "SetBackgroundMode(transparent)",
//   "SetFillRule(winding)", "ClipRect(0,0,10,10)", "ClearClip".
// Colours print as 0xBBGGRR. Text is measured as if each character were
// charWidth pixels wide and the font lineHeight pixels high.
//
// Threads: one thread at a time.
#pragma once
#include "platform/gdi/DrawContext.h"

#include <string>
#include <vector>

namespace plat {

class RecordingContext : public DrawContext {
public:
    static constexpr int charWidth = 8;
    static constexpr int lineHeight = 16;

    const std::vector<std::string>& calls() const { return calls_; }
    // Only the calls that put something on the page (no selections or state).
    std::vector<std::string> drawingCalls() const;
    // All calls, one per line.
    std::string text() const;
    void clear() { calls_.clear(); }

    Size textExtent(const std::string& text) override;
    TextMetrics textMetrics() override;

protected:
    void applyState(StateChange what) override;
    void doMoveTo(Point p) override;
    void doLineTo(Point from, Point to) override;
    void doPolyline(std::span<const Point> points) override;
    void doPolygon(std::span<const Point> points) override;
    void doRectangle(const Rect& r) override;
    void doEllipse(const Rect& r) override;
    void doFillRect(const Rect& r, const BrushStyle& brush) override;
    void doSetPixel(int x, int y, ColourRef colour) override;
    void doBeginPath() override;
    void doEndPath() override;
    void doStrokePath() override;
    void doFillPath() override;
    void doStrokeAndFillPath() override;
    void doTextOut(int x, int y, const std::string& text) override;
    void doClip() override;

private:
    void add(std::string line) { calls_.push_back(std::move(line)); }
    std::vector<std::string> calls_;
};

} // namespace plat
