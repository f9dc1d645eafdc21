/*
 * Publishes the acquisition's state in atomics and tells the owner window of status changes and
 * driver errors by posted messages, so the acquisition thread does not wait for them to be
 * handled.
 */
#include "acquisition/AdcStatus.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/ShowMessageBox.h"
#include "platform/core/MessageCore.h"

std::atomic<std::uint32_t> g_AdcStatus{AdcIdle};
std::atomic<std::uint32_t> g_AdcDevice{AdcNoDevice};
std::atomic<plat::WindowHandle> g_AdcOwner{0};
std::atomic<plat::WindowHandle> g_AdcWindow{0};
std::atomic<std::uint32_t> g_AdcFailuresShown{0};

void AdcSetStatus(std::uint32_t status)
{
    // Stored before the post, so the owner handling the message finds this status or a later one.
    g_AdcStatus = status;
    plat::postMessage(g_AdcOwner, AdcMsgStatus, 0, static_cast<plat::LParam>(status));
}

void AdcPostError(std::uint32_t code, std::uint32_t flags)
{
    // Sent before it is counted: whoever sees the count finds the message queued.
    plat::postMessage(g_AdcOwner, AdcMsgError, code, static_cast<plat::LParam>(flags));
    ++g_AdcFailuresShown;
}

void AdcShowFailure(plat::WindowHandle owner, const std::string& text, const std::string& caption, unsigned style)
{
    ShowMessageBox(owner, text, caption, style);
    ++g_AdcFailuresShown;
}
