/*
 * Carries the hydrophone settings from the parameter blocks to the page's fields and back, with
 * reading done on a copy so that a refused page changes nothing.
 */
#include "acquisition/HydrophonePageFields.h"

#include "platform/core/Seams.h"

PageInput ShowHydrophone(const HydrophoneBlocks& b)
{
    const TriggerParams t = b.trigger;
    PageInput in;
    in.show(IdcSeparation, CFormat("%.3f", double(b.analysis.maxDelayMs)));
    // A non-zero flag shows as checked and is read back as 1, so a stored 2 comes back as 1.
    in.setCheck(IdcInvertChannel2, t.invertChannel2 != 0);
    in.setCheck(IdcEnvelopeBearing, t.envelopeBearing != 0);
    in.show(IdcSensitivity, CFormat("%.1f", double(t.sensitivityDb)));
    in.show(IdcAdcRange, CFormat("%.2f", double(t.adcRangeVolts)));
    return in;
}

PageResult ReadHydrophone(const PageInput& in, HydrophoneBlocks& blocks)
{
    HydrophoneBlocks work = blocks;
    const double separation = NumberField(in.edit(IdcSeparation), 6, work.analysis.maxDelayMs);
    // Only an exact zero is refused, and before any other field is read.
    if (separation == 0.0)
        return PageRefusal{"The hydrophone separation cannot be zero", "Invalid parameter", plat::MB_ICONSTOP};
    work.analysis.maxDelayMs = StoredFloat(separation);
    work.trigger.invertChannel2 = in.checked(IdcInvertChannel2) ? 1 : 0;
    work.trigger.envelopeBearing = in.checked(IdcEnvelopeBearing) ? 1 : 0;
    work.trigger.sensitivityDb = StoredFloat(NumberField(in.edit(IdcSensitivity), 6, work.trigger.sensitivityDb));
    work.trigger.adcRangeVolts = StoredFloat(NumberField(in.edit(IdcAdcRange), 5, work.trigger.adcRangeVolts));
    // The one write to the caller's blocks, reached only after the refusal above was passed.
    blocks = work;
    return std::nullopt;
}
