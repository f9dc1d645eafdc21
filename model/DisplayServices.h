// What the application frame uses of the displays and playback: the night/day
// colour scheme of the application and its windows. The display subsystem
// installs its implementation at start; until then a stand-in answers.
//
// Threads: GUI thread only (install before the main window is built).
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <memory>

// The night/day scheme message, posted to the program's windows; wParam the
// scheme, lParam 0.
inline constexpr std::uint32_t AppMsgNightDay = 0x103FC;

enum NightDayScheme : int { SchemeNight = 1, SchemeDay = 2 };

class DisplayServices {
public:
    virtual ~DisplayServices() = default;

    // NightDayApp's initialiser: the day scheme and the shared pens and brush.
    virtual void NightDayInit() = 0;
    // The application's handler of AppMsgNightDay: stores the scheme and
    // remakes the shared pens and brush in its colours.
    virtual void SetNightDay(int scheme) = 0;
    // The scheme now in force (1 night, 2 day).
    virtual int CurrentNightDayScheme() = 0;
    // Commands CmNight and CmDay: post AppMsgNightDay with the scheme to the
    // program's top-level windows.
    virtual void BroadcastNight() = 0;
    virtual void BroadcastDay() = 0;
    // NightDayWindow::OnNightDay of a window that follows the scheme: makes
    // the scheme current, passes it to the window's children and repaints.
    virtual plat::LResult NightDayWindowChanged(plat::WindowHandle owner, int scheme) = 0;
};

// The installed services (a do-nothing day scheme until one is installed).
DisplayServices& displayServices();
std::shared_ptr<DisplayServices> installDisplayServices(std::shared_ptr<DisplayServices> services);
