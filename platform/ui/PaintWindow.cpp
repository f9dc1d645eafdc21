/*
 * Gives a program-painted window its behaviour on top of a PaintArea widget, with one PaintImpl
 * shared by both. Changes are gathered in needsPaint, PaintArea::paintPending() has paint() draw
 * them into the back buffer, and the widget's paint event copies the buffer to the screen.
 * showArea() spreads those screen updates over time, while drawNow() and repaintNow() go around
 * that pacing. The caret is drawn over the copy and never enters the buffer, so updating its
 * rectangle is enough to erase it. attachArea() has to run in the constructor before anything else
 * touches paint_->area.
 */
#include "platform/ui/PaintWindow.h"

#include "platform/gdi/private/PainterContext.h"
#include "platform/ui/CoalescedCall.h"
#include "platform/ui/private/PaintArea.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "platform/ui/private/WindowImpl.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include <array>
#include <utility>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

constexpr int CaretBlinkMs = 530;

// Indexed by the value of CursorShape in setCursor(), so the order here must follow the order of
// that enum.
constexpr std::array<Qt::CursorShape, 8> cursorShapes{
    Qt::ArrowCursor, Qt::CrossCursor, Qt::WaitCursor, Qt::IBeamCursor,
    Qt::PointingHandCursor, Qt::SizeAllCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
};

// The Window base is constructed before paint_ exists, yet needs its widget. This pointer carries
// the new area over that gap until attachArea() collects it.
PaintArea* g_making = nullptr;   // the area being made for the PaintWindow under construction

std::unique_ptr<Window::Impl> makeArea(QWidget* parent)
{
    auto impl = std::make_unique<Window::Impl>();
    g_making = new PaintArea(parent);
    impl->widget = g_making;
    return impl;
}

// A child placed in another window: sunken edge, at its place; shown once
// its window is attached (a parent already on the screen sizes it at once).
std::unique_ptr<Window::Impl> makeChildArea(WindowHandle parent, const Rect& place)
{
    std::unique_ptr<Window::Impl> impl = makeArea(widgetOf(parent));
    g_making->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const Rect n = place.normalised();
    g_making->setGeometry(n.left, n.top, n.width(), n.height());
    return impl;
}

// Goes by width and height because Rect excludes its right and bottom edges while QRect's right()
// and bottom() include them: left 0, right 10 becomes a QRect 10 wide whose right() is 9.
QRect toQRect(const Rect& r)
{
    const Rect n = r.normalised();
    return QRect(n.left, n.top, n.width(), n.height());
}

int index(ScrollBarKind bar) { return bar == ScrollBarKind::Horizontal ? 0 : 1; }

} // namespace

PaintWindow::PaintWindow(Window* parent, const std::string& title)
    : Window(title, makeArea(parent ? parent->impl().widget.data() : nullptr)), paint_(std::make_unique<PaintImpl>())
{
    attachArea();
}

PaintWindow::PaintWindow(WindowHandle parent, const Rect& place, const std::string& title)
    : Window(title, makeChildArea(parent, place)), paint_(std::make_unique<PaintImpl>())
{
    attachArea();
    paint_->area->setVisible(true);
}

// Ties area and PaintImpl together and sets up the three timers. Each connection has the area as
// its context object, so Qt drops it when the widget goes.
void PaintWindow::attachArea()
{
    paint_->area = std::exchange(g_making, nullptr);
    paint_->area->state = paint_.get();
    paint_->area->owner = this;
    paint_->blink.setInterval(CaretBlinkMs);
    QObject::connect(&paint_->blink, &QTimer::timeout, paint_->area, [state = paint_.get()] {
        state->caret.blinkOn = !state->caret.blinkOn;
        state->area->viewport()->update(state->caret.rect);
    });
    paint_->pace.setSingleShot(true);
    // Emptying paced first lets the next burst start from nothing. With updateAsked set, further
    // changes join this update until the paint event clears the flag.
    QObject::connect(&paint_->pace, &QTimer::timeout, paint_->area, [state = paint_.get()] {
        const QRegion paced = std::exchange(state->paced, QRegion());
        if (!state->area || paced.isEmpty())
            return;
        state->updateAsked = true;
        state->area->viewport()->update(paced);
    });
    paint_->hover.setSingleShot(true);
    paint_->hover.setInterval(kHoverMs);
    QObject::connect(&paint_->hover, &QTimer::timeout, paint_->area, [state = paint_.get()] {
        if (state->area && state->area->owner)
            state->area->owner->mouseHover(state->hoverAt);
    });
}

