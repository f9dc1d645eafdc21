// The MDI client: the area of the frame that holds the MDI children. It owns
// its children; a child closed by the user is destroyed on the next turn of
// the event loop once its canClose() agrees. Its own table handles Cascade,
// Tile and Close All; derived clients add their entries.
//
// Threads: GUI thread only; other threads reach it through its handle.
#pragma once
#include "platform/core/MessageCore.h"
#include "platform/ui/CommandTarget.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class Frame;
class MdiChild;

class MdiClient : public MessageWindow, public CommandTarget {
public:
    MdiClient();
    ~MdiClient() override;

    // Makes a child T(*this, args...), shows it inside the client area and
    // keeps it.
    template <class T, class... Args>
    T& createChild(Args&&... args)
    {
        auto child = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& result = *child;
        adopt(std::move(child));
        return result;
    }
    MdiChild& adopt(std::unique_ptr<MdiChild> child);
    // Destroys the child now, without asking it.
    void destroyChild(MdiChild& child);
    // Asks every child; destroys them all and returns true when all agree.
    bool closeChildren();

    std::vector<MdiChild*> children() const;
    // The active child (the last active one while the menu has the focus).
    MdiChild* activeChild() const;
    void activate(MdiChild& child);
    void cascadeChildren();
    void tileChildren();
    int width() const;
    int height() const;
    Frame* frame() const;

    // Default: asks every child.
    virtual bool canClose();
    // The area that holds the children changed size (the frame resized, a
    // bar added or removed); called after the change.
    virtual void sizeChanged(int width, int height) { (void)width; (void)height; }
    LResult handleMessage(std::uint32_t id, WParam wParam, LParam lParam) override;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
