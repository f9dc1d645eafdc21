// The acquisition's state as other threads see it: the status value, the
// device type that runs or last ran, the main window that hears of changes
// and the hidden window of the acquisition thread.
//
// Threads: the acquisition thread writes all of them (AdcSetStatus,
// AdcPostError and AdcShowFailure run there); g_AdcStatus may be read from
// any thread.
#pragma once
#include "platform/core/Message.h"

#include <atomic>
#include <cstdint>
#include <string>

// Acquisition status values.
enum AdcStatusValue : std::uint32_t {
    AdcIdle = 0,
    AdcRunning = 1,
    AdcStarting = 2,
    AdcStopping = 3,
    AdcEndOfData = 4,
};

// Input device types of InputDeviceParams.
enum AdcDeviceType : std::uint32_t {
    AdcNoDevice = 0,
    AdcSoundCard = 1,
    AdcWavPlay = 2,
    AdcCbBoard = 3,
    AdcWavDirect = 4,
    AdcNiDaq = 5,
    AdcPipe = 6,
    AdcPipeDriven = 9,
    AdcNiDaqmx = 10,
};

extern std::atomic<std::uint32_t> g_AdcStatus;
// Device type of the acquisition that runs or last ran; 0 before the first start.
extern std::atomic<std::uint32_t> g_AdcDevice;
extern std::atomic<plat::WindowHandle> g_AdcOwner;
extern std::atomic<plat::WindowHandle> g_AdcWindow;
// Driver failures shown to the user so far, counted by AdcPostError and
// AdcShowFailure. The run control watches it while it waits for a start, so
// that a device that cannot start shows one box.
extern std::atomic<std::uint32_t> g_AdcFailuresShown;

// Stores the status and posts AdcMsgStatus to the owner, also when the value
// does not change.
void AdcSetStatus(std::uint32_t status);
// Posts AdcMsgError (driver error code, display flags: 1 message box, 2
// status-bar text) and counts it in g_AdcFailuresShown.
void AdcPostError(std::uint32_t code, std::uint32_t flags);
// A driver's own box (which never blocks the acquisition thread), counted
// in g_AdcFailuresShown.
void AdcShowFailure(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                    unsigned style = 0);
