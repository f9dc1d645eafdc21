/*
 * Hands a driver's failure text to AdcShowFailure; a failed start also returns the status to idle,
 * after the failure is passed on.
 */
#include "acquisition/BoardFailure.h"

#include "acquisition/AdcStatus.h"

void BoardStartFailed(const std::string& text, const std::string& caption, unsigned style)
{
    AdcShowFailure(g_AdcWindow, text, caption, style);
    AdcSetStatus(AdcIdle);
}

void BoardFailureBox(const std::string& text, const std::string& caption, plat::WindowHandle owner)
{
    AdcShowFailure(owner, text, caption);
}