// The mouse is released while the area can still be reached. Clearing owner then keeps later
// widget events from calling into a window that is being destroyed, since the area's handlers test
// it first.
PaintWindow::~PaintWindow()
{
    releaseMouse();
    paint_->blink.stop();
    paint_->hover.stop();
    paint_->pace.stop();
    if (paint_->area)
        paint_->area->owner = nullptr;
}

Point PaintWindow::toScreen(Point client) const
{
    const QPoint p = paint_->area->viewport()->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
}

int PaintWindow::clientWidth() const { return paint_->area->viewport()->width(); }
int PaintWindow::clientHeight() const { return paint_->area->viewport()->height(); }

void PaintWindow::setBackground(ColourRef colour)
{
    paint_->background = colour;
    invalidate();
}

ColourRef PaintWindow::background() const { return paint_->background; }

void PaintWindow::invalidate() { invalidate(clientRect()); }

// ensureBuffer() comes first because a changed viewport size replaces the buffer, and the
// rectangle must be clipped to the new one. Parts outside the buffer are dropped, and an empty
// rest asks for nothing.
void PaintWindow::invalidate(const Rect& area)
{
    paint_->area->ensureBuffer();
    const QRect r = toQRect(area).intersected(paint_->buffer.rect());
    if (r.isEmpty()) return;
    paint_->needsPaint += r;
    showArea(area);
}

void PaintWindow::scrollContents(int dx)
{
    paint_->area->ensureBuffer();
    QImage& buffer = paint_->buffer;
    const int width = buffer.width();
    if (dx == 0) return;
    if (std::abs(dx) >= width) {
        invalidate();
        return;
    }
    // With width 100 and dx -10, kept is 90: columns 10 to 99 move to 0 to 89 and the strip from
    // 90 to 99 is uncovered. Source and target overlap within the row, hence memmove.
    const int kept = width - std::abs(dx);
    const std::size_t bytes = static_cast<std::size_t>(kept) * sizeof(QRgb);
    for (int y = 0; y < buffer.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(buffer.scanLine(y));
        if (dx < 0)
            std::memmove(row, row - dx, bytes);
        else
            std::memmove(row + dx, row, bytes);
    }
    // Areas still waiting for paint() hold stale pixels that have just moved, so their region
    // moves too; otherwise the stale part would stay on screen at its new place.
    paint_->needsPaint.translate(dx, 0);
    const QRect uncovered = dx < 0 ? QRect(kept, 0, -dx, buffer.height()) : QRect(0, 0, dx, buffer.height());
    paint_->needsPaint = (paint_->needsPaint + uncovered).intersected(buffer.rect());
    // Every column changed on the screen, so all of it is shown again although only needsPaint is
    // painted anew.
    showArea(clientRect());
}

// Limits screen updates to about one per frame interval. If an update is already asked for, or the
// last paint is a full interval old, the area goes to the toolkit at once, which merges it with
// what is pending. Otherwise it is kept in paced for the rest of the interval: with 16 ms frames
// and a paint 6 ms ago, the timer runs 10 ms.
void PaintWindow::showArea(const Rect& area)
{
    const QRect r = toQRect(area).intersected(paint_->buffer.rect());
    if (r.isEmpty()) return;
    if (paint_->pace.isActive()) {
        paint_->paced += r;   // waits for its frame
        return;
    }
    constexpr qint64 kFrameMs = CoalescedCall::kFrameInterval.count();
    // Before the first paint the clock is not valid; that counts as a full interval, so the first
    // update does not wait.
    const qint64 since = paint_->sincePaint.isValid() ? paint_->sincePaint.elapsed() : kFrameMs;
    if (paint_->updateAsked || since >= kFrameMs) {
        paint_->updateAsked = true;
        paint_->area->viewport()->update(r);
    } else {
        paint_->paced = r;
        paint_->pace.start(static_cast<int>(kFrameMs - since));
    }
}

