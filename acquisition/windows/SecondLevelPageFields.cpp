/*
 * Moves the narrow-band and click-energy settings between the global blocks and the page's fields.
 * ShowSecondLevel formats the blocks into fields; StoreSecondLevel takes the blocks as they are,
 * has ReadSecondLevel check the fields into them, and writes both back only when nothing was
 * refused. EnableSecondLevel follows the same check boxes as ReadSecondLevel, so the fields it
 * disables are the ones that would not be read.
 */
#include "acquisition/windows/SecondLevelPageFields.h"

#include "acquisition/windows/StorePageBlocks.h"

PageInput ShowSecondLevel(const SecondLevelBlocks& b)
{
    const SecondLevelParams s = b.secondLevel;
    PageInput in;
    in.setCheck(IdcNarrowBandActive, s.active != 0);
    in.setCheck(IdcLimitRange, s.limitRange != 0);
    in.show(IdcStartFrequency, CFormat("%d", int(s.startFrequency)));
    in.show(IdcEndFrequency, CFormat("%d", int(s.endFrequency)));
    in.show(IdcNarrowThreshold, CFormat("%g", double(s.thresholdPercent)));
    in.setCheck(IdcEnergyActive, b.trigger.energyTestOn != 0);
    // Six decimals are shown, so 12.5 appears as 12.500000; ReadSecondLevel takes the stored
    // number, not this text, unless the field was edited.
    in.show(IdcMinEnergy, CFormat("%4f", double(b.trigger.minClickEnergy)));
    return in;
}

PageResult ReadSecondLevel(const PageInput& in, SecondLevelBlocks& blocks, std::uint32_t sampleRate)
{
    // All changes go into a copy, so a refusal half-way leaves blocks as they came.
    SecondLevelBlocks work = blocks;
    const bool narrow = in.checked(IdcNarrowBandActive);
    work.secondLevel.active = narrow ? 1 : 0;
    // With the box clear, the range and the threshold are neither checked nor changed, so they are
    // still there when it is ticked again.
    if (narrow) {
        const bool limit = in.checked(IdcLimitRange);
        work.secondLevel.limitRange = limit ? 1 : 0;
        if (limit) {
            const auto start = IntegerField(in.edit(IdcStartFrequency), 6, work.secondLevel.startFrequency);
            if (!start || !SettingAccepts(SettingField::NarrowStart, double(*start)))
                return PageRefusal{"Invalid Start Frequency", ""};
            // The end is tested against the start just read and against the sample rate: at 48000
            // Hz, 48001 is refused.
            const auto end = IntegerField(in.edit(IdcEndFrequency), 6, work.secondLevel.endFrequency);
            if (!end || !SettingAccepts(SettingField::NarrowEnd, double(*end), double(*start)) ||
                *end > static_cast<long long>(sampleRate))
                return PageRefusal{"Invalid End Frequency", ""};
            work.secondLevel.startFrequency = static_cast<std::int32_t>(*start);
            work.secondLevel.endFrequency = static_cast<std::int32_t>(*end);
        }
        const auto threshold = NumberField(in.edit(IdcNarrowThreshold), 5, work.secondLevel.thresholdPercent);
        if (!threshold || !SettingAccepts(SettingField::NarrowThreshold, *threshold))
            return PageRefusal{"Invalid Threshold (should be between 0 and 100)", ""};
        work.secondLevel.thresholdPercent = static_cast<float>(*threshold);
    }
    const bool energy = in.checked(IdcEnergyActive);
    work.trigger.energyTestOn = energy ? 1 : 0;
    if (energy) {
        // Typed energies are whole numbers; an untouched field keeps its value.
        constexpr const char* Message = "Min T2 energy = %lld";
        const EditField& field = in.edit(IdcMinEnergy);
        double value = work.trigger.minClickEnergy;
        if (field.edited()) {
            const auto typed = ReadInteger(field.text, 4);
            if (!typed)
                return RangeRefusal(Message, typed, field);
            value = double(*typed);
        }
        // The range test also covers a stored value that was not edited.
        if (!SettingAccepts(SettingField::MinClickEnergy, value))
            return RangeRefusal(Message, std::optional(static_cast<long long>(value)), field);
        work.trigger.minClickEnergy = static_cast<float>(value);
    }
    blocks = work;
    return std::nullopt;
}

SecondLevelBlocks CurrentSecondLevel() { return {g_SecondLevelParams, g_TriggerParams}; }

PageResult StoreSecondLevel(const PageInput& input)
{
    // The acquisition may store the rate its input really runs at.
    const std::uint32_t rate = LockedCopy(g_InputWaveFormat).samplesPerSec;
    // Whole blocks are written back, including trigger settings this page does not show; that
    // loses nothing because only the GUI thread writes them.
    return StorePageBlocks(
        CurrentSecondLevel(), [&](SecondLevelBlocks& b) { return ReadSecondLevel(input, b, rate); },
        [](const SecondLevelBlocks& b) {
            g_SecondLevelParams = b.secondLevel;
            g_TriggerParams = b.trigger;
        });
}

// A ticked range box alone is not enough: with narrow band off, the start and end fields stay
// disabled.
std::vector<std::pair<int, bool>> EnableSecondLevel(const PageInput& in)
{
    const bool narrow = in.checked(IdcNarrowBandActive);
    const bool limit = in.checked(IdcLimitRange);
    return {{IdcLimitRange, narrow},
            {IdcStartFrequency, narrow && limit},
            {IdcEndFrequency, narrow && limit},
            {IdcNarrowThreshold, narrow},
            {IdcMinEnergy, in.checked(IdcEnergyActive)}};
}
