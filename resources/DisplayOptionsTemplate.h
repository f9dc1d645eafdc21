// The template of the "Display Options" form: six pages behind tabs and the
// buttons "Ok" and "Cancel" under them.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& DisplayOptionsTemplate();   // "TDisplayOptionsForm"

} // namespace res
