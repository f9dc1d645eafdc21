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
    B(21, "Previous File"), B(11, "Previous Section"), B(12, "Next Section"), B(17, "Next File"), Sep(12),
    B(51, "Start"), B(52, "Stop"), Sep(12),
    B(19, "Events in click file"), B(20, "Events in database"), Sep(12),
    B(83, "Run Offline Train Identification"), B(84, "Stop Offline Train Identification"),
    B(85, "Set Train Start Click"), B(150, "Play Click Sequence"), B(156, "Play from WAV file"),
    B(152, "Playback Speed"), Sep(6),
    B(102, "Re-Draw"), B(103, "Bearing / Interval"), B(104, "Zoom In"), B(105, "Zoom Out"),
    B(106, "Un-Mark"), Sep(12),
    B(23, "Single train colours"), B(25, "Linked train colours"), B(24, "Click type colours"), Sep(12),
    Text(InputDeviceGadgetId, 16), Sep(6),
    Text(SectionCountGadgetId, 3), Sep(12),
    B(24480, "Help contents"),
});

} // namespace

plat::ToolBarTable ToolsToolBar() { return Tools; }

} // namespace res
