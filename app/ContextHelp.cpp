/*
 * Follows Shift and F1 through the key messages and decides from their state what to swallow. It
 * must see releases as well as presses, or a key would stay marked as held and commands would go
 * on being swallowed.
 */
#include "app/ContextHelp.h"

#include "platform/ui/VirtualKeys.h"

bool ContextHelp::Filter(const plat::Message& message)
{
    using namespace plat;
    if (message.id == WM_KEYUP) {
        if (message.wParam == VK_SHIFT)
            shiftDown_ = false;
        if (message.wParam == VK_F1)
            f1Down_ = false;
        return false;
    }
    if (message.id == WM_COMMAND && (contextHelpMode_ || f1Down_)) {
        // One command ends the mode, but while F1 stays down later commands are swallowed too.
        contextHelpMode_ = false;
        return true;
    }
    if (message.id != WM_KEYDOWN)
        return false;
    if (message.wParam == VK_SHIFT) {
        shiftDown_ = true;
        return false;
    }
    if (message.wParam == VK_F1) {
        f1Down_ = true;
        if (shiftDown_)
            contextHelpMode_ = true;
        return true;
    }
    if (message.wParam == VK_ESCAPE && contextHelpMode_) {
        contextHelpMode_ = false;
        return true;
    }
    return false;
}
