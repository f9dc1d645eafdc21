/*
 * Shows and reads the FFT length and window, writing fftLog2 together with fftLength so that the
 * two stay in step.
 */
#include "acquisition/windows/FftPageFields.h"

#include "platform/core/Seams.h"

#include <bit>

std::optional<int> FftOrderOf(long long length)
{
    if (!SettingAccepts(SettingField::FftLength, double(length)))
        return std::nullopt;
    // A power of two has one set bit, so its trailing zeros are its exponent: 1024 gives 10 and 1
    // gives 0. Zero must be refused beforehand, as it would count 64.
    return std::countr_zero(static_cast<unsigned long long>(length));
}

PageInput ShowFft(const AnalysisParams& analysis)
{
    const AnalysisParams a = analysis;
    PageInput in;
    in.show(IdcFftLength, CFormat("%d", int(a.fftLength)));
    for (int id = IdcWindowFirst; id <= IdcWindowLast; ++id)
        in.setCheck(id, id - IdcWindowFirst == a.window);
    return in;
}

PageResult ReadFft(const PageInput& in, AnalysisParams& analysis)
{
    AnalysisParams work = analysis;
    const auto length = IntegerField(in.edit(IdcFftLength), kFftLimits[0].second, work.fftLength);
    const std::optional<int> order = length ? FftOrderOf(*length) : std::nullopt;
    if (!order)
        return PageRefusal{kFftLengthRefusal, "", 0};
    work.fftLength = static_cast<std::int16_t>(*length);
    work.fftLog2 = static_cast<std::int16_t>(*order);
    // The first checked button wins, and with none checked the stored window is kept.
    for (int id = IdcWindowFirst; id <= IdcWindowLast; ++id) {
        if (in.checked(id)) {
            work.window = static_cast<std::int16_t>(id - IdcWindowFirst);
            break;
        }
    }
    analysis = work;
    return std::nullopt;
}
