#include "resources/ToolsToolBar.h"

#include "resources/Icons.h"

#include <array>

namespace res {
namespace {

using plat::ToolBarEntry;

// label: the button's name where no menu item names its command.
constexpr ToolBarEntry B(std::uint32_t id, const char* icon, const char* label = "")
{
    return {ToolBarEntry::Button, id, 0, label, icon};
}
constexpr ToolBarEntry Sep(int pixels) { return {ToolBarEntry::Separator, 0, pixels}; }
constexpr ToolBarEntry Text(std::uint32_t id, int characters) { return {ToolBarEntry::TextGadget, id, characters}; }

constexpr auto Tools = std::to_array<ToolBarEntry>({
    B(1, icons::New), B(2, icons::Open), B(4, icons::Save), Sep(6),
    B(21, icons::PreviousFile), B(11, icons::PreviousSection), B(12, icons::NextSection), B(17, icons::NextFile),
    Sep(12),
    B(51, icons::Start), B(52, icons::Stop), Sep(12),
    B(19, icons::EventsInClickFile, "Events in Click File"), B(20, icons::EventsInDatabase, "Events in Database"),
    Sep(12),
    B(83, icons::RunTrainId), B(84, icons::StopTrainId),
    B(85, icons::TrainStart), B(150, icons::PlayClicks), B(156, icons::PlayWav),
    B(152, icons::PlaybackSpeed), Sep(6),
    B(102, icons::ReDraw), B(103, icons::NextAxis, "Next Vertical Axis"), B(104, icons::ZoomIn),
    B(105, icons::ZoomOut), B(106, icons::UnMark), Sep(12),
    B(23, icons::TrainColours), B(25, icons::LinkedColours), B(24, icons::TypeColours), Sep(12),
    Text(InputDeviceGadgetId, 16), Sep(6),
    Text(SectionCountGadgetId, 3), Sep(12),
    B(24480, icons::Help),
});

} // namespace

plat::ToolBarTable ToolsToolBar() { return Tools; }

} // namespace res
