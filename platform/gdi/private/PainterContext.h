// Private to platform_gui: the drawing context over a QPainter, used by the
// image surface, the paint window's back buffer and the clipboard pictures.
// It draws without anti-aliasing (lines and fills land on whole pixels, as
// the program's pictures expect) and remembers the area its calls touched.
//
// Threads: the thread that owns the painter.
#pragma once
#include "platform/gdi/DrawContext.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace plat {

QColor toQColor(ColourRef colour);
ColourRef fromQColor(const QColor& colour);
QFont toQFont(const FontStyle& font);

class PainterContext : public DrawContext {
public:
    // The painter must be active; the context restores nothing on exit.
    explicit PainterContext(QPainter& painter, std::optional<QRect> baseClip = std::nullopt);

    // The union of what was drawn since the last reset, widened by the pen.
    Rect touched() const { return touched_; }
    void resetTouched() { touched_ = {}; }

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
    QPen qpen() const;
    Qt::FillRule qfillRule() const;
    void touch(const QRectF& area);
    void drawShape(const QPainterPath& shape, bool stroke, bool fill);

    QPainter& p_;
    std::optional<QRect> baseClip_;
    QPainterPath path_;
    Rect touched_{};
};

} // namespace plat
