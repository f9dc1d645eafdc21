/*
 * Converts the First Level settings to texts and check states and back. Reading works on a copy of
 * the blocks, checks one field after another and returns a refusal at the first bad one, so the
 * caller's blocks change only when every check that applies has passed. Storing wraps that reader
 * between a snapshot of the global blocks and a function that writes them back. The enabling and
 * mirroring rules look at the page input alone and touch no settings.
 */
#include "acquisition/windows/FirstLevelPageFields.h"

#include "acquisition/windows/StorePageBlocks.h"

#include <cmath>

namespace {

// One row of the table that lets a single loop check all the smoother constants. The message is a
// format with one %g for the value, and get and set reach the member the row stands for.
struct FilterConstant {
    int id;
    SettingField range;
    const char* message;
    float (*get)(const TriggerParams&);
    void (*set)(TriggerParams&, float);
};

// The three smoother constants in the order they are checked.
constexpr FilterConstant kFilterConstants[] = {
    {IdcSignalFilter, SettingField::ShortFilter, "Short Filter = %g", [](const TriggerParams& t) { return float(t.signalConstant); },
     [](TriggerParams& t, float v) { t.signalConstant = v; }},
    {IdcNoiseFilter, SettingField::LongFilter, "Long Filter = %g", [](const TriggerParams& t) { return float(t.backgroundConstant); },
     [](TriggerParams& t, float v) { t.backgroundConstant = v; }},
    {IdcNoiseFilter2, SettingField::LongFilter2, "Long Filter #2 = %g", [](const TriggerParams& t) { return float(t.backgroundConstant2); },
     [](TriggerParams& t, float v) { t.backgroundConstant2 = v; }},
};

PageRefusal OutOfRange(std::string text) { return {std::move(text), kOutOfRangeCaption}; }

// Changes one bit and keeps the others: flags 5 with bit 4 off give 1. The operators work in int,
// hence the cast back to 16 bits.
std::uint16_t WithBit(std::uint16_t flags, std::uint16_t bit, bool on)
{
    return static_cast<std::uint16_t>(on ? (flags | bit) : (flags & ~bit));
}

} // namespace

PageInput ShowFirstLevel(const FirstLevelBlocks& b)
{
    PageInput in;
    const TriggerParams t = b.trigger;
    const ThresholdParams th = b.thresholds;
    in.show(IdcSignalFilter, CFormat("%f", double(t.signalConstant)));
    in.show(IdcNoiseFilter, CFormat("%3.6f", double(t.backgroundConstant)));
    in.show(IdcNoiseFilter2, CFormat("%3.6f", double(t.backgroundConstant2)));
    in.show(IdcOnThreshold, CFormat("%d", int(t.onThreshold)));
    in.show(IdcOffThreshold, CFormat("%d", int(t.offThreshold)));
    in.show(IdcClickSeparation, CFormat("%d", int(t.endCount)));
    in.setCheck(IdcKeepRawData, b.keepRawData != 0);
    // Bit 1 of the flags holds the automatic thresholds and bit 4 the true dB levels;
    // ReadFirstLevel writes the same two bits.
    in.setCheck(IdcAutoThresholds, (th.flags & 1) != 0);
    in.setCheck(IdcTrueDbLevels, (th.flags & 4) != 0);
    in.show(IdcAutoOnSetting, CFormat("%3.1f", double(th.onSd)));
    in.show(IdcOnOffRatio, CFormat("%3.1f", double(th.onOffRatio)));
    return in;
}

