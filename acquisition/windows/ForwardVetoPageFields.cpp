/*
 * Turns the veto settings into two flags' worth of check states and an angle text, and reads them
 * back through a copy that replaces the block only once the angle is accepted.
 */
#include "acquisition/windows/ForwardVetoPageFields.h"

#include "acquisition/windows/StorePageBlocks.h"

PageInput ShowForwardVeto(const TriggerParams& t)
{
    PageInput in;
    const bool remove = t.vetoRemovesClick != 0;
    const bool recalculate = t.vetoRecalculatesBearing != 0;
    // Off has no stored flag of its own; it is shown when both others are 0.
    in.setCheck(IdcVetoOff, !remove && !recalculate);
    in.setCheck(IdcVetoRemove, remove);
    in.setCheck(IdcVetoRecalculate, recalculate);
    in.show(IdcVetoAngle, CFormat("%d", int(t.vetoAngle)));
    return in;
}

PageResult ReadForwardVeto(const PageInput& in, TriggerParams& trigger)
{
    TriggerParams work = trigger;
    const EditField& field = in.edit(IdcVetoAngle);
    const auto angle = IntegerField(field, kVetoAngleLimit, work.vetoAngle);
    if (!angle || !SettingAccepts(SettingField::VetoAngle, double(*angle)))
        return RangeRefusal("Forward Veto angle = %lld", angle, field);
    // The Off button is not read: choosing it leaves both of these unchecked, which stores 0 and
    // 0.
    work.vetoRemovesClick = in.checked(IdcVetoRemove) ? 1 : 0;
    work.vetoRecalculatesBearing = in.checked(IdcVetoRecalculate) ? 1 : 0;
    work.vetoAngle = static_cast<std::int32_t>(*angle);
    trigger = work;
    return std::nullopt;
}

PageResult StoreForwardVeto(const PageInput& input)
{
    return StorePageBlocks(
        g_TriggerParams, [&](TriggerParams& t) { return ReadForwardVeto(input, t); },
        [](const TriggerParams& t) { g_TriggerParams = t; });
}
