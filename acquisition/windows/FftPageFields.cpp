#include "acquisition/windows/FftPageFields.h"

#include "platform/core/Seams.h"

#include <bit>

namespace {

// The largest length whose order the 16-bit length field and the FFT
// buffers agree on.
constexpr int kLargestOrder = 14;

} // namespace

std::optional<int> FftOrderOf(long long length)
{
    if (length <= 0 || length > (1LL << kLargestOrder) || !std::has_single_bit(static_cast<unsigned long long>(length)))
        return std::nullopt;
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
    for (int id = IdcWindowFirst; id <= IdcWindowLast; ++id) {
        if (in.checked(id)) {
            work.window = static_cast<std::int16_t>(id - IdcWindowFirst);
            break;
        }
    }
    analysis = work;
    return std::nullopt;
}
