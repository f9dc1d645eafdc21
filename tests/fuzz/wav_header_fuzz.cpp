// Feeds arbitrary bytes to the WAV header reader: it must never read outside
// the bytes it is given, and a header it accepts must describe samples that
// start inside them.
#include "model/WavHeader.h"
#include "platform/core/Seams.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace {

// Message boxes are answered and forgotten, so a long run keeps no record of them.
class QuietBoxes : public plat::UiServices {
public:
    int messageBox(plat::WindowHandle, const std::string&, const std::string&, unsigned style) override
    {
        return plat::defaultAnswer(style);
    }
    std::optional<std::string> fileDialog(plat::WindowHandle, const plat::FileDialogRequest&) override
    {
        return std::nullopt;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto installed = plat::installUiServices(std::make_shared<QuietBoxes>());
    (void)installed;
    WavHeader header;
    if (ReadWavHeader(header, std::span<const std::uint8_t>(data, size))) {
        if (header.valid != 1 || header.DataOffset() > size || header.channels == 0 || header.samplesPerSec == 0)
            std::abort();
    }
    return 0;
}
