/*
 * Moves three trigger lengths between TriggerParams and the page's texts, with one table row per
 * field. ShowClickLength() formats the values, and ReadClickLength() parses and range-checks them.
 * StoreClickLength() passes that reading to StorePageBlocks with the assignment to
 * g_TriggerParams.
 */
#include "acquisition/windows/ClickLengthPageFields.h"

#include "acquisition/windows/StorePageBlocks.h"

namespace {

struct LengthField {
    int id;
    // Has to agree with the field's entry in kClickLengthLimits, which the page passes to its
    // controls.
    int limit;
    SettingField range;
    const char* message;
    std::int16_t (*get)(const TriggerParams&);
    void (*set)(TriggerParams&, std::int16_t);
};

constexpr LengthField kLengthFields[] = {
    {IdcPresample, 3, SettingField::Presample, "Presample = %lld", [](const TriggerParams& t) { return std::int16_t(t.preSamples); },
     [](TriggerParams& t, std::int16_t v) { t.preSamples = v; }},
    {IdcPostsample, 3, SettingField::Postsample, "Postsample = %lld", [](const TriggerParams& t) { return std::int16_t(t.postSamples); },
     [](TriggerParams& t, std::int16_t v) { t.postSamples = v; }},
    {IdcMaxLength, 6, SettingField::MaxClickLength, "Maximum Click Length = %lld",
     [](const TriggerParams& t) { return std::int16_t(t.maxLength); },
     [](TriggerParams& t, std::int16_t v) { t.maxLength = v; }},
};

} // namespace

PageInput ShowClickLength(const TriggerParams& t)
{
    PageInput in;
    for (const LengthField& f : kLengthFields)
        in.show(f.id, CFormat("%d", int(f.get(t))));
    return in;
}

PageResult ReadClickLength(const PageInput& in, TriggerParams& trigger)
{
    // Work goes into a copy, so a refused field leaves `trigger` untouched: a good presample
    // followed by a bad postsample changes neither.
    TriggerParams work = trigger;
    for (const LengthField& f : kLengthFields) {
        // Checked as entered, before it goes into its 16-bit field.
        const EditField& field = in.edit(f.id);
        const auto value = IntegerField(field, static_cast<std::size_t>(f.limit), f.get(work));
        if (!value || !SettingAccepts(f.range, double(*value)))
            return RangeRefusal(f.message, value, field);
        // The range check comes before this cast because narrowing first would turn 70000 into
        // 4464.
        f.set(work, static_cast<std::int16_t>(*value));
    }
    trigger = work;
    return std::nullopt;
}

PageResult StoreClickLength(const PageInput& input)
{
    // The reading starts from the block it is handed, so members this page does not show keep
    // their values.
    return StorePageBlocks(
        g_TriggerParams, [&](TriggerParams& t) { return ReadClickLength(input, t); },
        [](const TriggerParams& t) { g_TriggerParams = t; });
}
