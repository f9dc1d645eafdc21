// The one-line message window: a small modeless window with a read-only
// text, shown while the GUI thread is busy ("Saving re-processed clicks to
// file"). The process holds at most one, made on the first ShowMessageInfo
// and deleted by CloseMessageInfo.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/ui/Dialog.h"

#include <string>

class TMessageInfo : public plat::Dialog {
public:
    static constexpr int IdMsg = 101;

    // Caption empty: the full path of the program's own file.
    TMessageInfo(plat::WindowHandle owner, const std::string& caption, const std::string& text);

    void SetMessage(const std::string& text);
    std::string Message() const;
};

// The full path of the program's own file.
std::string ProgramFilePath();

// First use makes the window (captioned with the program's path) and shows
// it without a modal loop; then shows the text.
void ShowMessageInfo(plat::WindowHandle parent, const std::string& text);
// Deletes the window when there is one.
void CloseMessageInfo();
// The window, or null.
TMessageInfo* CurrentMessageInfo();
