// An MDI child: a framed window inside the MDI client, with a title, a
// response table and a client window that fills it (a plain Window when the
// child brings none of its own). The MDI client owns it (see MdiClient).
//
// Threads: GUI thread only; other threads reach it through its handle.
#pragma once
#include "platform/core/MessageCore.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>

namespace plat {

class MdiClient;

class MdiChild : public MessageWindow, public CommandTarget {
public:
    MdiChild(MdiClient& client, const std::string& title, std::unique_ptr<Window> clientWindow = {});
    ~MdiChild() override;

    MdiClient& client() const { return client_; }
    Window& clientWindow() const;
    void setTitle(const std::string& title);
    std::string title() const;

    void show();
    // Hidden: off the screen and out of the Window list until shown again.
    void hide();
    void minimize();
    void maximize();
    void restore();
    // Shown within its client, whether or not the main window is on the screen.
    bool isVisible() const;
    bool isMinimized() const;
    bool isMaximized() const;
    void setGeometry(int x, int y, int width, int height);   // in the client's coordinates
    // A new size; the top left corner stays where it is.
    void resize(int width, int height);
    // Sizes the child so that its client window gets width x height, as far
    // as the client area it stands in has room.
    void resizeClient(int width, int height);
    // Widens the child, keeping its height, until its client window is at
    // least that wide, as far as the client area has room.
    void widenClient(int width);
    // Moves the child (and makes it smaller where it is larger than the
    // client area) so that it stands wholly inside the client area; a
    // maximised or minimised child is left as it is.
    void keepInsideClient();
    int width() const;
    int height() const;
    // Asks canClose(); when it agrees the client destroys the child on the
    // next turn of the event loop. Returns what canClose() said.
    bool close();

    virtual bool canClose() { return true; }
    LResult handleMessage(std::uint32_t id, WParam wParam, LParam lParam) override;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    MdiClient& client_;
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
