// Private to platform_gui: the order in which Tab goes through the controls
// of a dialog template. The fields come in reading order (rows from the top,
// each row from the left; a group box's controls together where the group
// box stands; a tab page's controls right after the tab control), then the
// dialog's command buttons: the push buttons that stand outside every group
// box, below or right of all the other controls (OK, Cancel, Start, Close).
// A push button among the fields (Browse beside its edit) keeps its place.
//
// Threads: plain data.
#pragma once
#include "platform/ui/DialogTemplate.h"

#include <cstddef>
#include <span>
#include <vector>

namespace plat {

// Indices into controls, every control once.
std::vector<std::size_t> TabOrder(std::span<const ControlTemplate> controls);

} // namespace plat
