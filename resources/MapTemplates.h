// Templates of the map's two option dialogs.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& MapOptionsTemplate();       // "TPlotOptions"
const plat::DialogTemplate& TrackerOptionsTemplate();   // "TRACKEROPTIONS"

} // namespace res
