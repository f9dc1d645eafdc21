// The night/day colour schemes of the plots: one scheme for the whole
// program (1 night: white drawing on black, highlights red; 2 day: black
// drawing on white), the shared pens and brush made for it, and the windows
// that follow it. A scheme change travels as AppMsgNightDay from the
// application down through the MDI client to each display window and from
// there to its panes; every window repaints with the new objects.
//
// The pens and brush are plain values (platform/gdi); painters borrow them.
//
// Threads: GUI thread only.
#pragma once
#include "model/NightDayScheme.h"
#include "platform/core/Message.h"
#include "platform/gdi/BrushStyle.h"
#include "platform/gdi/PenStyle.h"

#include <cstdint>

// The application object's part: the day scheme and its objects.
void NightDayInit();
// The application's handler of AppMsgNightDay: 1 night, 2 day, any other
// value keeps the colours; the objects are made again and the scheme is
// passed on to the MDI client. Returns 0.
plat::LResult SetNightDay(int scheme, plat::LParam lParam = 0);
// Stores the scheme; night and day take their colours, any other value
// keeps the colours it found; the objects are made again in every case. The
// frame's handler of AppMsgNightDay, which passes the message on itself.
void ApplyNightDayScheme(int scheme);
// Commands "Night" and "Day": AppMsgNightDay to the program's frame.
void BroadcastNight();
void BroadcastDay();

plat::ColourRef NightDayForeground();
plat::ColourRef NightDayHighlight();
const plat::PenStyle& NightDaySolidPen();
const plat::PenStyle& NightDayDotPen();
const plat::PenStyle& NightDayDashPen();
const plat::BrushStyle& NightDayBrush();

// Windows that follow the scheme: a child is sent AppMsgNightDay whenever
// its parent takes a new scheme (NightDayWindowOnNightDay). Registering
// posts the current scheme to the child, so that a window opened later
// starts in the scheme in force.
void RegisterNightDayChild(plat::WindowHandle parent, plat::WindowHandle child);
void UnregisterNightDayChild(plat::WindowHandle child);
// NightDayWindow::OnNightDay of a parent: stores the scheme and sends it on
// to the parent's registered children. The caller repaints itself. 0.
plat::LResult NightDayWindowOnNightDay(plat::WindowHandle owner, int scheme, plat::LParam lParam = 0);
