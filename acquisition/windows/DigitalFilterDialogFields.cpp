/*
 * Converts a filter record and its plot options to control values and back. Reading goes through
 * the filter fields, then a trial design that tests stability, then the plot options, and stops at
 * the first refusal. FilterBandOf serves both reading and enabling, so a cut-off that is greyed
 * out for a band is also the one whose text is not read.
 */
#include "acquisition/windows/DigitalFilterDialogFields.h"

#include "model/FilterDesign.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

PageRefusal Refuse(const char* text) { return PageRefusal{text, ""}; }

// A cut-off the filter can have at the rate: above 0 and below half the rate.
bool CutoffBelowNyquist(long long hz, unsigned rate) { return hz >= 1 && 2 * hz < static_cast<long long>(rate); }

// Whether every pole of the designed filter lies inside the unit circle; a
// filter with a pole on or outside it rings or grows without end.
bool DesignIsStable(const DigitalFilterParams& filter, unsigned rate)
{
    // An order below 1 still gets room for two entries, so the arrays are never empty. Order 999
    // needs 1998.
    const std::size_t room = 2 * static_cast<std::size_t>(std::max<int>(filter.order, 1));
    std::vector<FilterComplex> poles(room), zeros(room);
    const int count = DesignFilterPoles(filter, rate, poles.data(), zeros.data());
    // Only the entries the design reports are tested. A count of zero or less gives an empty
    // range, which passes as stable.
    return std::all_of(poles.begin(), poles.begin() + std::max(count, 0), [](const FilterComplex& p) {
        return std::isfinite(p.real()) && std::isfinite(p.imag()) && std::abs(p) < 1.0;
    });
}

} // namespace

PageInput ShowDigitalFilter(const DigitalFilterParams& f, const FilterPlotParams& p)
{
    PageInput in;
    const int band = f.band;
    // For the type, checks holds the selected list position rather than an on or off state.
    in.checks[IdcFilterType] = f.type;
    // A band outside 1 to 3 leaves all three buttons clear, and FilterBandOf reads that state back
    // as low pass, 2.
    in.setCheck(IdcHighPassBand, band == 1);
    in.setCheck(IdcLowPassBand, band == 2);
    in.setCheck(IdcBandPassBand, band == 3);
    in.show(IdcLowCutoff, CFormat("%d", int(f.lowCut)));
    in.show(IdcHighCutoff, CFormat("%d", int(f.highCut)));
    in.show(IdcFilterOrder, CFormat("%d", int(f.order)));
    // One decimal is shown, so a stored 1.26 appears as 1.3. Reading passes the stored value to
    // NumberField along with the text.
    in.show(IdcRipple, CFormat("%3.1f", double(f.rippleDb)));
    in.setCheck(IdcShowGrid, p.showGrid != 0);
    in.setCheck(IdcShowPhase, p.showPhase != 0);
    in.setCheck(IdcLogFrequency, p.logFrequency != 0);
    in.show(IdcGainRange, CFormat("%d", int(p.gainRange)));
    in.show(IdcLogStart, CFormat("%d", int(p.startFrequency)));
    return in;
}

int FilterBandOf(const PageInput& in)
{
    if (in.checked(IdcHighPassBand))
        return 1;
    return in.checked(IdcBandPassBand) ? 3 : 2;
}

