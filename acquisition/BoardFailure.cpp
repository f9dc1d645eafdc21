#include "acquisition/BoardFailure.h"

#include "acquisition/AdcStatus.h"
#include "acquisition/ShowMessageBox.h"

void BoardStartFailed(const std::string& text, const std::string& caption, unsigned style)
{
    ShowMessageBox(g_AdcWindow, text, caption, style);
    ++g_AdcFailuresShown;
    AdcSetStatus(AdcIdle);
}

void BoardFailureBox(const std::string& text, const std::string& caption, plat::WindowHandle owner)
{
    ShowMessageBox(owner, text, caption, 0);
    ++g_AdcFailuresShown;
}
