// Templates of the event forms: "Label Click(s)" (also the "Event
// Manager") and "New Event".
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& LabelClicksTemplate();   // "TLabelClicks"
const plat::DialogTemplate& NewEventTemplate();      // "TNewEvent"

} // namespace res
