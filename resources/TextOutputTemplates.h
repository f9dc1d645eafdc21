// Templates of the text outputs: the form "Text File Output" of the click
// data output and the dialog "CARTWHEELS" of the cartwheels output.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& TextOutputOptionsTemplate();   // "TTOutputOptions"
const plat::DialogTemplate& CartwheelsTemplate();          // "CARTWHEELS"

} // namespace res
