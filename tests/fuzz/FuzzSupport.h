// What every fuzz target shares. Called from a target's
// LLVMFuzzerTestOneInput, on the one thread libFuzzer runs it on.
#pragma once
#include "platform/core/Seams.h"

#include <memory>
#include <optional>
#include <string>

namespace fuzzsupport {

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

// Installs QuietBoxes the first time it is called; later calls do nothing.
inline void SilenceMessageBoxes()
{
    static const auto installed = plat::installUiServices(std::make_shared<QuietBoxes>());
    (void)installed;
}

} // namespace fuzzsupport
