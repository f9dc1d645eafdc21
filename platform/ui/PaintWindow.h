// A window the program paints itself: paint() draws on a drawing context,
// mouse, key, size and scroll-bar events arrive as virtual calls in client
// pixels. Everything is painted into a back buffer that is then shown, so
// drawing "at once" outside a paint (drawNow) goes into the buffer and only
// the area it touched is shown again; invalidate() asks for paint() over an
// area on the next turn of the event loop, repaintNow() at once.
//
// The client area excludes the scroll bars while they are shown. A caret
// (a vertical bar the program places) blinks on top of the picture.
//
// Threads: GUI thread only; other threads reach it through its handle.
#pragma once
#include "platform/gdi/DrawContext.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>

namespace plat {

enum class MouseButton { None, Left, Right, Middle };

// Keys and buttons held down during a mouse or key event.
enum KeyStateFlags : unsigned {
    KsLeftButton = 0x1,
    KsRightButton = 0x2,
    KsShift = 0x4,
    KsControl = 0x8,
    KsMiddleButton = 0x10,
    KsAlt = 0x20,
};

struct MouseEvent {
    Point position;                       // client pixels
    MouseButton button = MouseButton::None;   // the button that changed (None for moves)
    unsigned keys = 0;                    // KeyStateFlags after the change
};

enum class CursorShape { Arrow, Cross, Wait, IBeam, Hand, SizeAll, SizeHorizontal, SizeVertical };

enum class ScrollBarKind { Horizontal, Vertical };

enum class ScrollAction {
    LineUp, LineDown, PageUp, PageDown,   // left/right for the horizontal bar
    Track,                                // the thumb is being dragged
    Top, Bottom,
};

struct ScrollInfo {
    int minimum = 0;
    int maximum = 0;
    int page = 0;       // the visible part, also the size of the thumb
    int position = 0;
    bool operator==(const ScrollInfo&) const = default;
};

class PaintWindow : public Window {
public:
    explicit PaintWindow(Window* parent = nullptr, const std::string& title = {});
    // A child of any window or dialog known by its handle, placed at place
    // (the parent's client pixels) with a sunken edge, and shown with it.
    PaintWindow(WindowHandle parent, const Rect& place, const std::string& title = {});
    ~PaintWindow() override;

    // --- events, overridden by the window's owner -------------------------
    // Paints the dirty rectangle (drawing outside it is clipped away). The
    // context starts with the default pen, brush and font; the area is
    // already filled with the background colour.
    virtual void paint(DrawContext& dc, const Rect& dirty) { (void)dc; (void)dirty; }
    virtual void mouseDown(const MouseEvent& e) { (void)e; }
    virtual void mouseUp(const MouseEvent& e) { (void)e; }
    virtual void mouseMove(const MouseEvent& e) { (void)e; }
    virtual void mouseDoubleClick(const MouseEvent& e) { (void)e; }
    virtual void mouseLeave() {}
    // The mouse rested over the window for the desktop's hover time since
    // it last moved there (once per rest; a move arms it again).
    virtual void mouseHover(const MouseEvent& e) { (void)e; }
    // The keyboard focus went to another window.
    virtual void focusLost() {}
    // delta in eighths of a degree, positive away from the user.
    virtual void mouseWheel(const MouseEvent& e, int delta) { (void)e; (void)delta; }
    // Key codes of VirtualKeys.h; repeat is true while the key is held.
    // True when the window took the key; one it does not take goes on to
    // the windows around it (an MDI child's, then the MDI client's table).
    virtual bool keyDown(std::uint32_t key, unsigned keys, bool repeat)
    { (void)key; (void)keys; (void)repeat; return false; }
    virtual bool keyUp(std::uint32_t key, unsigned keys) { (void)key; (void)keys; return false; }
    virtual void sizeChanged(int clientWidth, int clientHeight) { (void)clientWidth; (void)clientHeight; }
    // The user moved a scroll bar; position is where the bar would go. The
    // owner decides: setScrollPosition() during the call overrides it.
    virtual void scrolled(ScrollBarKind bar, ScrollAction action, int position)
    { (void)bar; (void)action; (void)position; }

    // The desktop's hover time (ms).
    static constexpr int kHoverMs = 400;

    // --- client area and painting -----------------------------------------
    int clientWidth() const;
    int clientHeight() const;
    Rect clientRect() const { return {0, 0, clientWidth(), clientHeight()}; }
    // Where a client point lies on the screen.
    Point toScreen(Point client) const;
    void setBackground(ColourRef colour);   // invalidates everything
    ColourRef background() const;
    void invalidate() override;
    void invalidate(const Rect& area);
    // The picture moves by dx pixels (negative: to the left) as it is; what
    // was invalid moves with it and the strip it uncovers becomes invalid.
    void scrollContents(int dx);
    // Paints what is invalid and shows it before returning.
    void repaintNow();
    // Draws at once into the back buffer and shows the area the drawing
    // touched (bounds of the shapes widened by the pen); returns that area.
    Rect drawNow(const std::function<void(DrawContext&)>& draw);
    // Copies what the window shows (the back buffer) to the clipboard as a
    // picture. False when there is no clipboard.
    bool copyPicture();

    // --- scroll bars ----------------------------------------------------------
    void showScrollBar(ScrollBarKind bar, bool show);
    bool isScrollBarShown(ScrollBarKind bar) const;
    void setScrollInfo(ScrollBarKind bar, const ScrollInfo& info);
    ScrollInfo scrollInfo(ScrollBarKind bar) const;
    void setScrollPosition(ScrollBarKind bar, int position);
    int scrollPosition(ScrollBarKind bar) const;
    // As if the user did it (for tests and keyboard scrolling).
    void triggerScroll(ScrollBarKind bar, ScrollAction action);

    // --- caret and cursor ---------------------------------------------------
    void createCaret(int width, int height, ColourRef colour = colours::Grey);
    void setCaretPosition(Point p);
    void showCaret(bool show);
    void destroyCaret();
    bool hasCaret() const;
    Point caretPosition() const;
    void setCursor(CursorShape shape);
    CursorShape cursor() const;
    // The keyboard goes to this window.
    void setFocus();

    // --- mouse capture ------------------------------------------------------
    // While a button is held the window gets the mouse moves anyway. An
    // explicit capture keeps every mouse event coming to this window wherever
    // the mouse is, also between clicks, until it is released (or the
    // window goes).
    void captureMouse();
    void releaseMouse();
    bool hasMouseCapture() const;

    // --- for tests ------------------------------------------------------------
    // The colour the back buffer holds at (x, y).
    ColourRef bufferPixel(int x, int y) const;
    // How often paint() ran, how often drawNow() drew, and the union of the
    // areas shown since the last resetPaintStats().
    int paintCount() const;
    int drawCount() const;
    Rect shownArea() const;
    // Paints what is still invalid first, so that the counts start from a
    // window that has caught up with its changes.
    void resetPaintStats();

    struct PaintImpl;
    PaintImpl& paintImpl() const { return *paint_; }

private:
    void attachArea();
    // Asks the toolkit to show the area of the buffer, at the screen's pace.
    void showArea(const Rect& area);

    std::unique_ptr<PaintImpl> paint_;
};

} // namespace plat
