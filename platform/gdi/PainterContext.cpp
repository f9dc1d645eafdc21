/*
 * Carries out drawing calls on a QPainter. Pen, brush, font and background go into the painter
 * through applyState, while text colour, text placement and fill rule are read at the moment of
 * drawing. While a path is open, lines and shapes are only added to path_; the stroke and fill
 * methods later draw it and empty it. Otherwise shapes are drawn at once. Drawing also reports its
 * area to touch, which gathers it in touched_.
 */
#include "platform/gdi/private/PainterContext.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>

namespace plat {

namespace {

// Indexed by the PenLine value, from PenSolid at 0 to PenNull at 5, so the order must follow that
// enum.
constexpr std::array<Qt::PenStyle, 6> penStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
constexpr std::array<Qt::BrushStyle, 6> hatchStyles{Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

QBrush toQBrush(const BrushStyle& b)
{
    switch (b.style) {
    case BrushHollow: return Qt::NoBrush;
    case BrushHatched:
        // The clamp keeps the index inside the table: a hatch of 9 becomes 5, the diagonal cross,
        // and -1 becomes 0, horizontal lines.
        return QBrush(toQColor(b.colour), hatchStyles[std::size_t(std::clamp(b.hatch, 0, int(hatchStyles.size()) - 1))]);
    default: return QBrush(toQColor(b.colour));
    }
}

QPolygon toQPolygon(std::span<const Point> points)
{
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const Point& p : points) poly << QPoint(p.x, p.y);
    return poly;
}

// The outline of a box whose right and bottom edges are excluded, for shapes
// drawn with a one-pixel pen: Qt strokes a rectangle one pixel beyond its size.
QRectF outlineBox(const Rect& r)
{
    const Rect n = r.normalised();
    // A box from 0,0 to 10,10 becomes 9 by 9, whose one-pixel outline covers pixels 0 to 9. The
    // lower limit of 0 keeps an empty box from getting a negative size.
    return QRectF(n.left, n.top, std::max(0, n.width() - 1), std::max(0, n.height() - 1));
}

// A copy of the path with every figure closed, as a fill sees it.
QPainterPath closedFigures(const QPainterPath& path)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            // A new move ends the figure before it, so that one is closed here; the last figure
            // has no move after it and is closed after the loop.
            if (i > 0) out.closeSubpath();
            out.moveTo(e.x, e.y);
        } else if (e.isLineTo()) {
            out.lineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt stores a cubic curve as three elements: the first control point, the second one
            // and the end point. All three are taken here, and the index skips the two extra.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            out.cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y));
            i += 2;
        }
    }
    out.closeSubpath();
    return out;
}

} // namespace