void PaintWindow::repaintNow()
{
    // Read before paintPending(), which empties needsPaint. A hidden window still gets its buffer
    // painted, only the copy to the screen is left out.
    const QRect pending = paint_->needsPaint.boundingRect();
    paint_->area->paintPending();
    if (!pending.isEmpty() && paint_->area->isVisible()) paint_->area->viewport()->repaint(pending);
}

// Draws over the buffer as it stands, without painting invalid areas first; a later paint() over
// such an area replaces what was drawn there.
Rect PaintWindow::drawNow(const std::function<void(DrawContext&)>& draw)
{
    PaintArea& area = *paint_->area;
    area.ensureBuffer();
    ++paint_->drawCount;
    Rect touched;
    {
        // The block ends the painter before the buffer is shown.
        QPainter painter(&paint_->buffer);
        PainterContext dc(painter, paint_->buffer.rect());
        draw(dc);
        touched = dc.touched().intersected(clientRect());
    }
    if (!touched.isEmpty()) area.viewport()->update(toQRect(touched));
    return touched;
}

bool PaintWindow::copyPicture()
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) return false;
    // Brings the buffer up to date first, so the picture has no stale areas. The caret is not in
    // it.
    paint_->area->paintPending();
    clipboard->setImage(paint_->buffer.copy());
    return true;
}

void PaintWindow::showScrollBar(ScrollBarKind bar, bool show)
{
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == ScrollBarKind::Horizontal)
        paint_->area->setHorizontalScrollBarPolicy(policy);
    else
        paint_->area->setVerticalScrollBarPolicy(policy);
}

bool PaintWindow::isScrollBarShown(ScrollBarKind bar) const
{
    const Qt::ScrollBarPolicy policy = bar == ScrollBarKind::Horizontal
                                           ? paint_->area->horizontalScrollBarPolicy()
                                           : paint_->area->verticalScrollBarPolicy();
    return policy == Qt::ScrollBarAlwaysOn;
}

// The range runs from minimum to maximum including the page, as the
// program describes it; the bar's own maximum is the last thumb position.
void PaintWindow::setScrollInfo(ScrollBarKind bar, const ScrollInfo& info)
{
    paint_->info[index(bar)] = info;
    QScrollBar* sb = paint_->area->bar(bar);
    const int page = std::max(0, info.page);
    // The last position at which a full page still fits: 0 to 99 with page 10 gives 90, which
    // shows 90 to 99. A page larger than the range leaves only the minimum.
    const int last = std::max(info.minimum, info.maximum - std::max(0, page - 1));
    sb->setRange(info.minimum, last);
    sb->setPageStep(std::max(1, page));
    sb->setSingleStep(1);
    setScrollPosition(bar, info.position);
}

ScrollInfo PaintWindow::scrollInfo(ScrollBarKind bar) const
{
    // The stored position may be out of date once the user has scrolled, so the bar's own is
    // returned.
    ScrollInfo info = paint_->info[index(bar)];
    info.position = scrollPosition(bar);
    return info;
}

// Clamps to the bar's range. settingScroll makes PaintArea::scrollAction() ignore the signals this
// causes, so scrolled() is not called back; the old value is restored so that nested calls stay
// covered. Within scrolled() the slider position must be set too, as Qt takes the bar's value from
// it after the signal.
void PaintWindow::setScrollPosition(ScrollBarKind bar, int position)
{
    QScrollBar* sb = paint_->area->bar(bar);
    const int p = std::clamp(position, sb->minimum(), sb->maximum());
    const bool outer = std::exchange(paint_->area->settingScroll, true);
    sb->setSliderPosition(p);
    sb->setValue(p);
    paint_->area->settingScroll = outer;
}

int PaintWindow::scrollPosition(ScrollBarKind bar) const { return paint_->area->bar(bar)->sliderPosition(); }

