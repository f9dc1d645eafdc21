// A plain window: a rectangle of the screen with a window handle, a title
// and a response table. MDI children use one as their client area when they
// bring none of their own; display windows build on it.
//
// Threads: create, use and destroy on the GUI thread. Other threads reach it
// through its handle (postMessage/sendMessage).
#pragma once
#include "platform/core/MessageCore.h"
#include "platform/ui/CommandTarget.h"

#include <memory>
#include <string>

namespace plat {

class Window : public MessageWindow, public CommandTarget {
public:
    // A top-level window when parent is null, else a child of parent.
    explicit Window(Window* parent = nullptr, const std::string& title = {});
    ~Window() override;

    void show();
    void hide();
    bool isVisible() const;
    void setTitle(const std::string& title);
    std::string title() const;
    int width() const;
    int height() const;
    void resize(int width, int height);
    // Moves and sizes the window: x and y in the parent's client pixels
    // (on the screen for a top-level window).
    void setGeometry(int x, int y, int width, int height);
    // Asks for the whole window to be painted again.
    virtual void invalidate();

    // Table messages first; WM_COMMAND runs the command table (wParam the id).
    LResult handleMessage(std::uint32_t id, WParam wParam, LParam lParam) override;

    struct Impl;
    Impl& impl() const { return *impl_; }

protected:
    // For windows that bring their own kind of widget (see PaintWindow):
    // impl holds it, already made a child of parent's widget.
    Window(const std::string& title, std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
