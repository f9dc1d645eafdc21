/*
 * Converts the veto settings to page fields and back, across two settings blocks that are edited
 * together. StoreOverloadVeto passes the current blocks, ReadOverloadVeto and a writer to
 * StorePageBlocks. The automatic switch decides both which fields are enabled and which are
 * checked on reading.
 */
#include "acquisition/windows/OverloadVetoPageFields.h"

#include "acquisition/windows/StorePageBlocks.h"

PageInput ShowOverloadVeto(const OverloadVetoBlocks& b)
{
    const TriggerParams t = b.trigger;
    const ThresholdParams th = b.thresholds;
    PageInput in;
    in.setCheck(IdcSeismicActive, t.overloadVetoOn != 0);
    in.show(IdcSeismicLevel, CFormat("%d", int(t.overloadVetoLevel)));
    in.show(IdcSeismicTime, CFormat("%5.2f", double(t.overloadVetoTime)));
    in.setCheck(IdcSeismicAuto, (th.flags & 2) != 0);
    in.show(IdcSeismicSigmas, CFormat("%5.1f", double(th.vetoSd)));
    return in;
}

PageResult ReadOverloadVeto(const PageInput& in, OverloadVetoBlocks& blocks)
{
    // All edits go into a copy that replaces the caller's blocks only at the end, so a refusal
    // halfway changes neither block.
    OverloadVetoBlocks work = blocks;
    work.trigger.overloadVetoOn = in.checked(IdcSeismicActive) ? 1 : 0;
    const bool automatic = in.checked(IdcSeismicAuto);
    const std::uint16_t flags = work.thresholds.flags;
    // Only bit 2 changes: flags 5 become 7 when automatic, and 7 become 5 when not.
    work.thresholds.flags = static_cast<std::uint16_t>(automatic ? (flags | 2) : (flags & ~2));
    // The fixed level is read only in manual mode, so bad text in the disabled field cannot block
    // the page; the stored level stays.
    if (!automatic) {
        const EditField& field = in.edit(IdcSeismicLevel);
        const auto level = IntegerField(field, 5, work.trigger.overloadVetoLevel);
        if (!level || !SettingAccepts(SettingField::SeismicVetoLevel, double(*level)))
            return RangeRefusal("Seismic veto threshold = %lld", level, field);
        work.trigger.overloadVetoLevel = static_cast<std::uint16_t>(*level);
    }
    const EditField& timeField = in.edit(IdcSeismicTime);
    const auto time = NumberField(timeField, 5, work.trigger.overloadVetoTime);
    if (!time || !SettingAccepts(SettingField::SeismicVetoTime, *time))
        return RangeRefusal("Seismic veto time = %.2f", time, timeField);
    work.trigger.overloadVetoTime = static_cast<float>(*time);
    // The sigmas are likewise read only in automatic mode, while the time is checked in both.
    if (automatic) {
        const auto sigmas = NumberField(in.edit(IdcSeismicSigmas), 6, work.thresholds.vetoSd);
        if (!sigmas || !SettingAccepts(SettingField::SeismicVetoSigmas, *sigmas))
            return PageRefusal{"Automatic Threshold must be more than 1.0 Sigmas", kOutOfRangeCaption};
        work.thresholds.vetoSd = static_cast<float>(*sigmas);
    }
    blocks = work;
    return std::nullopt;
}

OverloadVetoBlocks CurrentOverloadVeto() { return {g_TriggerParams, g_ThresholdParams}; }

PageResult StoreOverloadVeto(const PageInput& input)
{
    return StorePageBlocks(
        CurrentOverloadVeto(), [&](OverloadVetoBlocks& b) { return ReadOverloadVeto(input, b); },
        [](const OverloadVetoBlocks& b) {
            g_TriggerParams = b.trigger;
            g_ThresholdParams = b.thresholds;
        });
}

std::vector<std::pair<int, bool>> EnableOverloadVeto(const PageInput& in)
{
    const bool automatic = in.checked(IdcSeismicAuto);
    return {{IdcSeismicLevel, !automatic}, {IdcSeismicSigmas, automatic}};
}