// Goes through the bar's own action signal, so scrolled() is called as for the user. Track has no
// entry and does nothing.
void PaintWindow::triggerScroll(ScrollBarKind bar, ScrollAction action)
{
    static constexpr std::array<std::pair<ScrollAction, QAbstractSlider::SliderAction>, 6> map{{
        {ScrollAction::LineUp, QAbstractSlider::SliderSingleStepSub},
        {ScrollAction::LineDown, QAbstractSlider::SliderSingleStepAdd},
        {ScrollAction::PageUp, QAbstractSlider::SliderPageStepSub},
        {ScrollAction::PageDown, QAbstractSlider::SliderPageStepAdd},
        {ScrollAction::Top, QAbstractSlider::SliderToMinimum},
        {ScrollAction::Bottom, QAbstractSlider::SliderToMaximum},
    }};
    for (const auto& [ours, qt] : map)
        if (ours == action) paint_->area->bar(bar)->triggerAction(qt);
}

// Replaces an existing caret. The new one is at least 1 by 1 pixel, sits at (0, 0) and stays
// hidden until showCaret(true).
void PaintWindow::createCaret(int width, int height, ColourRef colour)
{
    destroyCaret();
    Caret& c = paint_->caret;
    c.exists = true;
    c.shown = false;
    c.blinkOn = true;
    c.rect = QRect(0, 0, std::max(1, width), std::max(1, height));
    c.colour = toQColor(colour);
}

void PaintWindow::setCaretPosition(Point p)
{
    Caret& c = paint_->caret;
    if (!c.exists) return;
    // Updates the old place as well as the new one, or the caret would remain visible where it
    // was.
    paint_->area->viewport()->update(c.rect);
    c.rect.moveTo(p.x, p.y);
    paint_->area->viewport()->update(c.rect);
}

void PaintWindow::showCaret(bool show)
{
    Caret& c = paint_->caret;
    if (!c.exists) return;
    c.shown = show;
    // Starts in the visible phase, so the caret appears at once rather than after a blink
    // interval.
    c.blinkOn = true;
    if (show)
        paint_->blink.start();
    else
        paint_->blink.stop();
    paint_->hover.stop();
    paint_->area->viewport()->update(c.rect);
}

void PaintWindow::destroyCaret()
{
    Caret& c = paint_->caret;
    if (!c.exists) return;
    paint_->blink.stop();
    paint_->hover.stop();
    // Must precede the reset, which forgets the rectangle to erase.
    paint_->area->viewport()->update(c.rect);
    c = Caret{};
}

bool PaintWindow::hasCaret() const { return paint_->caret.exists; }

Point PaintWindow::caretPosition() const
{
    return {paint_->caret.rect.x(), paint_->caret.rect.y()};
}

void PaintWindow::setCursor(CursorShape shape)
{
    paint_->cursor = shape;
    paint_->area->viewport()->setCursor(cursorShapes[std::size_t(shape)]);
}

CursorShape PaintWindow::cursor() const { return paint_->cursor; }

void PaintWindow::setFocus() { paint_->area->setFocus(); }

void PaintWindow::captureMouse()
{
    paint_->captured = true;
    if (paint_->area) paint_->area->grabMousePointer();
}

void PaintWindow::releaseMouse()
{
    // The exchange makes a second release do nothing, so the destructor can call this whether or
    // not the mouse was captured.
    if (!std::exchange(paint_->captured, false) || !paint_->area) return;
    paint_->area->releaseMousePointer();
}

bool PaintWindow::hasMouseCapture() const { return paint_->captured; }

// Reads the buffer without painting what is invalid; call repaintNow() first to see pending
// changes. Points outside give 0.
ColourRef PaintWindow::bufferPixel(int x, int y) const
{
    paint_->area->ensureBuffer();
    if (!paint_->buffer.rect().contains(x, y)) return 0;
    return fromQColor(QColor(paint_->buffer.pixel(x, y)));
}

int PaintWindow::paintCount() const { return paint_->paintCount; }
int PaintWindow::drawCount() const { return paint_->drawCount; }
Rect PaintWindow::shownArea() const { return paint_->shown; }

void PaintWindow::resetPaintStats()
{
    // Has to come before the resets, because it can itself raise paintCount and widen the shown
    // area.
    repaintNow();
    paint_->paintCount = 0;
    paint_->drawCount = 0;
    paint_->shown = {};
}

} // namespace plat
