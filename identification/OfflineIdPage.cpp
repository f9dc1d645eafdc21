#include "identification/OfflineIdPage.h"

#include "model/ApplicationMode.h"
#include "model/SectionSettings.h"
#include "platform/core/Seams.h"
#include "resources/OfflineIdTemplate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <variant>

namespace {

// An edit field of the page: its control, how many characters are read
// (the edit's buffer less its terminator), whether it is whole, its range,
// the text of its refusal, the format it is shown with and its place in
// the block (by value: the block is packed).
struct NumberRule {
    int id;
    std::size_t limit;
    bool whole;
    SettingField range;
    const char* refusal;
    const char* format;
    double (*get)(const OfflineIdParams&);
    void (*set)(OfflineIdParams&, double);
};

// In the order the fields are checked.
constexpr auto Rules = std::to_array<NumberRule>({
    {IdcSpectrumUpdate, 4, false, SettingField::SpectrumUpdate, "spectrum Update constant = %f", "%3.1f",
     [](const OfflineIdParams& p) { return static_cast<double>(p.spectrumUpdate); },
     [](OfflineIdParams& p, double v) { p.spectrumUpdate = static_cast<float>(v); }},
    {IdcAmplitudeDifference, 5, true, SettingField::AmplitudeDifference, "Max amplitude difference = %d", "%d",
     [](const OfflineIdParams& p) { return static_cast<double>(p.amplitudeDifference); },
     [](OfflineIdParams& p, double v) { p.amplitudeDifference = static_cast<std::int16_t>(v); }},
    {IdcBearingDifference, 4, false, SettingField::BearingDifference, "Bearing difference = %f", "%4.1f",
     [](const OfflineIdParams& p) { return static_cast<double>(p.bearingDifference); },
     [](OfflineIdParams& p, double v) { p.bearingDifference = static_cast<float>(v); }},
    {IdcWeighting, 4, false, SettingField::Weighting, "Bearing / spectrum weighting = %f", "%3.1f",
     [](const OfflineIdParams& p) { return static_cast<double>(p.spectrumBearingWeight); },
     [](OfflineIdParams& p, double v) { p.spectrumBearingWeight = static_cast<float>(v); }},
    {IdcAcceptance, 5, false, SettingField::Acceptance, "Acceptance threshold weighting = %f", "%4.2f",
     [](const OfflineIdParams& p) { return static_cast<double>(p.acceptanceThreshold); },
     [](OfflineIdParams& p, double v) { p.acceptanceThreshold = static_cast<float>(v); }},
    {IdcEchoWindow, 4, true, SettingField::EchoWindow, "Echo time window = %d", "%d",
     [](const OfflineIdParams& p) { return static_cast<double>(p.echoTimeWindow); },
     [](OfflineIdParams& p, double v) { p.echoTimeWindow = static_cast<std::int16_t>(v); }},
    {IdcEchoCorrelation, 4, false, SettingField::EchoCorrelation, "Echo correlation = %f", "%3.1f",
     [](const OfflineIdParams& p) { return static_cast<double>(p.echoCorrelation); },
     [](OfflineIdParams& p, double v) { p.echoCorrelation = static_cast<float>(v); }},
});

// The value in one of the rule's formats (format or refusal): fixed texts
// of the table above, with one conversion of the field's kind.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Print(const NumberRule& rule, const char* format, double value)
{
    return rule.whole ? CFormat(format, static_cast<int>(value)) : CFormat(format, value);
}
#pragma GCC diagnostic pop

// The field's value, or its refusal: the stored value while untouched, else
// the leading number of its text; a text that holds none is refused, named
// by the field's message.
std::variant<double, PageRefusal> Value(const NumberRule& rule, const EditField& field, const OfflineIdParams& params)
{
    const double stored = rule.get(params);
    if (rule.whole) {
        const std::optional<long long> read = IntegerField(field, rule.limit, static_cast<long long>(stored));
        if (!read)
            return RangeRefusal(rule.refusal, read, field);
        return static_cast<double>(std::clamp(*read, -1000000LL, 1000000LL));   // far outside every range
    }
    const std::optional<double> read = NumberField(field, rule.limit, stored);
    if (!read)
        return RangeRefusal(rule.refusal, read, field);
    return *read;
}

} // namespace

PageInput ShowOfflineId(const OfflineIdParams& params)
{
    PageInput in;
    for (const NumberRule& rule : Rules)
        in.show(rule.id, Print(rule, rule.format, rule.get(params)));
    const bool topHat = params.topHat != 0;
    const bool constant = params.constantAcceptance != 0;
    in.setCheck(IdcTopHat, topHat);
    in.setCheck(IdcGaussian, !topHat);
    in.setCheck(IdcConstant, constant);
    in.setCheck(IdcDifferential, !constant);
    return in;
}

PageResult ReadOfflineId(const PageInput& input, OfflineIdParams& params)
{
    OfflineIdParams work = params;
    for (const NumberRule& rule : Rules) {
        const auto read = Value(rule, input.edit(rule.id), params);
        if (const PageRefusal* refusal = std::get_if<PageRefusal>(&read))
            return *refusal;
        const double value = std::get<double>(read);
        if (!SettingAccepts(rule.range, value))
            return PageRefusal{Print(rule, rule.refusal, value), kOutOfRangeCaption};
        rule.set(work, value);
    }
    work.topHat = input.checked(IdcTopHat) ? 1 : 0;
    work.constantAcceptance = input.checked(IdcConstant) ? 1 : 0;
    params = work;
    return std::nullopt;
}

namespace {

// The typing limits of the edits, from the table.
constexpr auto kLimits = [] {
    std::array<std::pair<int, int>, Rules.size()> limits{};
    for (std::size_t i = 0; i < Rules.size(); ++i)
        limits[i] = {Rules[i].id, static_cast<int>(Rules[i].limit)};
    return limits;
}();

} // namespace

RunParams::RunParams() : DetectionSheetPage(res::OfflineIdTemplate(), "Auto Id", kLimits) {}

void RunParams::Saved() { plat::messageBoxes(0, UpdateEverySectionSettings(BitOfflineIdParams)); }

void CmOfflineParameters(plat::WindowHandle owner)
{
    if (IsBusyMode(plat::applicationMode()))
        return;
    plat::PropertySheet sheet("Offline Click Train Identification", owner);
    RunParams page;
    sheet.addPage(page);
    sheet.execute();
}