PageResult ReadDigitalFilter(const PageInput& in, unsigned rate, DigitalFilterParams& w, FilterPlotParams& plot)
{
    const auto type = in.checks.find(IdcFilterType);
    // With no selection recorded the type becomes 0.
    w.type = static_cast<std::int16_t>(type == in.checks.end() ? 0 : type->second);
    const int band = FilterBandOf(in);
    w.band = static_cast<std::int16_t>(band);
    long long low = w.lowCut;
    // High pass reads only the low cut-off, low pass only the high one, and band pass both. The
    // one not read keeps its stored value, so it is still there when the band is switched back.
    if (band == 1 || band == 3) {
        const auto typed = IntegerField(in.edit(IdcLowCutoff), std::string::npos, w.lowCut);
        // Doubling the frequency avoids rounding half of an odd rate: at 11025 Hz, 5512 passes
        // because 11024 is below 11025. At 48000 Hz the highest accepted value is 23999.
        if (!typed || !CutoffBelowNyquist(*typed, rate))
            return Refuse("Invalid high pass cut off frequency");
        low = *typed;
        w.lowCut = static_cast<std::int32_t>(low);
    }
    if (band == 2 || band == 3) {
        const auto high = IntegerField(in.edit(IdcHighCutoff), std::string::npos, w.highCut);
        if (!high || !CutoffBelowNyquist(*high, rate))
            return Refuse("Invalid low pass cut off frequency");
        w.highCut = static_cast<std::int32_t>(*high);
        // Equal edges are refused as well, since 5000 to 5000 leaves no band. low was read just
        // above, because band 3 passes through both blocks.
        if (band == 3 && *high <= low)
            return Refuse("Low pass Frequency may not be less than the high pass frequency !");
    }
    const auto order = IntegerField(in.edit(IdcFilterOrder), std::string::npos, w.order);
    if (!order || !SettingAccepts(SettingField::FilterOrder, double(*order)))
        return Refuse("Filter order must be greater than 0");
    // An accepted order above 999 is stored as 999, which also bounds the arrays sized from it.
    w.order = static_cast<std::int32_t>(std::min(*order, 999LL));
    const auto ripple = NumberField(in.edit(IdcRipple), std::string::npos, w.rippleDb);
    if (!ripple || !SettingAccepts(SettingField::FilterRipple, *ripple))
        return Refuse("Passband ripple must be greater than 0 dB");
    w.rippleDb = StoredFloat(*ripple);
    // The design needs type, band, cut-offs, order and ripple together, so it is tested only after
    // all of them are in w. A refusal here leaves the plot options as they were.
    if (!DesignIsStable(w, rate))
        return Refuse("The filter designed is not stable: its poles are not all inside the unit circle. Change the "
                      "Filter order, the cut off frequencies or the Passband ripple (dB)");

    const bool log = in.checked(IdcLogFrequency);
    plot.showGrid = in.checked(IdcShowGrid) ? 1 : 0;
    plot.showPhase = in.checked(IdcShowPhase) ? 1 : 0;
    plot.logFrequency = log ? 1 : 0;
    const auto range = IntegerField(in.edit(IdcGainRange), std::string::npos, plot.gainRange);
    if (!range || !SettingAccepts(SettingField::FilterGainRange, double(*range)))
        return Refuse("Filter gain range must be greater than 0 dB");
    plot.gainRange = static_cast<std::int32_t>(std::min(*range, 999999LL));
    // The start frequency matters only on a log scale. Otherwise its edit is disabled, so its text
    // is not read, cannot cause a refusal, and the stored value stays.
    if (log) {
        const auto start = IntegerField(in.edit(IdcLogStart), std::string::npos, plot.startFrequency);
        if (!start || !SettingAccepts(SettingField::FilterLogStart, double(*start)))
            return Refuse("Start Frequency for log frequency scale must be greater than 0 Hz");
        plot.startFrequency = static_cast<std::int32_t>(std::min(*start, 9999999LL));
    }
    return std::nullopt;
}

// Each pair is a control and whether it is enabled. Ripple is enabled for type 2 alone, and a
// missing selection counts as another type.
std::vector<std::pair<int, bool>> EnableDigitalFilter(const PageInput& in)
{
    const auto type = in.checks.find(IdcFilterType);
    const int band = FilterBandOf(in);
    return {{IdcRipple, type != in.checks.end() && type->second == 2},
            {IdcLowCutoff, band != 2},
            {IdcHighCutoff, band != 1},
            {IdcLogStart, in.checked(IdcLogFrequency)}};
}
