// What a command enabler decides about one command id: whether its menu item
// and tool-bar button can be chosen, whether they carry a check mark (a
// button shows "down"), and optionally a new menu text.
//
// Threads: GUI thread only (enablers run when a menu opens and on the frame's
// periodic tool-bar pass).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

class CommandEnabler {
public:
    explicit CommandEnabler(std::uint32_t id) : id_(id) {}

    std::uint32_t id() const { return id_; }
    void enable(bool on) { enabled_ = on; }
    void setCheck(bool on) { checked_ = on; }
    void setText(std::string text) { text_ = std::move(text); }

    bool enabled() const { return enabled_; }
    std::optional<bool> checked() const { return checked_; }
    const std::optional<std::string>& text() const { return text_; }

private:
    std::uint32_t id_;
    bool enabled_ = true;
    std::optional<bool> checked_;
    std::optional<std::string> text_;
};

} // namespace plat