QColor toQColor(ColourRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
ColourRef fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

PainterContext::PainterContext(QPainter& painter, std::optional<QRect> baseClip)
    : p_(painter), baseClip_(baseClip)
{
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    // A painter arrives with its own settings, so the context's current values are pushed into it
    // once. BackMode is not in the list because applyState sets colour and mode together for
    // either change.
    for (StateChange s : {StateChange::Pen, StateChange::Brush, StateChange::Font, StateChange::BackColour})
        applyState(s);
    doClip();
}

QPen PainterContext::qpen() const
{
    const PenStyle& pen = this->pen();
    const int style = std::clamp(pen.style, 0, int(penStyles.size()) - 1);
    QPen q(toQColor(pen.colour));
    q.setStyle(penStyles[std::size_t(style)]);
    // Widths 0 and 1 both give a one-pixel pen. Qt would take 0 as a cosmetic pen, which ignores
    // the painter's scale.
    q.setWidth(std::max(1, pen.width));
    const bool thin = pen.width <= 1;
    q.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
    return q;
}

Qt::FillRule PainterContext::qfillRule() const
{
    return fillRule() == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
}

void PainterContext::applyState(StateChange what)
{
    switch (what) {
    case StateChange::Pen: p_.setPen(qpen()); break;
    case StateChange::Brush: p_.setBrush(toQBrush(brush())); break;
    case StateChange::Font: p_.setFont(toQFont(font())); break;
    case StateChange::BackColour:
    case StateChange::BackMode:
        p_.setBackground(QBrush(toQColor(backgroundColour())));
        p_.setBackgroundMode(backgroundMode() == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        break;
    default: break;   // text placement and fill rule are read when used
    }
}

void PainterContext::touch(const QRectF& area)
{
    // Half the pen lies on either side of the line, and two more pixels are added as a margin.
    // With a pen of width 1 the growth is 2.5, so a span from 10 to 20 becomes 7.5 to 22.5 and is
    // rounded outwards to 7 and 23.
    const double grow = std::max(1, pen().width) / 2.0 + 2.0;
    // The area comes in the painter's current coordinates, so callers must call this while the
    // transform they drew with is still set.
    const QRectF wide = p_.transform().mapRect(area).adjusted(-grow, -grow, grow, grow);
    const Rect r{int(std::floor(wide.left())), int(std::floor(wide.top())), int(std::ceil(wide.right())),
                 int(std::ceil(wide.bottom()))};
    touched_ = touched_.united(r);
}

void PainterContext::drawShape(const QPainterPath& shape, bool stroke, bool fill)
{
    QPainterPath s = shape;
    s.setFillRule(qfillRule());
    // The fill goes first so that the outline stays on top of it.
    if (fill) p_.fillPath(s, p_.brush());
    if (stroke && pen().style != PenNull) p_.strokePath(s, p_.pen());
    touch(s.boundingRect());
}

void PainterContext::doMoveTo(Point p)
{
    // Outside a path there is nothing to do, since doLineTo is handed its start point.
    if (inPath()) path_.moveTo(p.x, p.y);
}

void PainterContext::doLineTo(Point from, Point to)
{
    if (inPath()) {
        // A path may begin with a line and no move; it then starts at the position passed in, as
        // Qt would otherwise start it at 0,0.
        if (path_.elementCount() == 0) path_.moveTo(from.x, from.y);
        path_.lineTo(to.x, to.y);
        return;
    }
    p_.drawLine(from.x, from.y, to.x, to.y);
    touch(QRectF(QPointF(from.x, from.y), QPointF(to.x, to.y)).normalized());
}

void PainterContext::doPolyline(std::span<const Point> points)
{
    const QPolygon poly = toQPolygon(points);
    if (inPath()) {
        path_.addPolygon(poly);
        return;
    }
    p_.drawPolyline(poly);
    touch(poly.boundingRect());
}

void PainterContext::doPolygon(std::span<const Point> points)
{
    const QPolygon poly = toQPolygon(points);
    if (inPath()) {
        path_.addPolygon(poly);
        // addPolygon leaves its figure open, so the last edge has to be added here.
        path_.closeSubpath();
        return;
    }
    p_.drawPolygon(poly, qfillRule());
    touch(poly.boundingRect());
}

void PainterContext::doRectangle(const Rect& r)
{
    if (inPath()) {
        path_.addRect(outlineBox(r));
        return;
    }
    p_.drawRect(outlineBox(r));
    touch(outlineBox(r));
}

void PainterContext::doEllipse(const Rect& r)
{
    if (inPath()) {
        path_.addEllipse(outlineBox(r));
        return;
    }
    p_.drawEllipse(outlineBox(r));
    touch(outlineBox(r));
}

// Uses the full box, not outlineBox, because fillRect covers exactly the given width and height.
// It paints at once with the brush passed in, even while a path is open, and leaves the selected
// brush alone.
void PainterContext::doFillRect(const Rect& r, const BrushStyle& brush)
{
    const Rect n = r.normalised();
    const QRect q(n.left, n.top, n.width(), n.height());
    p_.fillRect(q, toQBrush(brush));
    touch(q);
}

void PainterContext::doSetPixel(int x, int y, ColourRef colour)
{
    p_.fillRect(QRect(x, y, 1, 1), toQColor(colour));
    touch(QRectF(x, y, 1, 1));
}

void PainterContext::doBeginPath() { path_ = QPainterPath(); }
// The finished path stays in path_ until a stroke or fill uses it or the next doBeginPath drops
// it.
void PainterContext::doEndPath() {}

void PainterContext::doStrokePath()
{
    // Stroked as it was built, so open figures stay open; the two filling methods close them
    // first.
    drawShape(path_, true, false);
    path_ = QPainterPath();
}

void PainterContext::doFillPath()
{
    drawShape(closedFigures(path_), false, true);
    path_ = QPainterPath();
}

void PainterContext::doStrokeAndFillPath()
{
    drawShape(closedFigures(path_), true, true);
    path_ = QPainterPath();
}

Size PainterContext::textExtent(const std::string& text)
{
    const QFontMetrics fm(toQFont(font()));
    return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

TextMetrics PainterContext::textMetrics()
{
    const QFontMetrics fm(toQFont(font()));
    return {fm.height(), fm.ascent(), fm.descent(), fm.averageCharWidth()};
}

void PainterContext::doTextOut(int x, int y, const std::string& text)
{
    const QString s = QString::fromStdString(text);
    const QFontMetrics fm(p_.font());
    const int w = fm.horizontalAdvance(s);
    const TextAlign a = textAlign();
    // The offsets place the text cell relative to the reference point. With a width of 50, a
    // centred text starts at -25 and a right-aligned one at -50. With an ascent of 12 and a height
    // of 16, the top is -12 for baseline and -16 for bottom placement.
    const int left = a.h == TextHAlign::Left ? 0 : a.h == TextHAlign::Centre ? -w / 2 : -w;
    const int top = a.v == TextVAlign::Top ? 0 : a.v == TextVAlign::Baseline ? -fm.ascent() : -fm.height();
    const QRect cell(left, top, w, fm.height());

    // Saves the selected pen and the transform, both of which are changed below.
    p_.save();
    p_.translate(x, y);
    // Escapement counts tenths of a degree anticlockwise, while QPainter turns clockwise, hence
    // the sign: 900 becomes -90 and the text runs upwards. Moving the origin first makes the
    // reference point the pivot.
    if (font().escapement != 0) p_.rotate(-font().escapement / 10.0);
    if (backgroundMode() == BackgroundMode::Opaque) p_.fillRect(cell, toQColor(backgroundColour()));
    p_.setPen(toQColor(textColour()));
    // drawText takes the baseline, which lies one ascent below the top of the cell.
    p_.drawText(QPoint(left, top + fm.ascent()), s);
    // Must come before restore, so that the cell is mapped with the rotation in force.
    touch(cell);
    p_.restore();
}

void PainterContext::doClip()
{
    if (const std::optional<Rect> clip = deviceClip()) {
        const Rect& c = *clip;
        QRect q(c.left, c.top, c.width(), c.height());
        // The base clip is an outer limit: a clip set by the caller can narrow it but not reach
        // beyond it, and clearing that clip falls back to it.
        if (baseClip_) q = q.intersected(*baseClip_);
        p_.setClipRect(q);
    } else if (baseClip_) {
        p_.setClipRect(*baseClip_);
    } else {
        p_.setClipping(false);
    }
}

} // namespace plat
