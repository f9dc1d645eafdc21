#include "platform/ui/private/PaintArea.h"

#include "platform/gdi/private/PainterContext.h"
#include "platform/ui/private/KeyTranslation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <utility>

namespace plat {

namespace {

MouseButton buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

// Under a clip that is not one rectangle (a window partly covered by
// another) the toolkit copies an image row by row, and splits a copy of more
// than about a hundred rows among its worker threads: each is woken for a few
// microseconds of copying while the GUI thread waits for them all, and they
// take processors from the detection thread. Copied one rectangle of the
// clip at a time, in bands of at most this many rows, the GUI thread does it
// alone; under a rectangular clip each band is one plain copy, as the whole
// was.
constexpr int kCopyRows = 64;

void copyToScreen(QPainter& painter, const QImage& buffer, const QRegion& region)
{
    for (const QRect& rect : region)
        for (int top = rect.top(); top <= rect.bottom(); top += kCopyRows) {
            const QRect band(rect.left(), top, rect.width(), std::min(kCopyRows, rect.bottom() + 1 - top));
            painter.drawImage(band, buffer, band);
        }
}

unsigned keysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    unsigned k = 0;
    if (buttons & Qt::LeftButton) k |= KsLeftButton;
    if (buttons & Qt::RightButton) k |= KsRightButton;
    if (buttons & Qt::MiddleButton) k |= KsMiddleButton;
    if (mods & Qt::ShiftModifier) k |= KsShift;
    if (mods & Qt::ControlModifier) k |= KsControl;
    if (mods & Qt::AltModifier) k |= KsAlt;
    return k;
}

MouseEvent mouseEventOf(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {Point{p.x(), p.y()}, buttonOf(e->button()), keysOf(e->buttons(), e->modifiers())};
}

// Slider actions in the order of QAbstractSlider::SliderAction.
constexpr std::array<std::pair<int, ScrollAction>, 7> sliderActions{{
    {QAbstractSlider::SliderSingleStepAdd, ScrollAction::LineDown},
    {QAbstractSlider::SliderSingleStepSub, ScrollAction::LineUp},
    {QAbstractSlider::SliderPageStepAdd, ScrollAction::PageDown},
    {QAbstractSlider::SliderPageStepSub, ScrollAction::PageUp},
    {QAbstractSlider::SliderToMinimum, ScrollAction::Top},
    {QAbstractSlider::SliderToMaximum, ScrollAction::Bottom},
    {QAbstractSlider::SliderMove, ScrollAction::Track},
}};

} // namespace

PaintArea::PaintArea(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { scrollAction(ScrollBarKind::Horizontal, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { scrollAction(ScrollBarKind::Vertical, action); });
}

QScrollBar* PaintArea::bar(ScrollBarKind kind) const
{
    return kind == ScrollBarKind::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

void PaintArea::grabMousePointer()
{
    if (viewport()->isVisible()) viewport()->grabMouse();
}

void PaintArea::releaseMousePointer()
{
    if (QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
}

void PaintArea::scrollAction(ScrollBarKind kind, int action)
{
    if (!owner || settingScroll) return;
    for (const auto& [qt, ours] : sliderActions)
        if (qt == action) owner->scrolled(kind, ours, bar(kind)->sliderPosition());
}

void PaintArea::ensureBuffer()
{
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (state->buffer.size() == size) return;
    // Not filled: all of it waits for its paint, which fills what it paints
    // (a window is resized several times while it is made).
    state->buffer = QImage(size, QImage::Format_RGB32);
    state->needsPaint = QRegion(state->buffer.rect());
}

void PaintArea::paintPending()
{
    ensureBuffer();
    const QRect dirty = state->needsPaint.boundingRect().intersected(state->buffer.rect());
    state->needsPaint = QRegion();
    if (dirty.isEmpty()) return;
    QPainter painter(&state->buffer);
    painter.fillRect(dirty, toQColor(state->background));
    if (!owner) return;
    PainterContext dc(painter, dirty);
    ++state->paintCount;
    owner->paint(dc, Rect{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1});
}

void PaintArea::paintEvent(QPaintEvent* event)
{
    state->updateAsked = false;
    state->sincePaint.start();
    // What this paint shows no longer waits for the pace.
    state->paced -= event->region();
    if (state->paced.isEmpty())
        state->pace.stop();
    paintPending();
    const QRect area = event->rect();
    QPainter painter(viewport());
    copyToScreen(painter, state->buffer, event->region());
    const Caret& caret = state->caret;
    if (caret.exists && caret.shown && caret.blinkOn) painter.fillRect(caret.rect, caret.colour);
    state->shown = state->shown.united(Rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
}

void PaintArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ensureBuffer();
    if (owner) owner->sizeChanged(viewport()->width(), viewport()->height());
}

void PaintArea::mousePressEvent(QMouseEvent* e)
{
    if (owner) owner->mouseDown(mouseEventOf(e));
}

void PaintArea::mouseReleaseEvent(QMouseEvent* e)
{
    if (owner) owner->mouseUp(mouseEventOf(e));
}

void PaintArea::mouseMoveEvent(QMouseEvent* e)
{
    if (!owner) return;
    state->hoverAt = mouseEventOf(e);
    state->hover.start();
    owner->mouseMove(state->hoverAt);
}

void PaintArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (owner) owner->mouseDoubleClick(mouseEventOf(e));
}

void PaintArea::wheelEvent(QWheelEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (owner)
        owner->mouseWheel(MouseEvent{Point{p.x(), p.y()}, MouseButton::None, keysOf(e->buttons(), e->modifiers())},
                          e->angleDelta().y());
}

// A key the window does not take is ignored, so that the toolkit offers it
// to the windows around; the scroll bars move only as the window says.
void PaintArea::keyPressEvent(QKeyEvent* e)
{
    const std::uint32_t key = virtualKeyOf(e->key());
    if (!owner || key == 0 || !owner->keyDown(key, keysOf(Qt::NoButton, e->modifiers()), e->isAutoRepeat()))
        e->ignore();
}

void PaintArea::keyReleaseEvent(QKeyEvent* e)
{
    const std::uint32_t key = virtualKeyOf(e->key());
    if (!owner || key == 0 || e->isAutoRepeat() || !owner->keyUp(key, keysOf(Qt::NoButton, e->modifiers())))
        e->ignore();
}

void PaintArea::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    if (owner) owner->focusLost();
}

bool PaintArea::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave && owner) {
        state->hover.stop();
        owner->mouseLeave();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace plat
