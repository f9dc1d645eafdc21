// A dockable tool bar of the frame, built from a ToolBarTable by
// Frame::addToolBar: command buttons (enabled and checked by the command
// enablers like menu items) showing their pictures, blank separators and
// text gadgets by id, as wide as their texts. It can float and be docked
// again; its caption names it while it floats.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class ToolBar {
public:
    ToolBar();
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    std::string caption() const;
    void dockAtTop();   // docks the bar (again) at the top of the frame
    bool isFloating() const;

    bool hasGadget(std::uint32_t id) const;
    bool setText(std::uint32_t id, const std::string& text);   // false: no such gadget
    std::string text(std::uint32_t id) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
