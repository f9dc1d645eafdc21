// A message box that code below the windows does not show itself: it hands
// the box to its caller (returned, or through a BoxAsker when it must ask or
// tell in the middle of its work), and the caller shows it (Seams.h). Plain
// values: any thread.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct BoxMessage {
    std::string text;
    std::string caption;
    unsigned style = 0;   // MB_OK
    bool operator==(const BoxMessage&) const = default;
};
// Boxes to show one after the other, in the order they arose.
using BoxMessages = std::vector<BoxMessage>;
// A value with the boxes its making left for the caller to show.
template <class T>
struct [[nodiscard]] WithBoxes {
    WithBoxes() = default;
    WithBoxes(T made, BoxMessages told = {}) : value(std::move(made)), boxes(std::move(told)) {}
    T value{};
    BoxMessages boxes;
};
// Where code that must tell or ask in the middle of its work sends its
// boxes; the answer comes back.
using BoxAsker = std::function<int(const BoxMessage&)>;

} // namespace plat
