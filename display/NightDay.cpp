/*
 * Holds the colours, pens and brush of the night and day schemes and passes a change of scheme on
 * to the windows. ApplyNightDayScheme changes the shared state that the getters read; SetNightDay
 * does that and then notifies the main window. A window that owns registered children hands the
 * message on to them through NightDayWindowOnNightDay. The broadcasts change nothing themselves:
 * they only post the wanted scheme to the main frame.
 */
#include "display/NightDay.h"

#include "platform/core/MessageCore.h"
#include "session/ProgramShell.h"

#include <algorithm>
#include <vector>

namespace {

struct SchemeState {
    plat::ColourRef foreground = plat::colours::Black;
    plat::ColourRef highlight = plat::colours::Black;
    plat::PenStyle solid{plat::colours::Black, 1, plat::PenSolid};
    plat::PenStyle dot{plat::colours::Black, 1, plat::PenDot};
    plat::PenStyle dash{plat::colours::Black, 1, plat::PenDash};
    plat::BrushStyle brush{plat::colours::Black, plat::BrushSolid};

    // The pens and the brush hold copies of the foreground colour, so this has to run after each
    // change of it or they keep the old one.
    void MakeObjects()
    {
        solid = {foreground, 1, plat::PenSolid};
        dot = {foreground, 1, plat::PenDot};
        dash = {foreground, 1, plat::PenDash};
        brush = {foreground, plat::BrushSolid};
    }
};

SchemeState g_State;

struct ChildLink {
    plat::WindowHandle parent;
    plat::WindowHandle child;
};
std::vector<ChildLink> g_Children;

void Broadcast(int scheme)
{
    if (const plat::WindowHandle frame = programShell().MainFrame())
        plat::postMessage(frame, AppMsgNightDay, static_cast<plat::WParam>(scheme), 0);
}

} // namespace

void ApplyNightDayScheme(int scheme)
{
    StoreNightDayScheme(scheme);
    // Night is white with a red highlight, while day has black for both. Another value is stored
    // as the scheme but leaves the colours as they were.
    if (scheme == SchemeNight) {
        g_State.foreground = plat::colours::White;
        g_State.highlight = plat::rgb(255, 0, 0);
    } else if (scheme == SchemeDay) {
        g_State.foreground = plat::colours::Black;
        g_State.highlight = plat::colours::Black;
    }
    g_State.MakeObjects();
}

void NightDayInit()
{
    // Resets the colours and pens but keeps the registered children, and no window is told.
    g_State = SchemeState{};
    StoreNightDayScheme(SchemeDay);
}

plat::LResult SetNightDay(int scheme, plat::LParam lParam)
{
    // The colours change before the message is posted, so the main window finds the new ones in
    // place when it handles it.
    ApplyNightDayScheme(scheme);
    if (const plat::WindowHandle main = programShell().MainWindow())
        plat::postMessage(main, AppMsgNightDay, static_cast<plat::WParam>(scheme), lParam);
    return 0;
}

void BroadcastNight()
{
    Broadcast(SchemeNight);
}

void BroadcastDay()
{
    Broadcast(SchemeDay);
}

plat::ColourRef NightDayForeground() { return g_State.foreground; }
plat::ColourRef NightDayHighlight() { return g_State.highlight; }
// The getters for pens and brush return references into the shared state, so a reference kept by a
// caller shows the new colour after the next change.
const plat::PenStyle& NightDaySolidPen() { return g_State.solid; }
const plat::PenStyle& NightDayDotPen() { return g_State.dot; }
const plat::PenStyle& NightDayDashPen() { return g_State.dash; }
const plat::BrushStyle& NightDayBrush() { return g_State.brush; }

void RegisterNightDayChild(plat::WindowHandle parent, plat::WindowHandle child)
{
    // Removing the child first keeps it in the list once at most, so registering again under
    // another parent moves it instead of making it hear each change twice.
    UnregisterNightDayChild(child);
    g_Children.push_back({parent, child});
    // A child that joins late has missed earlier changes, so it is sent the scheme now in force.
    // The message is posted, so the child handles it only after this call.
    plat::postMessage(child, AppMsgNightDay, static_cast<plat::WParam>(NightDayScheme()), 0);
}

void UnregisterNightDayChild(plat::WindowHandle child)
{
    std::erase_if(g_Children, [child](const ChildLink& link) { return link.child == child; });
}

plat::LResult NightDayWindowOnNightDay(plat::WindowHandle owner, int scheme, plat::LParam lParam)
{
    // Only the number of the scheme is stored here; the colours and pens are left to
    // ApplyNightDayScheme.
    StoreNightDayScheme(scheme);
    // Copied: a child may register or leave while it handles the message.
    const std::vector<ChildLink> links = g_Children;
    for (const ChildLink& link : links)
        if (link.parent == owner)
            plat::sendMessage(link.child, AppMsgNightDay, static_cast<plat::WParam>(scheme), lParam);
    return 0;
}