PageResult ReadFirstLevel(const PageInput& in, FirstLevelBlocks& blocks)
{
    FirstLevelBlocks work = blocks;
    for (const FilterConstant& c : kFilterConstants) {
        // The length limits passed here and below repeat those in kFirstLevelLimits, so a change
        // to one must be made in the other, or the page would read a different length than it lets
        // the user type.
        const EditField& field = in.edit(c.id);
        const auto value = NumberField(field, 8, double(c.get(work.trigger)));
        if (!value || !SettingAccepts(c.range, *value))
            return RangeRefusal(c.message, value, field);
        c.set(work.trigger, static_cast<float>(*value));
    }
    work.keepRawData = in.checked(IdcKeepRawData) ? 1 : 0;
    const bool automatic = in.checked(IdcAutoThresholds);
    std::uint16_t flags = work.thresholds.flags;
    // Starting from the stored flags preserves the bits this page does not show.
    flags = WithBit(flags, 1, automatic);
    flags = WithBit(flags, 4, in.checked(IdcTrueDbLevels));
    work.thresholds.flags = flags;

    const EditField& onField = in.edit(IdcOnThreshold);
    const auto on = IntegerField(onField, 5, work.trigger.onThreshold);
    if (!on || !SettingAccepts(SettingField::OnThreshold, double(*on)))
        return RangeRefusal("On Threshold = %lld", on, onField);
    const EditField& offField = in.edit(IdcOffThreshold);
    const auto off = IntegerField(offField, 5, work.trigger.offThreshold);
    // The OFF limit depends on the ON value, so ON has to be read and accepted before this check.
    if (!off || !SettingAccepts(SettingField::OffThreshold, double(*off), double(*on)))
        return RangeRefusal("Off Threshold = %lld", off, offField);
    const EditField& separationField = in.edit(IdcClickSeparation);
    const auto separation = IntegerField(separationField, 4, work.trigger.endCount);
    if (!separation || !SettingAccepts(SettingField::ClickSeparation, double(*separation)))
        return RangeRefusal("Min click Separation = %lld", separation, separationField);
    // The casts to 16 bits wait until all three integers have been accepted.
    work.trigger.onThreshold = static_cast<std::int16_t>(*on);
    work.trigger.offThreshold = static_cast<std::int16_t>(*off);
    work.trigger.endCount = static_cast<std::int16_t>(*separation);

    // The automatic settings are read only while their box is checked. Otherwise their texts are
    // ignored, even bad ones, and the stored values stay as they were.
    if (automatic) {
        const auto sigmas = NumberField(in.edit(IdcAutoOnSetting), 6, work.thresholds.onSd);
        if (!sigmas || !SettingAccepts(SettingField::AutoOnSigmas, *sigmas))
            return OutOfRange("Automatic Threshold must be more than 1.0 Sigmas");
        const auto ratio = NumberField(in.edit(IdcOnOffRatio), 5, work.thresholds.onOffRatio);
        if (!ratio || !SettingAccepts(SettingField::OnOffRatio, *ratio))
            return OutOfRange("Automatic Threshold ratio must be > 1.0");
        work.thresholds.onSd = static_cast<float>(*sigmas);
        work.thresholds.onOffRatio = static_cast<float>(*ratio);
    }
    // The only write to the caller's blocks; each refusal above returns before it. An empty result
    // means success.
    blocks = work;
    return std::nullopt;
}

FirstLevelBlocks CurrentFirstLevel()
{
    return {g_TriggerParams, g_ThresholdParams, g_InputDeviceParams.keepRawData};
}

PageResult StoreFirstLevel(const PageInput& input)
{
    // The reader and the writer must cover the same blocks: a value read into FirstLevelBlocks but
    // not written back in the second function would be lost.
    return StorePageBlocks(
        CurrentFirstLevel(), [&](FirstLevelBlocks& b) { return ReadFirstLevel(input, b); },
        [](const FirstLevelBlocks& b) {
            g_TriggerParams = b.trigger;
            g_ThresholdParams = b.thresholds;
            g_InputDeviceParams.keepRawData = b.keepRawData;
        });
}

FirstLevelEnabling EnableFirstLevel(const PageInput& in)
{
    const bool automatic = in.checked(IdcAutoThresholds);
    FirstLevelEnabling e;
    // The fixed pair and the automatic pair are exact opposites, so one pair is always open to the
    // user.
    e.enabled = {{IdcOnThreshold, !automatic}, {IdcOffThreshold, !automatic},
                 {IdcAutoOnSetting, automatic}, {IdcOnOffRatio, automatic}};
    e.unitText = in.checked(IdcTrueDbLevels) ? "dB relative to background noise"
                                             : "Standard deviations of mean signal level";
    return e;
}

bool MirrorOnThreshold(PageInput& in)
{
    if (!in.checked(IdcTrueDbLevels))
        return false;
    // The text is copied as typed, without being parsed, and cut after 18 characters. When the box
    // is clear the function has already returned and the input is unchanged.
    const std::string text = in.edit(IdcAutoOnSetting).text.substr(0, 18);
    in.type(IdcOnThreshold, text);
    in.type(IdcOffThreshold, text);
    return true;
}
