// The hover pop-up of the bearing/time plot: a borderless window that
// lists the measurements of one click and, when it belongs to an event,
// the event's details, one line each; lines without content are left out.
// It takes no input and never the focus.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {
class InfoPopup;
}
class OldClick;

// One line of the pop-up: the name of its field and its text.
struct HoverLine {
    std::string name;
    std::string text;
    bool operator==(const HoverLine&) const = default;
};

// The lines with content, in their order.
std::vector<HoverLine> ClickHoverLines(OldClick& click);

class TClickHoverForm {
public:
    // The design width of the pop-up.
    static constexpr int kWidth = 142;

    // Shown at once with its top left corner at `at` (screen pixels).
    TClickHoverForm(OldClick& click, plat::Point at);
    ~TClickHoverForm();
    TClickHoverForm(const TClickHoverForm&) = delete;
    TClickHoverForm& operator=(const TClickHoverForm&) = delete;

    const OldClick& Click() const { return click_; }
    const std::vector<HoverLine>& Lines() const { return lines_; }
    const plat::InfoPopup& Window() const { return *window_; }

private:
    const OldClick& click_;
    std::vector<HoverLine> lines_;
    std::unique_ptr<plat::InfoPopup> window_;
};
