/*
 * Converts between the noise settings and the page's check box and interval text.
 */
#include "acquisition/windows/NoisePageFields.h"

PageInput ShowNoise(const TriggerParams& trigger)
{
    PageInput in;
    in.setCheck(IdcMeasureNoise, trigger.measureNoise != 0);
    in.show(IdcNoiseInterval, CFormat("%g", double(trigger.noiseInterval)));
    return in;
}

PageResult ReadNoise(const PageInput& in, TriggerParams& trigger)
{
    // Changes go into a copy, so a refusal leaves the caller's block untouched.
    TriggerParams work = trigger;
    const bool measure = in.checked(IdcMeasureNoise);
    work.measureNoise = measure ? 1 : 0;
    // With measurement off the interval text is not read, and the stored interval is kept.
    if (measure) {
        const EditField& field = in.edit(IdcNoiseInterval);
        const auto interval = NumberField(field, kNoiseIntervalLimit, work.noiseInterval);
        if (!interval || !SettingAccepts(SettingField::NoiseInterval, *interval))
            return PageRefusal{field.text, kNoiseIntervalCaption};
        work.noiseInterval = static_cast<float>(*interval);
    }
    trigger = work;
    return std::nullopt;
}
