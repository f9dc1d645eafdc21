#include "platform/core/UnattendedAnswers.h"

#include <array>
#include <cstdio>

namespace plat {

int closeAnswer(unsigned style)
{
    // By the button set in the style's low four bits.
    constexpr std::array<int, 6> answers{
        IDOK,       // MB_OK
        IDCANCEL,   // MB_OKCANCEL
        IDABORT,    // MB_ABORTRETRYIGNORE
        IDCANCEL,   // MB_YESNOCANCEL
        IDNO,       // MB_YESNO
        IDCANCEL,   // MB_RETRYCANCEL
    };
    const unsigned type = style & 0xFu;
    return type < answers.size() ? answers[type] : IDOK;
}

int UnattendedAnswers::messageBox(WindowHandle, const std::string& text, const std::string& caption, unsigned style)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return closeAnswer(style);
}

std::optional<std::string> UnattendedAnswers::fileDialog(WindowHandle, const FileDialogRequest&)
{
    return std::nullopt;
}

} // namespace plat
