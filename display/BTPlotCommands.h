// The bearing/time display's commands (BTPlotCommand, named with the
// program's other command ids) and the number of whales its whale menu
// offers.
#pragma once
#include "model/CommandIds.h"

inline constexpr int kWhaleCount = 25;
