/*
 * Shows and reads the hydrophone settings, which are spread over the trigger and analysis blocks.
 * HydrophoneBlocks carries both as one value, so a refusal at any field leaves both unchanged and
 * a success replaces them together.
 */
#include "acquisition/windows/HydrophonePageFields.h"

#include "acquisition/windows/StorePageBlocks.h"
#include "platform/core/Seams.h"

PageInput ShowHydrophone(const HydrophoneBlocks& b)
{
    const TriggerParams t = b.trigger;
    PageInput in;
    in.show(IdcSeparation, CFormat("%.3f", double(b.analysis.maxDelayMs)));
    in.setCheck(IdcInvertChannel2, t.invertChannel2 != 0);
    in.setCheck(IdcEnvelopeBearing, t.envelopeBearing != 0);
    in.show(IdcSensitivity, CFormat("%.1f", double(t.sensitivityDb)));
    in.show(IdcAdcRange, CFormat("%.2f", double(t.adcRangeVolts)));
    return in;
}

namespace {

// The calibration takes any number; a text without one is refused, named
// by the field's message.
PageResult ReadCalibration(const EditField& field, std::size_t limit, const char* message, float& value)
{
    const auto number = NumberField(field, limit, value);
    // A refusal returns before the assignment, so value keeps what the caller put in it.
    if (!number)
        return RangeRefusal(message, number, field);
    value = StoredFloat(*number);
    return std::nullopt;
}

} // namespace

PageResult ReadHydrophone(const PageInput& in, HydrophoneBlocks& blocks)
{
    HydrophoneBlocks work = blocks;
    // The separation is the largest delay between the channels: a bearing
    // needs it above zero.
    const auto separation = NumberField(in.edit(IdcSeparation), 6, work.analysis.maxDelayMs);
    // A text without a number gets the same message as 0. Other values go on to the range check,
    // whose message can quote the number.
    if (!separation || *separation == 0.0)
        return PageRefusal{"The hydrophone separation cannot be zero", "Invalid parameter", plat::MB_ICONSTOP};
    if (!SettingAccepts(SettingField::Separation, *separation))
        return PageRefusal{CFormat("Hydrophone Separation (ms) = %g: the separation must be greater than 0",
                                   *separation),
                           "Invalid parameter", plat::MB_ICONSTOP};
    work.analysis.maxDelayMs = StoredFloat(*separation);
    work.trigger.invertChannel2 = in.checked(IdcInvertChannel2) ? 1 : 0;
    work.trigger.envelopeBearing = in.checked(IdcEnvelopeBearing) ? 1 : 0;
    // ReadCalibration writes through a float reference. The two locals take its results and reach
    // the working copy once both texts have given a number.
    float sensitivity = work.trigger.sensitivityDb;
    if (PageResult refusal = ReadCalibration(in.edit(IdcSensitivity), 6, "Sensitivity = %.1f", sensitivity))
        return refusal;
    float range = work.trigger.adcRangeVolts;
    if (PageResult refusal = ReadCalibration(in.edit(IdcAdcRange), 5, "ADC Range = %.2f", range))
        return refusal;
    work.trigger.sensitivityDb = sensitivity;
    work.trigger.adcRangeVolts = range;
    blocks = work;
    return std::nullopt;
}

HydrophoneBlocks CurrentHydrophone(const AnalysisParams& analysis) { return {g_TriggerParams, analysis}; }

PageResult StoreHydrophone(const PageInput& input, AnalysisParams& analysis)
{
    // The two blocks go to different places: the trigger to the global, the analysis to the
    // caller's reference, which need not be a global block.
    return StorePageBlocks(
        CurrentHydrophone(analysis), [&](HydrophoneBlocks& b) { return ReadHydrophone(input, b); },
        [&](const HydrophoneBlocks& b) {
            g_TriggerParams = b.trigger;
            analysis = b.analysis;
        });
}
