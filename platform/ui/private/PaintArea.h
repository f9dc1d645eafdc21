// Private to platform_gui: the widget of a PaintWindow, a scroll area whose
// viewport shows the window's back buffer.
#pragma once
#include "platform/ui/PaintWindow.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>

namespace plat {

struct Caret {
    bool exists = false;
    bool shown = false;
    bool blinkOn = true;
    QRect rect;
    QColor colour;
};

struct PaintWindow::PaintImpl {
    // Null once the area is gone: a parent window deletes its children.
    QPointer<class PaintArea> area;
    QImage buffer;
    QRegion needsPaint;
    ColourRef background = colours::White;
    Caret caret;
    QTimer blink;
    QTimer hover;           // one shot, armed by every mouse move
    MouseEvent hoverAt{};   // the last move
    CursorShape cursor = CursorShape::Arrow;
    bool captured = false;   // captureMouse() until releaseMouse()
    ScrollInfo info[2];
    // Paints keep to the screen's pace: an invalidation within a frame
    // interval of the last paint waits for the rest of that interval (the
    // region grows meanwhile), so that a window told of changes hundreds of
    // times a second paints at most once a frame. One already asked of the
    // toolkit and not painted yet takes the new region with it.
    QTimer pace;
    QRegion paced;   // waiting for the pace
    QElapsedTimer sincePaint;
    bool updateAsked = false;
    int paintCount = 0;
    int drawCount = 0;   // drawNow() calls
    Rect shown{};
};

class PaintArea : public QAbstractScrollArea {
public:
    explicit PaintArea(QWidget* parent);

    PaintWindow* owner = nullptr;
    PaintWindow::PaintImpl* state = nullptr;
    bool settingScroll = false;   // the program moves a bar: no report

    void ensureBuffer();
    // Runs paint() over what is invalid, into the back buffer.
    void paintPending();
    QScrollBar* bar(ScrollBarKind kind) const;
    // The viewport takes every mouse event while it is shown (and lets go).
    void grabMousePointer();
    void releaseMousePointer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    void scrollAction(ScrollBarKind kind, int action);
};

} // namespace plat
