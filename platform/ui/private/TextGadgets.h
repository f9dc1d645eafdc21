// Private to platform_gui: text gadgets by id, as status bars and tool bars
// hold them.
#pragma once
#include <QLabel>

#include <cstdint>
#include <map>
#include <string>

namespace plat {

// A recessed, left-aligned label as wide as the given number of characters.
QLabel* makeTextGadget(QWidget* parent, int widthInCharacters);

struct TextGadgets {
    std::map<std::uint32_t, QLabel*> labels;

    bool has(std::uint32_t id) const { return labels.count(id) != 0; }
    bool setText(std::uint32_t id, const std::string& text);
    std::string text(std::uint32_t id) const;
};

} // namespace plat
