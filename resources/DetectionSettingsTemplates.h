// Dialog templates of the detection settings: the pages of the sheet
// "Triggering and Click Detection" (the Filters and FFT pages also in the
// off-line and species filter sheets), the noise-reduction dialog and the
// digital filter dialog. Each template's control ids are named in its
// resources/*Controls.h.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& FirstLevelTemplate();   // "FIRSTLEVEL"
const plat::DialogTemplate& NoiseTemplate();   // "NOISEDIALOG"
const plat::DialogTemplate& SecondLevelTemplate();   // "SecondLevel"
const plat::DialogTemplate& ForwardVetoTemplate();   // "TrigVetos"
const plat::DialogTemplate& OverloadVetoTemplate();   // "Seismic"
const plat::DialogTemplate& ClickLengthTemplate();   // "ClickLength"
const plat::DialogTemplate& HydrophoneTemplate();   // "Hydrophone"
const plat::DialogTemplate& NoiseReductionTemplate();   // "Method"
const plat::DialogTemplate& DigitalFilterTemplate();   // "DIGITALFILTER"
const plat::DialogTemplate& FiltersTemplate();   // "Filters"
const plat::DialogTemplate& FftTemplate();   // "FFTStuff"

} // namespace res
