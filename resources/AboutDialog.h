// Dialog template 22000: the About dialog.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

inline constexpr int AboutDialogId = 22000;
inline constexpr int AboutVersionStatic = 22001;
inline constexpr int AboutCopyrightStatic = 22002;
inline constexpr int AboutSpecialBuildStatic = 22003;

const plat::DialogTemplate& AboutDialog();

} // namespace res
