#include "resources/ToolsToolBar.h"

#include <array>

namespace res {
namespace {

using plat::ToolBarEntry;

constexpr ToolBarEntry B(std::uint32_t id, const char* label) { return {ToolBarEntry::Button, id, 0, label}; }
constexpr ToolBarEntry Sep(int pixels) { return {ToolBarEntry::Separator, 0, pixels}; }
constexpr ToolBarEntry Text(std::uint32_t id, int characters) { return {ToolBarEntry::TextGadget, id, characters}; }

constexpr auto Tools = std::to_array<ToolBarEntry>({
    B(1, "New"), B(2, "Open"), B(4, "Save"), Sep(6),
    B(21, "|<"), B(11, "<"), B(12, ">"), B(17, ">|"), Sep(12),
    B(51, "Start"), B(52, "Stop"), Sep(12),
    B(19, "Clk"), B(20, "DB"), Sep(12),
    B(83, "Run"), B(84, "Halt"),
    B(85, "1st"), B(150, "Play"), B(156, "Wav"),
    B(152, "Spd"), Sep(6),
    B(102, "Draw"), B(103, "B/I"), B(104, "Z+"), B(105, "Z-"),
    B(106, "Un"), Sep(12),
    B(23, "Tr"), B(25, "Lk"), B(24, "Ty"), Sep(12),
    Text(InputDeviceGadgetId, 16), Sep(6),
    Text(SectionCountGadgetId, 3), Sep(12),
    B(24480, "?"),
});

} // namespace

plat::ToolBarTable ToolsToolBar() { return Tools; }

} // namespace res
