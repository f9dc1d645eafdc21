/*
 * Keeps a single message window in g_messageInfo and builds it on demand. The first
 * ShowMessageInfo creates and shows it, and later calls only replace its text. CloseMessageInfo
 * destroys it, so the next ShowMessageInfo starts again with a new window.
 */
#include "app/MessageInfo.h"

#include <filesystem>
#include <memory>

namespace {

// 330 x 85 pixels of client area with the usual dialog font; the text
// fills it.
constexpr plat::ControlTemplate kControls[] = {
    {TMessageInfo::IdMsg, plat::ControlKind::Edit, 0, 0, 220, 56, "", plat::CsReadOnly | plat::CsMultiline},
};
constexpr plat::DialogTemplate kTemplate{"MESSAGEINFO", "Velmora Click", 220, 56, "", 8, kControls};

std::unique_ptr<TMessageInfo> g_messageInfo;

} // namespace

std::string ProgramFilePath()
{
    // With an error_code the read reports failure instead of throwing; the path is then empty.
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

TMessageInfo::TMessageInfo(plat::WindowHandle owner, const std::string& caption, const std::string& text)
    : plat::Dialog(kTemplate, owner)
{
    setCaption(caption.empty() ? ProgramFilePath() : caption);
    SetMessage(text);
}

void TMessageInfo::SetMessage(const std::string& text) { setText(IdMsg, text); }

std::string TMessageInfo::Message() const { return text(IdMsg); }

void ShowMessageInfo(plat::WindowHandle parent, const std::string& text)
{
    // Parent and caption are taken from the call that makes the window; until CloseMessageInfo,
    // later calls change the text alone.
    if (!g_messageInfo) {
        g_messageInfo = std::make_unique<TMessageInfo>(parent, ProgramFilePath(), text);
        g_messageInfo->showModeless();
    }
    g_messageInfo->SetMessage(text);
}

void CloseMessageInfo() { g_messageInfo.reset(); }

TMessageInfo* CurrentMessageInfo() { return g_messageInfo.get(); }
