#include "acquisition/windows/FilterPageFields.h"

#include "model/SettingsAccessors.h"

namespace {

struct FrequencyField {
    int id;
    const char* message;
    std::int16_t (*get)(const AnalysisParams&);
    void (*set)(AnalysisParams&, std::int16_t);
};

constexpr FrequencyField kFrequencyFields[] = {
    {IdcHighPass, "High pass filter = %lld", [](const AnalysisParams& a) { return std::int16_t(a.highPass); },
     [](AnalysisParams& a, std::int16_t v) { a.highPass = v; }},
    {IdcNotchFrom, "Notch filter 1 = %lld", [](const AnalysisParams& a) { return std::int16_t(a.notchStart); },
     [](AnalysisParams& a, std::int16_t v) { a.notchStart = v; }},
    {IdcNotchTo, "Notch filter 2 = %lld", [](const AnalysisParams& a) { return std::int16_t(a.notchEnd); },
     [](AnalysisParams& a, std::int16_t v) { a.notchEnd = v; }},
    {IdcLowPass, "Low Psss = %lld", [](const AnalysisParams& a) { return std::int16_t(a.lowPass); },
     [](AnalysisParams& a, std::int16_t v) { a.lowPass = v; }},
};

// The lowest value a field accepts, in Hz: 0, and for the notch's upper
// edge no lower (once scaled) than the notch's lower edge as stored.
bool AboveLowest(const FrequencyField& f, long long hz, const AnalysisParams& work, int scale)
{
    if (f.id == IdcNotchTo)
        return hz / scale >= work.notchStart;
    return hz >= 0;
}

} // namespace

PageInput ShowFilters(const AnalysisParams& analysis, int scale)
{
    PageInput in;
    const int own = FrequencyScale(analysis, scale);
    for (const FrequencyField& f : kFrequencyFields)
        in.show(f.id, CFormat("%d", f.get(analysis) * own));
    in.setCheck(IdcRotateEnds, analysis.rotateEnds != 0);
    return in;
}

PageResult ReadFilters(const PageInput& in, FilterRate rate, AnalysisParams& analysis)
{
    // The Hz read are stored in the scale of the rate they were checked
    // against, and the block keeps that scale with them.
    const int own = FrequencyScale(analysis, rate.scale);
    AnalysisParams work = analysis;
    SetFrequencyScale(work, rate.scale);
    const long long nyquist = rate.rate / 2;
    for (const FrequencyField& f : kFrequencyFields) {
        const EditField& field = in.edit(f.id);
        const auto hz = IntegerField(field, kFrequencyCharacters, static_cast<long long>(f.get(analysis)) * own);
        if (!hz || !AboveLowest(f, *hz, work, rate.scale) || *hz > nyquist)
            return RangeRefusal(f.message, hz, field);
        f.set(work, static_cast<std::int16_t>(*hz / rate.scale));
    }
    work.rotateEnds = in.checked(IdcRotateEnds) ? 1 : 0;
    analysis = work;
    return std::nullopt;
}
