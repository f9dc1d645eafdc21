/*
 * Passes its arguments unchanged to plat::messageBox and returns that call's answer.
 */
#include "acquisition/ShowMessageBox.h"

#include "platform/core/Seams.h"

int ShowMessageBox(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style)
{
    return plat::messageBox(owner, text, caption, style);
}
